// Headless runs repeat exactly only if nothing reads the time or randomness
// behind the clocks' and Random's back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "tests/unit/source_scan.h"
#include "tests/TestPaths.h"

namespace {

namespace fs = std::filesystem;

// The only files allowed to touch the real clocks or a random source.
bool isAllowed(const std::string& file) { return file == "engine/base/Clock.cpp" || file == "game/core/Random.cpp"; }

std::vector<std::string> offenders(const fs::path& root) {
    // The leading word boundary keeps longer names that merely end in a listed word from matching,
    // so "runtime(" passes while "time(" does not. Being static, the pattern is compiled once.
    static const std::regex forbidden(
        R"(\b(time\s*\(|std::time\b|clock\s*\(\s*\)|gettimeofday|clock_gettime|steady_clock|system_clock|)"
        R"(high_resolution_clock|SDL_GetTicks|SDL_GetPerformanceCounter|\brand\s*\(|srand|random_device|)"
        R"(mt19937|default_random_engine|drand48|arc4random))");
    std::vector<std::string> found;
    sourcescan::forEachSource(root, {"engine", "game"}, [&](const std::string& file, const std::string& code) {
        std::smatch m;
        // The search stops at the first match, so a source handed over with several forbidden
        // calls adds one entry, naming the first.
        if (!isAllowed(file) && std::regex_search(code, m, forbidden)) found.push_back(file + ": " + m.str());
    });
    return found;
}

TEST(ClockDiscipline, EngineAndGameReadTimeOnlyThroughTheClocks) {
    const auto found = offenders(testpaths::sourceDir());
    std::string list;
    for (const auto& f : found) list += f + "\n";
    EXPECT_TRUE(found.empty()) << list;
}

TEST(ClockDiscipline, TheScanCatchesAnOffender) {
    // The process id keeps test runs going on at the same time out of each other's directory.
    const fs::path root = fs::path(testing::TempDir()) / ("discipline_probe_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "engine");
    fs::create_directories(root / "game");
    // Each stream is a temporary that closes at the end of its statement, so the text is on disk
    // before the scan reads it.
    std::ofstream(root / "game" / "ok.cpp") << "// time(nullptr) in a comment is fine\nint f();\n";
    std::ofstream(root / "engine" / "bad.cpp") << "#include <ctime>\nlong g() { return time(nullptr); }\n";
    const auto found = offenders(root);
    // One entry proves both halves: the call in bad.cpp is reported, and the same words inside a
    // comment in ok.cpp are not.
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NE(found[0].find("engine/bad.cpp"), std::string::npos);
}

}  // namespace
