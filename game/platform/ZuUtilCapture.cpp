// Screen capture for sharing: "screenshot.jpg" in the platform's external
// directory, written by the engine after the current frame.
#include "engine/base/Log.h"
#include "engine/render/Capture.h"
#include "game/platform/PPlatformAddon.h"
#include "game/platform/ZuUtil.h"

void ZuUtil::captureScreen(std::function<void(bool, const std::string&)> callback) {
    // The directory comes with its trailing separator; the name goes straight after it.
    const std::string dir = PPlatformAddon::getExternalPath();
    if (dir.empty()) {
        // No directory is no place to write: "screenshot.jpg" alone would land in
        // whatever the working directory is and be reported as shared.
        engine::logLine(engine::LogLevel::Warn, "capture", "no external directory: the capture fails");
        engine::render::captureScreen(std::string(), std::move(callback));
        return;
    }
    engine::render::captureScreen(dir + "screenshot.jpg", std::move(callback));
}
