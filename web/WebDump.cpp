// The page's view of the game for tests and bots: the same JSON object as the
// headless driver's `dump` (its core sections: screen, state, popups, members,
// record, runtime, toasts, dropped values), read between two frames.
#include <emscripten.h>

#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "host/ScriptDriver.h"

namespace {

// Made once and kept: its commands hold on to it.
ScriptDriver& driver() {
    static std::ostringstream unused;
    static ScriptDriver* const d = [] {
        auto* made = new ScriptDriver(unused);
        RegisterCoreDriverCommands(*made);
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
