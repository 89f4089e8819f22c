// The page's view of the game for tests and bots: the same JSON object as the
// headless driver's `dump` (its core sections: screen, state, popups, members,
// record, runtime, toasts, dropped values, and the music the screens want), read
// between two frames, plus `sound`: what the browser really plays, which waits for
// the player's first gesture and for the music's file.
#include <emscripten.h>

#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio/Audio.h"
#include "engine/scene/Sprite.h"
#include "host/DriverDrawing.h"
#include "host/ScriptDriver.h"
#include "web/WebAudio.h"

namespace {

// Null until the game has started (the audio is installed at its start).
web::WebAudio* webAudio() {
    return engine::audio::hasBackend() ? dynamic_cast<web::WebAudio*>(&engine::audio::get()) : nullptr;
}

// Made once and kept: its commands hold on to it.
ScriptDriver& driver() {
    static std::ostringstream unused;
    static ScriptDriver* const d = [] {
        auto* made = new ScriptDriver(unused);
        RegisterCoreDriverCommands(*made);
        RegisterMusicSection(*made, [] {
            web::WebAudio* audio = webAudio();
            return audio ? audio->wantedMusic() : std::string();
        });
        made->registerDumpSection("sound", [] {
            web::WebAudio* audio = webAudio();
            const std::string playing = audio ? audio->soundingMusic() : std::string();
            return nlohmann::json{{"device", audio != nullptr && audio->isUnlocked()},
                                  {"playing", playing.empty() ? nlohmann::json(nullptr)
                                                              : nlohmann::json(engine::PackageName(playing))}};
        });
        return made;
    }();
    return *d;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* pondrel_dump() {
    static std::string text;
    text = driver().dump().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return text.c_str();
}
