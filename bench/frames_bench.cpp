// One frame (update and draw) of the scenes a player sees, headless at
// 540 x 960 on the software renderer, each against the same scene issued
// naively straight to SDL in the same run: full-size pictures, every draw
// blended, turned pictures through SDL_RenderCopyEx, as the engine drew them
// before it had its own software paths. Run with --benchmark_repetitions=5 for
// min and median.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "bench/BenchScenes.h"

#ifndef PERF_BASELINE
#include <unistd.h>

#include "desktop/Options.h"
#include "desktop/headless/Runtime.h"
#include "engine/audio/Audio.h"
#include "engine/audio/null/NullAudio.h"
#include "engine/files/FileSystem.h"
#include "engine/render/sdl/SdlTextures.h"
#include "game/core/AppDelegate.h"
#include "game/core/AppManager.h"
#endif

namespace {

// One draw as SDL sees it, recorded from the engine's walk of the tree.
struct NaiveDraw {
    std::string path;                     // "" for label pictures
    engine::Texture* texture = nullptr;   // the label's picture
    SDL_Rect src;
    SDL_FRect dst;
    double angle;
    bool flipX, flipY;
    engine::Color4B tint;
    bool spins;                           // the back light turns 0.75 degrees a frame
};

// Walks the scene like the renderer and keeps each draw's screen rectangle and angle.
class Recorder : public engine::render::Renderer {
public:
    std::vector<NaiveDraw> draws;
    void drawTexture(engine::Texture& texture, const engine::Rect& src, const engine::Rect& dst,
                     const engine::AffineTransform& world, engine::Color4B tint, bool flipX, bool flipY) override {
        auto out = [](engine::Vec2 p) { return SDL_FPoint{p.x, 960 - p.y}; };
        const SDL_FPoint o = out(world.apply({dst.x, dst.y + dst.height}));
        const SDL_FPoint r = out(world.apply({dst.x + dst.width, dst.y + dst.height}));
        const SDL_FPoint b = out(world.apply({dst.x, dst.y}));
        const float ex = r.x - o.x, ey = r.y - o.y, hx = b.x - o.x, hy = b.y - o.y;
        const float w = std::sqrt(ex * ex + ey * ey), h = std::sqrt(hx * hx + hy * hy);
        const float cx = o.x + (ex + hx) / 2, cy = o.y + (ey + hy) / 2;
        NaiveDraw d;
        d.path = texture.getPath();
        d.texture = &texture;
        d.src = {static_cast<int>(src.x), static_cast<int>(src.y), static_cast<int>(src.width), static_cast<int>(src.height)};
        d.dst = {cx - w / 2, cy - h / 2, w, h};
        d.angle = std::atan2(ey, ex) * 180.0 / M_PI;
        d.flipX = flipX;
        d.flipY = flipY;
        d.tint = tint;
        d.spins = d.path.find("back_light") != std::string::npos;
        draws.push_back(d);
    }
    void fillPolygon(const std::vector<engine::Vec2>&, const engine::AffineTransform&, engine::Color4B) override {}
    bool captureScene(const std::string&) override { return false; }
    void record() { drawScene(); }

protected:
    void beginFrame() override {}
    void endFrame() override {}
    void pushClip(const engine::Rect&) override {}
    void popClip() override {}
    void fillScreen(engine::Color4B) override {}
};

void drawEveryFrame() {
    engine::Director::get().setDrawHandler([](bool) { engine::render::sdl::HeadlessScreen::get().draw(); });
}

void settle() {
    // The first frames upload the pictures (and decode what the worker has not).
    for (int i = 0; i < 3; ++i) engine::Director::get().mainLoopFrame();
}

void engineFrames(benchmark::State& state, const std::function<engine::Node*()>& build) {
    build();
    drawEveryFrame();
    settle();
    for (auto _ : state) {
        engine::Director::get().mainLoopFrame();
        benchmark::ClobberMemory();
    }
    engine::Director::get().reset();
}

void naiveFrames(benchmark::State& state, const std::function<engine::Node*()>& build) {
    build();
    drawEveryFrame();
    settle();
    Recorder recorder;
    recorder.record();
    SDL_Renderer* r = engine::render::sdl::HeadlessScreen::get().renderer().sdl();
    std::map<std::string, SDL_Texture*> full;
    for (const NaiveDraw& d : recorder.draws) {
        if (d.path.empty() || full.count(d.path)) continue;
        // In the screen's own pixel layout, as the engine uploaded them before.
        SDL_Surface* loaded = IMG_Load(d.path.c_str());
        SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
        SDL_FreeSurface(s);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        full[d.path] = t;
    }
    std::vector<NaiveDraw> draws = recorder.draws;
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (NaiveDraw& d : draws) {
            SDL_Texture* t = d.path.empty() ? engine::SdlTextures::textureFor(*d.texture, r) : full[d.path];
            if (!t) continue;
            if (d.spins) d.angle += 0.75;
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_SetTextureColorMod(t, d.tint.r, d.tint.g, d.tint.b);
            SDL_SetTextureAlphaMod(t, d.tint.a);
            if (std::fabs(d.angle) < 0.01 && !d.flipX && !d.flipY)
                SDL_RenderCopyF(r, t, &d.src, &d.dst);
            else
                SDL_RenderCopyExF(r, t, &d.src, &d.dst, d.angle, nullptr,
                                  static_cast<SDL_RendererFlip>((d.flipX ? SDL_FLIP_HORIZONTAL : 0) |
                                                                (d.flipY ? SDL_FLIP_VERTICAL : 0)));
        }
        SDL_RenderPresent(r);
        benchmark::ClobberMemory();
    }
    for (auto& [path, t] : full) SDL_DestroyTexture(t);
    engine::Director::get().reset();
}

