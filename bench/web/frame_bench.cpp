// The frame benchmarks' scenes (bench/BenchScenes.h) built for wasm: the page of
// bench/web/compare.mjs calls these from headless Chromium, and the same scenes run in
// the native frames_bench in the same run, so the two frame times compare as a ratio.
// One frame is the update and the draw on the software renderer at 540 x 960, as there.
#include <emscripten.h>
#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "bench/BenchScenes.h"

namespace {

// Decodes what the scene asked for: a frame never draws a sprite without its pixels.
void settle() {
    for (int i = 0; i < 3; ++i) {
        while (engine::TextureCache::get().worker().decodeFor(1.0) > 0) {
        }
        engine::Director::get().mainLoopFrame();
    }
}

engine::Node* build(int which) {
    switch (which) {
        case 0: return bench::mainRoom(0);
        case 1: return bench::spotlight();
        default: return bench::mainRoom(std::clamp(which - 10, 0, 3));
    }
}

}  // namespace

extern "C" {

// Builds scene `which` (0 the main room with its 20 cats, 1 the reward screen's turning
// spotlight, 10 + p the room of place p), then times `frames` frames; returns the
// median frame in milliseconds (the minimum goes to *minOut when given).
EMSCRIPTEN_KEEPALIVE double pondrel_bench_frames(int which, int frames, double* minOut) {
    build(which);
    bench::drawHandler() = [](bool) { engine::render::sdl::HeadlessScreen::get().draw(); };
    engine::Director::get().setDrawHandler(bench::drawHandler());
    settle();
    std::vector<double> times;
    times.reserve(static_cast<size_t>(std::max(1, frames)));
    for (int i = 0; i < frames; ++i) {
        const double start = emscripten_get_now();
        engine::Director::get().mainLoopFrame();
        times.push_back(emscripten_get_now() - start);
    }
    std::sort(times.begin(), times.end());
    if (minOut) *minOut = times.empty() ? 0 : times.front();
    return times.empty() ? 0 : times[times.size() / 2];
}

// Bytes the allocator holds for the program (the wasm memory only ever grows).
EMSCRIPTEN_KEEPALIVE double pondrel_bench_heap_used() { return static_cast<double>(mallinfo().uordblks); }

// The scene is built and its pictures decoded, nothing timed (for the memory figures).
EMSCRIPTEN_KEEPALIVE void pondrel_bench_build(int which) {
    build(which);
    settle();
}

}

int main() {
    // The package is preloaded into the module's own file system.
    setenv("PONDREL_BENCH_PACKAGE", "/package/", 1);
    bench::usePackage();
    return 0;
}
