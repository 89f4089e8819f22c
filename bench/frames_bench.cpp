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
#include "bench/NaiveSdl.h"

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
    bench::NaiveRecorder recorder(540, 960);
    recorder.record();
    bench::naiveSdlFrames(state, engine::render::sdl::HeadlessScreen::get().renderer().sdl(), recorder.draws);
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
