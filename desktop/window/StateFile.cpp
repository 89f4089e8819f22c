/*
 * Condenses the current screen, the keyboard and the answer text into one line of JSON per call,
 * and touches the disk only when that line differs from the last one written successfully.
 */
#include "desktop/window/StateFile.h"

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/files/FileSystem.h"
#include "engine/ime/Keyboard.h"
#include "game/core/AppManager.h"
#include "game/core/CZuLayer.h"
#include "host/SceneDump.h"

void StateFile::update() {
    using nlohmann::json;
    CZuLayer* layer = ScreenLayer();
    const json state = {
        {"scene", layer ? json(layer->className()) : json(nullptr)},
        {"transition", engine::Director::get().isInTransition()},
        {"state", layer ? json(layer->state) : json(nullptr)},
        {"popups", layer ? PopupsToJson(*layer) : json::array()},
        {"members", layer ? MembersToJson(*layer) : json::object()},
        {"editing", engine::ime::Keyboard::get().isEditing()},
        {"answer_text", AppManager::GetInstance()->answer_text},
        {"ended", engine::Director::get().hasEnded()},
    };
    // Bytes that are not valid UTF-8 come out as U+FFFD; the default handler would throw from here
    // instead.
    std::string text = state.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
    if (text == written_) return;
    std::string error;
    if (!engine::files::fileSystem().writeAtomically(path_, text.data(), text.size(), error)) {
        engine::logLine(engine::LogLevel::Warn, "window", "cannot write the state file %s: %s", path_.c_str(), error.c_str());
        // written_ still holds the older text, so the next call tries again even if the state
        // stays the same.
        return;
    }
    written_ = std::move(text);
}
