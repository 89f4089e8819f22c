// AppManager's screenshot for sharing, as the screens ask for it.
#include "game/core/AppManager.h"
#include "game/core/ScreenKit.h"
#include "game/platform/ZuUtil.h"

void AppManager::makeCaptureScreen(engine::Node* node, std::function<void(bool, const std::string&)> callback) {
    // The answer comes a frame later; by then the screen that asked may have left,
    // and its handler must not run on a layer that is gone.
    if (node)
        ZuUtil::captureScreen(Guarded(node, std::move(callback)));
    else
        ZuUtil::captureScreen(std::move(callback));
}