#ifndef PERF_BASELINE
// The game's own screens, started as --scene starts them, two seconds in.
std::unique_ptr<AppDelegate> g_game;

engine::Node* gameScreen(const char* className) {
    g_game.reset();
    engine::Director::get().reset();
    engine::FrameClock::get().setMode(engine::FrameClock::Mode::Frames);
    engine::FrameClock::get().reset();
    char pattern[] = "/tmp/pondrel-bench-main-XXXXXX";
    Options options;
    options.headless = true;
    options.dataDir = std::string(::mkdtemp(pattern)) + "/";
    options.packageDir = bench::packageDir();
    SetUpFiles(options);
    engine::CalendarClock::get().set(1700000000);
    engine::audio::install(std::make_unique<engine::audio::null::NullAudio>());
    AppManager* app = AppManager::GetInstance();
    app->ResetForTest();
    app->Load();
    // The main room's busiest everyday state: the home's 20 cats (levels 1 to 3),
    // the welcome and review popups behind it.
    for (int c = 0; c < CATS_PER_PLACE; ++c) app->cat_level(c) = 1 + c % 3;
    app->welcome_shown() = 1;
    app->review_step() = 999;
    app->Save();
    app->ResetForTest();
    AppDelegate::setStartScene(className);
    g_game = std::make_unique<AppDelegate>();
    g_game->applicationDidFinishLaunching();
    for (int i = 0; i < 120; ++i) engine::Director::get().mainLoopFrame();
    return engine::Director::get().getRunningScene();
}

engine::Node* gameMainRoom() { return gameScreen("CSceneMain"); }
// The quest reward: the turning spotlight behind the cat.
engine::Node* gameReward() { return gameScreen("CSceneReward"); }

void BM_GameMainRoom_Engine(benchmark::State& s) { engineFrames(s, gameMainRoom); g_game.reset(); }
void BM_GameMainRoom_NaiveSdl(benchmark::State& s) { naiveFrames(s, gameMainRoom); g_game.reset(); }
void BM_GameReward_Engine(benchmark::State& s) { engineFrames(s, gameReward); g_game.reset(); }
void BM_GameReward_NaiveSdl(benchmark::State& s) { naiveFrames(s, gameReward); g_game.reset(); }
#endif

void BM_MainRoom_Engine(benchmark::State& s) { engineFrames(s, [] { return bench::mainRoom(0); }); }
void BM_MainRoom_NaiveSdl(benchmark::State& s) { naiveFrames(s, [] { return bench::mainRoom(0); }); }
void BM_Spotlight_Engine(benchmark::State& s) { engineFrames(s, bench::spotlight); }
void BM_Spotlight_NaiveSdl(benchmark::State& s) { naiveFrames(s, bench::spotlight); }
void BM_HeavyMix_Engine(benchmark::State& s) { engineFrames(s, bench::heavyMix); }
void BM_HeavyMix_NaiveSdl(benchmark::State& s) { naiveFrames(s, bench::heavyMix); }

// A headless shot: draw the frame and write it as PNG.
void BM_HeadlessShot(benchmark::State& s) {
    bench::mainRoom(0);
    drawEveryFrame();
    settle();
    const std::string path = "/tmp/pondrel-bench-shot.png";
    for (auto _ : s) {
        auto& screen = engine::render::sdl::HeadlessScreen::get();
        screen.draw();
        screen.savePNG(path);
    }
    std::remove(path.c_str());
    engine::Director::get().reset();
}

double minOf(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

#define FRAME(b) BENCHMARK(b)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", minOf)
#ifndef PERF_BASELINE
FRAME(BM_GameMainRoom_Engine);
FRAME(BM_GameMainRoom_NaiveSdl);
FRAME(BM_GameReward_Engine);
FRAME(BM_GameReward_NaiveSdl);
#endif
FRAME(BM_MainRoom_Engine);
FRAME(BM_MainRoom_NaiveSdl);
FRAME(BM_Spotlight_Engine);
FRAME(BM_Spotlight_NaiveSdl);
FRAME(BM_HeavyMix_Engine);
FRAME(BM_HeavyMix_NaiveSdl);
FRAME(BM_HeadlessShot);

}  // namespace

int main(int argc, char** argv) {
    // The disk, installed as every host installs it.
    engine::files::installFileSystem(&engine::files::diskFileSystem());
    benchmark::Initialize(&argc, argv);
    bench::usePackage();
    benchmark::RunSpecifiedBenchmarks();
    engine::Director::get().reset();
    engine::render::ShutdownRendering();
    engine::render::sdl::HeadlessScreen::shutdown();
    benchmark::Shutdown();
    return 0;
}
