// One whole frame (update and draw) of every screen the player sees, in its
// busiest everyday state, started and driven the way a headless script drives
// the game; each against the same frame's recorded draws sent straight to SDL
// (fills included), in the same run: full-size pictures, every draw blended,
// turned pictures through SDL_RenderCopyEx, key caps drawn one by one.
//
// Each screen twice: at the design size (headless) and at the size the window
// opens under Xvfb at 1280 x 1024 (530 x 942, the software renderer stretching
// the design space onto it). Defaults to 7 repetitions of 30 frames; read min
// and median:
//   build/bench/screens_bench [--benchmark_filter=Reward]
// PONDREL_SCREENS_SHOTS=DIR writes each screen's last engine frame there.
// BM_WorstFrame_* leave a screen for the next and keep the worst frame after the tap.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchScenes.h"
#include "bench/NaiveSdl.h"
#include "desktop/Options.h"
#include "desktop/headless/Runtime.h"
#include "desktop/platform/PlatformChoice.h"
#include "engine/audio/Audio.h"
#include "engine/audio/null/NullAudio.h"
#include "engine/base/Log.h"
#include "engine/render/sdl/SdlTextures.h"
#include "game/core/AppDelegate.h"
#include "game/core/AppManager.h"
#include "game/core/CZuLayer.h"
#include "game/core/Navigation.h"
#include "game/platform/PlatformResolver.h"
#include "game/quiz/CSceneGame.h"
#include "game/quiz/CSceneSearch.h"
#include "game/rooms/CSceneBook.h"
#include "game/rooms/CSceneMain.h"
#include "game/rooms/CSceneReward.h"
#include "game/scenes/CSceneOption.h"
#include "host/SceneDump.h"
#include "host/ScriptDriver.h"

namespace {

constexpr int kWindowW = 530, kWindowH = 942;


// The output the frames are drawn into: the headless screen, or a software
// renderer over a surface the size of the opening window.
struct Output {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<engine::render::sdl::SdlRenderer> renderer;
    int w = 540, h = 960;

    explicit Output(bool window) {
        if (!window) return;
        w = kWindowW;
        h = kWindowH;
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        sdl = SDL_CreateSoftwareRenderer(surface);
        renderer = std::make_unique<engine::render::sdl::SdlRenderer>(sdl);
        renderer->setDirectSurface(surface);
    }
    ~Output() {
        if (renderer) {
            engine::render::setActive(&engine::render::sdl::HeadlessScreen::get().renderer());
            renderer.reset();
            SDL_DestroyRenderer(sdl);
            SDL_FreeSurface(surface);
        }
    }
    engine::render::sdl::SdlRenderer& target() {
        return renderer ? *renderer : engine::render::sdl::HeadlessScreen::get().renderer();
    }
};

// A screen: where it starts, the record it loads, and the script lines that
// bring it to the state measured (after two seconds of its entry).
struct Screen {
    const char* name;
    const char* scene;
    std::function<void(AppManager&)> record;
    std::function<void(ScriptDriver&)> drive;
};

// The layer taking input: the top popup over the screen, else the screen.
CZuLayer* topPopup(CZuLayer& layer) {
    CZuLayer* top = nullptr;
    for (engine::Node* child : layer.sortedChildren()) {
        auto* popup = dynamic_cast<CZuLayer*>(child);
        if (!popup) continue;
        CZuLayer* inner = topPopup(*popup);
        top = inner ? inner : popup;
    }
    return top;
}

void run(ScriptDriver& driver, const std::string& line) {
    std::string error;
    if (!driver.runLine(line, error)) std::fprintf(stderr, "screens_bench: %s: %s\n", line.c_str(), error.c_str());
}

void tapButton(ScriptDriver& driver, int index) {
    CZuLayer* layer = ScreenLayer();
    if (!layer) return;
    if (CZuLayer* popup = topPopup(*layer)) layer = popup;
    const S_SELECT_MENU* table = layer->buttonTable();
    if (!table || index >= table->button_count) return;
    const TouchButton& b = table->buttons[index];
    std::ostringstream line;
    line << "tap " << (b.x_min + b.x_max) / 2 << " " << (b.y_min + b.y_max) / 2;
    run(driver, line.str());
}

void everyCatAtHome(AppManager& app) {
    for (int c = 0; c < CATS_PER_PLACE; ++c) app.cat_level(c) = 1 + c % 3;
    app.welcome_shown() = 1;
    app.review_step() = 999;
    app.coin() = 500;
}

CSceneMain* mainRoom() { return dynamic_cast<CSceneMain*>(ScreenLayer()); }

const std::vector<Screen>& screens() {
    static const std::vector<Screen> list = {
        {"Title", "CSceneStart", everyCatAtHome, nullptr},
        {"MainRoom", "CSceneMain", everyCatAtHome, nullptr},
        {"WelcomePopup", "CSceneMain",
         [](AppManager& app) {
             everyCatAtHome(app);
             app.welcome_shown() = 0;
         },
         nullptr},
        {"QuestCompletePopup", "CSceneMain",
         [](AppManager& app) {
             everyCatAtHome(app);
             app.quest_clear() = 0;
         },
         [](ScriptDriver& d) {
             CSceneMain* m = mainRoom();
             if (m && !topPopup(*m)) m->openPopUp(CSceneMain::kPopQuestComplete, 0);
             run(d, "wait 2");
         }},
        {"PurchasePopup", "CSceneMain", everyCatAtHome,
         [](ScriptDriver& d) {
             // The next place, not bought yet.
             tapButton(d, CSceneMain::kButtonRightArrow);
             run(d, "wait 2");
             CSceneMain* m = mainRoom();
             if (m && !topPopup(*m)) m->openPopUp(CSceneMain::kPopPurchase, 0);
             run(d, "wait 2");
         }},
        {"Search", "CSceneSearch", everyCatAtHome, nullptr},
        {"Quiz", "CSceneGame", everyCatAtHome, nullptr},
        {"QuizInput", "CSceneGame", everyCatAtHome,
         [](ScriptDriver& d) {
             tapButton(d, CSceneGame::kButtonAnswer);
             run(d, "wait 1");
             run(d, "keys zm");
             run(d, "wait 1");
         }},
        {"HintOfferPopup", "CSceneGame", everyCatAtHome,
         [](ScriptDriver& d) {
             tapButton(d, CSceneGame::kButtonHint);
             run(d, "wait 2");
         }},
        {"GiveUpPopup", "CSceneGame", everyCatAtHome,
         [](ScriptDriver& d) {
             tapButton(d, CSceneGame::kButtonBack);
             run(d, "wait 2");
         }},
        {"Invite", "CSceneInvite", everyCatAtHome, nullptr},
        {"Reward", "CSceneReward", everyCatAtHome, nullptr},
        {"Advertisement", "CSceneAD", everyCatAtHome, nullptr},
        {"Book", "CSceneBook", everyCatAtHome, nullptr},
        {"Options", "CSceneOption", everyCatAtHome, nullptr},
    };
    return list;
}

// The running game and its driver for one benchmark.
struct Game {
    std::string dir;
    std::unique_ptr<AppDelegate> delegate;
    std::ostringstream printed;
    std::unique_ptr<ScriptDriver> driver;
    Output output;

