// The worst frame of a first place switch: the main room is shown for a second
// at 60 frames a second (while it is idle the neighbouring place's pictures are
// decoded ahead, as the room asks for them), then the right arrow is pressed and
// released 100 ms later; the room is rebuilt in the release's frame. Every frame
// is timed from the start of its update to the end of its draw. One switch per
// process: a picture's first use is the process's.
#include <chrono>
#include <thread>

#include "bench/BenchScenes.h"
#include "engine/files/FileSystem.h"

namespace {

using Clock = std::chrono::steady_clock;

double frameMs() {
    const auto start = Clock::now();
    engine::Director::get().mainLoopFrame();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A frame at the window's pace: the rest of its 16.7 ms is slept.
double pacedFrame() {
    const auto start = Clock::now();
    const double ms = frameMs();
    std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
    return ms;
}

void prefetchPlace(int place) {
#ifndef PERF_BASELINE
    engine::TextureCache& cache = engine::TextureCache::get();
    cache.prefetch("pzImage/menu/bg_place" + std::to_string(place) + ".jpg");
    cache.prefetch("pzImage/menu/bg_cover" + std::to_string(place) + ".png");
    // Room cats are drawn at half size: only their half copies are kept.
    for (int c = place * CATS_PER_PLACE; c < (place + 1) * CATS_PER_PLACE; ++c) cache.prefetch(bench::catSheet(c), true);
#else
    (void)place;
#endif
}

}  // namespace

int main(int argc, char** argv) {
    // The disk, installed as every host installs it.
    engine::files::installFileSystem(&engine::files::diskFileSystem());
    const int from = argc > 1 ? std::atoi(argv[1]) : 0;
    const int to = from + 1;
    bench::usePackage();
    engine::Node* layer = bench::mainRoom(from);
    prefetchPlace(to);
    double idleWorst = 0;
    for (int i = 0; i < 60; ++i) {
        const double ms = pacedFrame();
        if (i > 2) idleWorst = std::max(idleWorst, ms);
    }
    // Press, 100 ms held, release: the room is rebuilt in the release's frame.
    double worst = 0, release = 0;
    for (int i = 0; i < 6; ++i) worst = std::max(worst, pacedFrame());
    double buildMs = 0;
    engine::Director::get().queueInput([layer, to, &buildMs] {
        const auto start = Clock::now();
        if (engine::Node* room = layer->getChildByTag(0)) room->removeFromParent();
        bench::buildRoom(layer, to);
        buildMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    });
    release = pacedFrame();
    worst = std::max(worst, release);
    for (int i = 0; i < 30; ++i) worst = std::max(worst, pacedFrame());
    std::printf("place %d -> %d: worst frame of the switch %.1f ms (the release frame %.1f ms, %.1f ms of it "
                "building the room; press to release 100 ms after 1 s in the room; idle frames at most %.1f ms)\n",
                from, to, worst, release, buildMs, idleWorst);
    engine::Director::get().reset();
    engine::render::ShutdownRendering();
    engine::render::sdl::HeadlessScreen::shutdown();
    return 0;
}
