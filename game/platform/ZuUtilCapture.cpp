// Screen capture for sharing: "screenshot.jpg" in the platform's external
// directory, written by the engine after the current frame.
#include "core/AppManager.h"
#include "engine/render/Capture.h"
#include "platform/PPlatformAddon.h"
#include "platform/ZuUtil.h"

void ZuUtil::captureScreen(std::function<void(bool, const std::string&)> callback) {
    // The directory comes with its trailing separator; the name goes straight after it.
    const std::string path = PPlatformAddon::getExternalPath() + "screenshot.jpg";
    engine::render::captureScreen(path, std::move(callback));
}

void AppManager::makeCaptureScreen(engine::Node* /*node*/, std::function<void(bool, const std::string&)> callback) {
    ZuUtil::captureScreen(std::move(callback));
}
