#pragma once
// Screen capture: the current scene (without the desktop's overlays) at
// 540 x 960, written as JPEG once the current frame has been drawn. The
// callback runs exactly once, in phase (b) of the next frame, with the outcome
// and the path it was given.
#include <functional>
#include <string>

namespace engine::render {

using CaptureCallback = std::function<void(bool ok, const std::string& path)>;

void captureScreen(const std::string& path, CaptureCallback callback);

}  // namespace engine::render
