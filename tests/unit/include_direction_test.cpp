// Arrows point one way: desktop -> game -> engine. The game sees the engine's
// interfaces only — never SDL, a backend folder or the desktop — the engine never
// sees the game, and an engine interface never picks its own backend: the hosts
// install those.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "source_scan.h"

namespace {

namespace fs = std::filesystem;

// Backends live in these subfolders beside their interface (render/sdl, audio/null, ...).
bool isBackendPath(const std::string& path) {
    static const std::regex backend(R"((^|/)(sdl|sdl_mixer|null)/)");
    return std::regex_search(path, backend);
}

// Why `file` (relative to the root, e.g. "game/core/X.cpp") may not include `target`, or "".
std::string violation(const std::string& file, const std::string& target) {
    if (file.starts_with("game/")) {
        if (target.starts_with("SDL") || target.starts_with("SDL2/")) return "the game includes SDL";
        if (isBackendPath(target)) return "the game includes a backend";
        if (target.starts_with("desktop/")) return "the game includes the desktop";
    }
    if (file.starts_with("engine/")) {
        static const std::regex game(R"(^(game|core|platform|ui|quiz|rooms|scenes)/)");
        if (std::regex_search(target, game)) return "the engine includes the game";
        if (!isBackendPath(file) && target.starts_with("engine/") && isBackendPath(target))
            return "an interface includes a backend";
    }
    return {};
}

std::vector<std::string> offenders(const fs::path& root) {
    static const std::regex include(R"(#\s*include\s*[<"]([^>"]+)[>"])");
    std::vector<std::string> found;
    sourcescan::forEachSource(root, {"engine", "game"}, [&](const std::string& file, const std::string& code) {
        for (std::sregex_iterator it(code.begin(), code.end(), include), end; it != end; ++it) {
            const std::string target = (*it)[1].str();
            const std::string why = violation(file, target);
            if (!why.empty()) found.push_back(file + " includes " + target + ": " + why);
        }
    });
    return found;
}

TEST(IncludeDirection, GameAndEngineIncludeOnlyWhatTheirFolderMay) {
    const auto found = offenders(PONDREL_SOURCE_DIR);
    std::string list;
    for (const auto& f : found) list += f + "\n";
    EXPECT_TRUE(found.empty()) << list;
}

TEST(IncludeDirection, TheScanCatchesEachKindOfWrongArrow) {
    const fs::path root = fs::path(testing::TempDir()) / ("include_direction_probe_" + std::to_string(::getpid()));
    fs::remove_all(root);
    for (const char* d : {"game/core", "game/ui", "engine/audio/null", "engine/render/sdl"})
        fs::create_directories(root / d);
    // Allowed: the game on engine interfaces, a backend on its own interface, comments.
    std::ofstream(root / "game/core/ok.cpp") << "#include \"engine/audio/Audio.h\"\n// #include <SDL.h>\n";
    std::ofstream(root / "engine/audio/null/ok.cpp") << "#include \"engine/audio/null/NullAudio.h\"\n";
    std::ofstream(root / "engine/render/sdl/ok.cpp") << "#include <SDL.h>\n";
    // Wrong, one of each.
    std::ofstream(root / "game/core/sdl.cpp") << "#include <SDL.h>\n";
    std::ofstream(root / "game/ui/backend.h") << "#include \"engine/render/sdl/HeadlessScreen.h\"\n";
    std::ofstream(root / "game/core/desk.cpp") << "#  include \"desktop/Options.h\"\n";
    std::ofstream(root / "engine/audio/up.cpp") << "#include \"core/AppManager.h\"\n";
    std::ofstream(root / "engine/audio/Audio.cpp") << "#include \"engine/audio/null/NullAudio.h\"\n";
    const auto found = offenders(root);
    std::string list;
    for (const auto& f : found) list += f + "\n";
    ASSERT_EQ(found.size(), 5u) << list;
    for (const char* file : {"game/core/sdl.cpp", "game/ui/backend.h", "game/core/desk.cpp", "engine/audio/up.cpp",
                             "engine/audio/Audio.cpp"})
        EXPECT_NE(list.find(std::string(file) + " includes"), std::string::npos) << file;
    fs::remove_all(root);
}

}  // namespace
