// The costs every player pays: a save after each change, and the real program
// from exec to its first drawn frame. Reported against the 16.7 ms frame budget.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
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

int64_t monotonicNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// The real program from exec to its first drawn frame: dynamic linking,
// start-up, the save, the first screen (the title on a saved record, the intro on
// a fresh one) and its first frame, read from the program's own --stats stamp.
void BM_ExecToFirstFrame(benchmark::State& state) {
    const bool saved = state.range(0) != 0;
    const std::string dir = makeDataDir();
    const std::string script = dir + "script", err = dir + "err";
    std::FILE* f = std::fopen(script.c_str(), "w");
    std::fputs("wait 0.02\n", f);
    std::fclose(f);
    auto run = [&](bool stats) -> int64_t {
        const int64_t start = monotonicNs();
        const pid_t pid = ::fork();
        if (pid == 0) {
            std::freopen("/dev/null", "w", stdout);
            std::freopen(err.c_str(), "w", stderr);
            const std::string data = dir + "data/";
            ::execl(PONDREL_BINARY, PONDREL_BINARY, "--headless", "--render-every", "1", "--data-dir", data.c_str(),
                    "--clock", "1700000000", "--script", script.c_str(), stats ? "--stats" : "--no-banner",
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        std::FILE* in = std::fopen(err.c_str(), "r");
        char line[512];
        long long first = -1;
        while (in && std::fgets(line, sizeof line, in))
            if (const char* at = std::strstr(line, "first frame at ")) first = std::atoll(at + 15);
        if (in) std::fclose(in);
        return first < 0 ? -1 : first - start;
    };
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(dir + "data");
        std::filesystem::create_directories(dir + "data");
        // A saved record past the intro, as a returning player has.
        if (saved) run(false);
        state.ResumeTiming();
        const int64_t ns = run(true);
        if (ns < 0) {
            state.SkipWithError("no first frame reported");
            break;
        }
        state.SetIterationTime(static_cast<double>(ns) / 1e9);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ExecToFirstFrame)->Arg(1)->Arg(0)->ArgName("saved")->UseManualTime()->Iterations(10)->Unit(benchmark::kMicrosecond);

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
