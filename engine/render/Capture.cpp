#include "engine/render/Capture.h"

#include <memory>

#include "engine/director/Director.h"
#include "engine/render/Renderer.h"

namespace engine::render {

void captureScreen(const std::string& path, CaptureCallback callback) {
    // Shared so the callback is called once even if the job were copied.
    auto done = std::make_shared<CaptureCallback>(std::move(callback));
    Director::get().queueAfterDraw([path, done] {
        const bool ok = !path.empty() && hasActive() && active().captureScene(path);
        Director::get().queuePlatformResult([path, done, ok] {
            if (!*done) return;
            CaptureCallback cb = std::move(*done);
            *done = nullptr;
            cb(ok, path);
        });
    });
}

}  // namespace engine::render
