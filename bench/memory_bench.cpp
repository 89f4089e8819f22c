// Peak resident memory after every place, every quest sheet and every other
// picture of the package has been shown, headless or (--window) in a window,
// where the window's own figure before any picture is printed beside it.
// One visit per process: peak resident memory is the process's.
#include <SDL.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <set>
#include <thread>

#include "bench/BenchScenes.h"
#include "engine/files/FileSystem.h"

namespace {

SDL_Window* g_window = nullptr;
SDL_Renderer* g_sdl = nullptr;
std::unique_ptr<engine::render::sdl::SdlRenderer> g_renderer;

void drawFrames(int n) {
    for (int i = 0; i < n; ++i) engine::Director::get().mainLoopFrame();
}

bool openWindow() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
    g_window = SDL_CreateWindow("memory", 0, 0, 540, 960, 0);
    if (!g_window) return false;
#ifdef PERF_BASELINE
    // The window's choice before: the accelerated renderer whenever there is one.
    g_sdl = SDL_CreateRenderer(g_window, -1, SDL_RENDERER_ACCELERATED);
#else
    // The window's choice now: software where OpenGL is itself software (as under Xvfb).
    const char* driver = std::getenv("PONDREL_BENCH_RENDERER");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    g_sdl = SDL_CreateRenderer(g_window, -1,
                               driver && std::strcmp(driver, "accelerated") == 0 ? SDL_RENDERER_ACCELERATED
                                                                                  : SDL_RENDERER_SOFTWARE);
#endif
    if (!g_sdl) return false;
    g_renderer = std::make_unique<engine::render::sdl::SdlRenderer>(g_sdl);
    engine::render::setActive(g_renderer.get());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // The disk, installed as every host installs it.
    engine::files::installFileSystem(&engine::files::diskFileSystem());
    const bool window = argc > 1 && std::strcmp(argv[1], "--window") == 0;
    bench::usePackage();
    if (window && !openWindow()) {
        std::fprintf(stderr, "memory_bench: no window: %s\n", SDL_GetError());
        return 1;
    }
    if (g_renderer) bench::drawHandler() = [](bool) { g_renderer->renderFrame(true); };
    bench::runLayer();
    drawFrames(3);
    const double empty = bench::procStatusMiB("VmRSS:");
    std::set<std::string> seen;
    auto note = [&](const std::string& name) { seen.insert(name); };

    // Every place with its cats, a second or so each.
    for (int place = 0; place < PLACE_COUNT; ++place) {
        bench::mainRoom(place);
        note("pzImage/menu/bg_place" + std::to_string(place) + ".jpg");
        note("pzImage/menu/bg_cover" + std::to_string(place) + ".png");
        for (int c = place * CATS_PER_PLACE; c < (place + 1) * CATS_PER_PLACE; ++c) note(bench::catSheet(c));
        drawFrames(30);
    }
    // Every quest action, played over the reward screen's background.
    for (const S_QUEST_INFO& q : quest_table) {
        engine::Node* layer = bench::runLayer();
        bench::sprite(layer, "pzImage/menu/bg_menu.jpg", {}, 270, 480, 1, -1);
        const std::string sheet = bench::questSheet(q.cat);
        note(sheet);
        engine::Texture* t = bench::picture(sheet);
        if (!t) continue;
        auto animation = engine::Animation::create();
        for (int i = 0; i < q.frames; ++i) {
            const engine::Rect r(static_cast<float>((i % q.columns) * q.frame_w),
                                 static_cast<float>((i / q.columns) * q.frame_h), static_cast<float>(q.frame_w),
                                 static_cast<float>(q.frame_h));
            if (r.x + r.width <= static_cast<float>(t->getPixelsWide()) &&
                r.y + r.height <= static_cast<float>(t->getPixelsHigh()))
                animation->addSpriteFrameWithTexture(t, r);
        }
        animation->setDelayPerUnit(1.0f / 60.0f);
        const int frames = static_cast<int>(animation->frames().size());
        auto actor = engine::Sprite::createWithTexture(t, {0, 0, static_cast<float>(q.frame_w), static_cast<float>(q.frame_h)});
        actor->setPosition(270, 440);
        actor->runAction(engine::Animate::create(std::move(animation)));
        layer->addChild(std::move(actor));
        drawFrames(frames + 2);
    }
    // Every other picture (title, search, options, popups, cross-promotion), a few at a time.
    std::vector<std::string> rest;
    for (const char* dir : {"pzImage/menu", "pzImage/ads", "pzImage/char"})
        for (const auto& e : std::filesystem::directory_iterator(bench::packageDir() + dir)) {
            const std::string name = std::string(dir) + "/" + e.path().filename().string();
            if (!seen.count(name)) rest.push_back(name);
        }
    for (size_t i = 0; i < rest.size(); i += 6) {
        engine::Node* layer = bench::runLayer();
        for (size_t k = i; k < std::min(rest.size(), i + 6); ++k) bench::sprite(layer, rest[k], {}, 270, 480);
        drawFrames(3);
    }
    engine::Director::get().reset();
    drawFrames(2);
    const double peak = bench::procStatusMiB("VmHWM:");
    const double last = bench::procStatusMiB("VmRSS:");
    std::printf("%s peak %.1f MiB, at the end %.1f MiB, before any picture %.1f MiB, peak over that %.1f MiB "
                "(%zu pictures)\n",
                window ? "window" : "headless", peak, last, empty, peak - empty, seen.size() + rest.size());
    engine::render::ShutdownRendering();
    engine::render::sdl::HeadlessScreen::shutdown();
    if (g_renderer) {
        engine::render::setActive(nullptr);
        g_renderer.reset();
        SDL_DestroyRenderer(g_sdl);
        SDL_DestroyWindow(g_window);
        SDL_Quit();
    }
    return 0;
}
