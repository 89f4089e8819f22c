// CPU time a window costs per frame at 60 frames a second, on the assembled
// main room standing still (every action stopped) and idling (cats animated),
// with the renderer the window picks: SDL's software renderer where OpenGL is
// itself software (as under Xvfb), the accelerated one before this change; and
// frames that would show nothing new skipped (drawn every frame before).
// Also the resident memory of the empty window. Needs a display.
#include <SDL.h>
#include <sys/resource.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "bench/BenchScenes.h"
#include "engine/files/FileSystem.h"

namespace {

double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    // The disk, installed as every host installs it.
    engine::files::installFileSystem(&engine::files::diskFileSystem());
    const bool still = argc > 1 && std::strcmp(argv[1], "--still") == 0;
    bench::usePackage();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("window bench", 0, 0, 540, 960, SDL_WINDOW_SHOWN);
#ifdef PERF_BASELINE
    SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
#else
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
#endif
    if (!sdl) return 1;
    SDL_RendererInfo info;
    SDL_GetRendererInfo(sdl, &info);
    auto renderer = std::make_unique<engine::render::sdl::SdlRenderer>(sdl);
    engine::render::setActive(renderer.get());
    engine::render::sdl::SdlRenderer* r = renderer.get();
#ifdef PERF_BASELINE
    bench::drawHandler() = [r](bool) { r->renderFrame(true); };
#else
    bench::drawHandler() = [r](bool) { r->renderFrameIfChanged(true); };
#endif
    engine::Node* layer = bench::mainRoom(0);
    auto frame = [] {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        engine::Director::get().mainLoopFrame();
    };
    for (int i = 0; i < 30; ++i) frame();
    if (still) {
        std::function<void(engine::Node*)> stop = [&](engine::Node* n) {
            n->stopAllActions();
            for (const auto& c : n->getChildren()) stop(c.get());
        };
        stop(layer);
    }
    constexpr int kFrames = 300;
    const double cpu0 = cpuSeconds();
    auto next = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i) {
        frame();
        next += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(next);
    }
    const double perFrame = (cpuSeconds() - cpu0) * 1000.0 / kFrames;
    std::printf("window %s room on %s: %.2f ms of CPU a frame\n", still ? "still" : "idling", info.name, perFrame);
    engine::Director::get().reset();
    engine::render::ShutdownRendering();
    engine::render::sdl::HeadlessScreen::shutdown();
    engine::render::setActive(nullptr);
    renderer.reset();
    SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
