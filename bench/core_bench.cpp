// The costs every player pays: a save after each change, and start-up to the
// first drawn frame. Reported against the 16.7 ms frame budget.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/null/NullAudio.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/files/FileSystem.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/render/sdl/HeadlessScreen.h"
#include "game/core/AppDelegate.h"
#include "game/core/AppManager.h"

namespace {

constexpr double kFrameBudgetMs = 1000.0 / 60.0;

std::string makeDataDir() {
    char pattern[] = "/tmp/pondrel-core-bench-XXXXXX";
    return std::string(::mkdtemp(pattern)) + "/";
}

// A save happens inside the frame of the tap that caused it, so it is measured
// in wall time (with the fsyncs) and reported as a share of one frame.
class BudgetReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const double ms = run.GetAdjustedRealTime() / 1000.0;  // microsecond unit
            std::printf("%s: %.3f ms = %.1f%% of the %.1f ms frame budget\n", run.benchmark_name().c_str(), ms,
                        100.0 * ms / kFrameBudgetMs, kFrameBudgetMs);
        }
    }
};

void BM_Save(benchmark::State& state) {
    const std::string dir = makeDataDir();
    engine::FileUtils::get().setWritablePath(dir);
    AppManager* app = AppManager::GetInstance();
    app->ResetForTest();
    app->Load();
    for (auto _ : state) {
        app->coin() += 1;
        benchmark::DoNotOptimize(app->Save());
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_Save)->Unit(benchmark::kMicrosecond);

void BM_StartUpToFirstDrawnFrame(benchmark::State& state) {
    const std::string dir = makeDataDir();
    engine::FileUtils::get().setWritablePath(dir);
    engine::FrameClock::get().setMode(engine::FrameClock::Mode::Frames);
    engine::CalendarClock::get().set(1700000000);
    for (auto _ : state) {
        engine::Director::get().reset();
        AppManager::GetInstance()->ResetForTest();
        AppDelegate delegate;
        delegate.applicationDidFinishLaunching();
        engine::Director::get().mainLoopFrame();
        engine::render::sdl::HeadlessScreen::get().draw();
    }
    engine::Director::get().reset();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StartUpToFirstDrawnFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // The disk, installed as every host installs it.
    engine::files::installFileSystem(&engine::files::diskFileSystem());
    // Start-up without any screen built in warns once per run; not what is measured.
    engine::setMinimumLogLevel(engine::LogLevel::Error);
    // The backends a headless run installs.
    engine::audio::install(std::make_unique<engine::audio::null::NullAudio>());
    engine::render::setActive(&engine::render::sdl::HeadlessScreen::get().renderer());
    benchmark::Initialize(&argc, argv);
    BudgetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    engine::Director::get().reset();
    engine::render::ShutdownRendering();
    engine::render::sdl::HeadlessScreen::shutdown();
    benchmark::Shutdown();
    return 0;
}