    Game(const Screen& screen, bool window) : output(window) {
        engine::Director::get().reset();
        engine::FrameClock::get().setMode(engine::FrameClock::Mode::Frames);
        engine::FrameClock::get().reset();
        char pattern[] = "/tmp/pondrel-screens-bench-XXXXXX";
        Options options;
        options.headless = true;
        options.dataDir = std::string(::mkdtemp(pattern)) + "/";
        dir = options.dataDir;
        options.packageDir = bench::packageDir();
        options.clock = 1700000000;
        SetUpFiles(options);
        engine::CalendarClock::get().set(1700000000);
        engine::audio::install(std::make_unique<engine::audio::null::NullAudio>());
        engine::render::setActive(&output.target());
        driver = std::make_unique<ScriptDriver>(printed);
        RegisterCoreDriverCommands(*driver);
        RegisterDriverExtras(*driver, options, InstallPlatformSide(options, true));
        AppManager* app = AppManager::GetInstance();
        app->ResetForTest();
        app->Load();
        if (screen.record) screen.record(*app);
        app->Save();
        app->ResetForTest();
        AppDelegate::setStartScene(screen.scene);
        delegate = std::make_unique<AppDelegate>();
        delegate->applicationDidFinishLaunching();
        engine::render::sdl::SdlRenderer* r = &output.target();
        engine::Director::get().setDrawHandler([r](bool) { r->renderFrame(true); });
        driver->stepFrames(120);
        if (screen.drive) screen.drive(*driver);
        // The first frames upload the pictures (and decode what the worker has not).
        driver->stepFrames(3);
    }
    ~Game() {
        delegate.reset();
        driver.reset();
        engine::Director::get().reset();
        SetPlatformResolver(nullptr);
        AppManager::GetInstance()->ResetForTest();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

void engineFrames(benchmark::State& state, const Screen& screen, bool window) {
    Game game(screen, window);
    for (auto _ : state) {
        engine::Director::get().mainLoopFrame();
        benchmark::ClobberMemory();
    }
    // PONDREL_SCREENS_SHOTS=DIR keeps each screen's last frame, to compare builds by eye.
    if (const char* shots = std::getenv("PONDREL_SCREENS_SHOTS"))
        game.output.target().saveOutputPNG(std::string(shots) + "/" + screen.name + (window ? "_window" : "") + ".png");
}

void naiveFrames(benchmark::State& state, const Screen& screen, bool window) {
    Game game(screen, window);
    bench::NaiveRecorder recorder(game.output.w, game.output.h);
    recorder.record();
    bench::naiveSdlFrames(state, game.output.target().sdl(), recorder.draws);
}

// A screen left for another: the worst frame from the tap on (the fade, the new
// screen's first frames with whatever of its pictures is not ready yet), in wall
// time, each frame drawn. One leave per repetition; the game starts afresh each
// time with no picture in memory, the screen is left once what it asked for ahead
// has been decoded (a player looks at it first), and frames come at 60 a second as
// in the window, so the decode worker has the fade's real time to work in.
struct Leave {
    const char* name;
    Screen from;
    std::function<void(ScriptDriver&)> leave;
};

const std::vector<Leave>& leaves() {
    static const std::vector<Leave> list = {
        {"TitleToMainRoom", {"Title", "CSceneStart", everyCatAtHome, nullptr},
         [](ScriptDriver& d) { run(d, "tap 270 500"); }},
        {"MainRoomToBook", {"MainRoom", "CSceneMain", everyCatAtHome, nullptr},
         [](ScriptDriver& d) { tapButton(d, CSceneMain::kButtonBook); }},
        {"MainRoomToSearch", {"MainRoom", "CSceneMain", everyCatAtHome, nullptr},
         [](ScriptDriver& d) { tapButton(d, CSceneMain::kButtonMain); }},
        {"MainRoomToOptions", {"MainRoom", "CSceneMain", everyCatAtHome, nullptr},
         [](ScriptDriver& d) { tapButton(d, CSceneMain::kButtonOption); }},
        {"SearchToQuiz", {"Search", "CSceneSearch", everyCatAtHome, nullptr},
         [](ScriptDriver& d) { tapButton(d, CSceneSearch::kButtonPlay); }},
        {"SearchToMainRoom", {"Search", "CSceneSearch", everyCatAtHome, nullptr},
         [](ScriptDriver& d) { tapButton(d, CSceneSearch::kButtonBack); }},
        {"BookToMainRoom", {"Book", "CSceneBook", everyCatAtHome, nullptr},
         [](ScriptDriver& d) { tapButton(d, CSceneBook::kButtonBack); }},
        {"OptionsToMainRoom", {"Options", "CSceneOption", everyCatAtHome, nullptr},
         [](ScriptDriver& d) { tapButton(d, CSceneOption::kButtonBack); }},
        {"RewardToMainRoom", {"Reward", "CSceneReward", everyCatAtHome, nullptr},
         [](ScriptDriver& d) { tapButton(d, CSceneReward::kButtonOk); }},
    };
    return list;
}

void leaveFrames(benchmark::State& state, const Leave& edge, bool window) {
    constexpr auto kFrame = std::chrono::microseconds(16667);
    for (auto _ : state) {
        engine::TextureCache::get().removeAllTextures();
        Game game(edge.from, window);
        engine::TextureCache::get().waitForDecodes();
        edge.leave(*game.driver);
        double worst = 0;
        auto next = std::chrono::steady_clock::now();
        for (int i = 0; i < 60; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            engine::Director::get().mainLoopFrame();
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - t0;
            worst = std::max(worst, took.count());
            next += kFrame;
            std::this_thread::sleep_until(next);
        }
        state.SetIterationTime(worst);
    }
}

double minOf(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

}  // namespace

int main(int argc, char** argv) {
    engine::setMinimumLogLevel(engine::LogLevel::Error);
    bench::usePackage();
    benchmark::Initialize(&argc, argv);
    for (const Screen& screen : screens()) {
        for (bool window : {false, true}) {
            const std::string size = window ? "_Window" : "";
            for (bool naive : {false, true}) {
                const std::string name = std::string("BM_") + screen.name + size + (naive ? "_NaiveSdl" : "_Engine");
                benchmark::RegisterBenchmark(name.c_str(),
                                             [&screen, window, naive](benchmark::State& s) {
                                                 naive ? naiveFrames(s, screen, window) : engineFrames(s, screen, window);
                                             })
                    ->Unit(benchmark::kMillisecond)
                    ->Iterations(30)
                    ->Repetitions(7)
                    ->ReportAggregatesOnly(true)
                    ->ComputeStatistics("min", minOf);
            }
        }
    }
    for (const Leave& edge : leaves()) {
        for (bool window : {false, true}) {
            const std::string name = std::string("BM_WorstFrame_") + edge.name + (window ? "_Window" : "");
            benchmark::RegisterBenchmark(name.c_str(), [&edge, window](benchmark::State& s) { leaveFrames(s, edge, window); })
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime()
                ->Iterations(1)
                ->Repetitions(5)
                ->ReportAggregatesOnly(true)
                ->ComputeStatistics("min", minOf);
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    engine::Director::get().reset();
    engine::render::ShutdownRendering();
    engine::render::sdl::HeadlessScreen::shutdown();
    benchmark::Shutdown();
    return 0;
}
