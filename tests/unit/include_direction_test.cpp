// Arrows point one way: desktop -> host -> game -> engine, and web -> host. The
// game sees the engine's interfaces only — never SDL, a backend folder or a host —
// the engine never sees the game, an engine interface never picks its own backend
// (the hosts install those), and the host library serves every host, so it sees
// neither of them nor SDL itself. Every quoted include names its floor from the
// root ("game/core/AppManager.h"), so where a file comes from is read off the line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tests/unit/source_scan.h"
#include "tests/TestPaths.h"

namespace {

namespace fs = std::filesystem;

// Backends live in these subfolders beside their interface (render/sdl, audio/null, ...).
bool isBackendPath(const std::string& path) {
    static const std::regex backend(R"((^|/)(sdl|sdl_mixer|null)/)");
    return std::regex_search(path, backend);
}

bool isSdl(const std::string& target) { return target.starts_with("SDL") || target.starts_with("SDL2/"); }

bool startsWithAny(const std::string& target, std::initializer_list<const char*> floors) {
    for (const char* f : floors)
        if (target.starts_with(f)) return true;
    return false;
}

// Headers the build writes (the JNI bridge's javac -h output), found through their own include path.
bool isGenerated(const std::string& target) { return target.starts_with("com_rizar_assist_"); }

// Why `file` (relative to the root, e.g. "game/core/X.cpp") may not include `target`, or "".
// `quoted` tells "..." from <...>.
std::string violation(const std::string& file, const std::string& target, bool quoted) {
    if (quoted && !isGenerated(target) &&
        !startsWithAny(target, {"engine/", "game/", "host/", "desktop/", "web/", "tests/", "tools/", "bench/"}))
        return "the include does not name its floor";
    if (file.starts_with("game/")) {
        if (isSdl(target)) return "the game includes SDL";
        if (isBackendPath(target)) return "the game includes a backend";
        if (startsWithAny(target, {"host/", "desktop/", "web/"})) return "the game includes a host";
    }
    if (file.starts_with("engine/")) {
        if (startsWithAny(target, {"game/", "host/", "desktop/", "web/"})) return "the engine includes the game";
        if (!isBackendPath(file) && target.starts_with("engine/") && isBackendPath(target))
            return "an interface includes a backend";
    }
    if (file.starts_with("host/")) {
        if (isSdl(target)) return "the host library includes SDL";
        if (startsWithAny(target, {"desktop/", "web/"})) return "the host library includes a host";
    }
    if (file.starts_with("web/") && target.starts_with("desktop/")) return "the browser host includes the desktop";
    if (file.starts_with("desktop/") && target.starts_with("web/")) return "the desktop includes the browser host";
    return {};
}

std::vector<std::string> offenders(const fs::path& root) {
    static const std::regex include(R"(#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<std::string> found;
    const auto floors = {"engine", "game", "host", "desktop", "web", "tests", "bench", "tools"};
    sourcescan::forEachSource(root, floors, [&](const std::string& file, const std::string& code) {
        for (std::sregex_iterator it(code.begin(), code.end(), include), end; it != end; ++it) {
            const std::string target = (*it)[2].str();
            const std::string why = violation(file, target, (*it)[1].str() == "\"");
            if (!why.empty()) found.push_back(file + " includes " + target + ": " + why);
        }
    });
    return found;
}

TEST(IncludeDirection, EveryFloorIncludesOnlyWhatItMay) {
    const auto found = offenders(testpaths::sourceDir());
    std::string list;
    for (const auto& f : found) list += f + "\n";
    EXPECT_TRUE(found.empty()) << list;
}

// An engine interface names no SDL type, so a backend of another kind could stand
// behind it; only the modules that are SDL by nature do (picture decoding, whose
// Pixels are SDL surfaces, fonts and labels).
TEST(IncludeDirection, EngineInterfacesNameNoSdlTypeButTheModulesThatAreSdlByNature) {
    const std::set<std::string> sdlByNature = {"engine/render/DecodeWorker.h", "engine/render/PictureCodec.h",
                                               "engine/scene/Label.h", "engine/text/Font.h"};
    static const std::regex sdl(R"(\bSDL_?\w*)");
    std::set<std::string> naming;
    sourcescan::forEachSource(testpaths::sourceDir(), {"engine"}, [&](const std::string& file, const std::string& code) {
        if (!file.ends_with(".h") || isBackendPath(file)) return;
        if (std::regex_search(code, sdl)) naming.insert(file);
    });
    for (const std::string& file : naming) EXPECT_TRUE(sdlByNature.count(file)) << file << " names an SDL type";
    for (const std::string& file : sdlByNature)
        EXPECT_TRUE(naming.count(file)) << file << " no longer names SDL: take it off the list";
}

TEST(IncludeDirection, TheScanCatchesEachKindOfWrongArrow) {
    const fs::path root = fs::path(testing::TempDir()) / ("include_direction_probe_" + std::to_string(::getpid()));
    fs::remove_all(root);
    struct Probe {
        const char* file;
        const char* text;
        bool wrong;
    };
    const Probe probes[] = {
        // Allowed: the game on engine interfaces, a backend on its own interface, comments,
        // each host on the host library, the host library on the game and on backends it installs,
        // a generated header.
        {"game/core/ok.cpp", "#include \"engine/audio/Audio.h\"\n// #include <SDL.h>\n", false},
        {"engine/audio/null/ok.cpp", "#include \"engine/audio/null/NullAudio.h\"\n", false},
        {"engine/render/sdl/ok.cpp", "#include <SDL.h>\n", false},
        {"host/ok.cpp", "#include \"game/core/AppManager.h\"\n#include \"engine/audio/null/NullAudio.h\"\n", false},
        {"desktop/window/ok.cpp", "#include \"host/ScriptDriver.h\"\n#include <SDL.h>\n", false},
        {"web/ok.cpp", "#include \"host/SceneDump.h\"\n", false},
        {"tests/jni/ok.cpp", "#include \"com_rizar_assist_Probe.h\"\n", false},
        // Wrong, one of each.
        {"game/core/sdl.cpp", "#include <SDL.h>\n", true},
        {"game/ui/backend.h", "#include \"engine/render/sdl/HeadlessScreen.h\"\n", true},
        {"game/core/desk.cpp", "#  include \"desktop/Options.h\"\n", true},
        {"game/core/host.cpp", "#include \"host/ScriptDriver.h\"\n", true},
        {"engine/audio/up.cpp", "#include \"game/core/AppManager.h\"\n", true},
        {"engine/audio/Audio.cpp", "#include \"engine/audio/null/NullAudio.h\"\n", true},
        {"engine/audio/floorless.cpp", "#include \"core/AppManager.h\"\n", true},
        {"tests/scenes/relative.cpp", "#include \"../unit/engine_reset.h\"\n", true},
        {"host/sdl.cpp", "#include <SDL.h>\n", true},
        {"host/desk.cpp", "#include \"desktop/Options.h\"\n", true},
        {"host/web.cpp", "#include \"web/Page.h\"\n", true},
        {"web/desk.cpp", "#include \"desktop/platform/PlatformChoice.h\"\n", true},
        {"desktop/web.cpp", "#include \"web/Page.h\"\n", true},
    };
    size_t wrong = 0;
    for (const auto& p : probes) {
        fs::create_directories((root / p.file).parent_path());
        std::ofstream(root / p.file) << p.text;
        wrong += p.wrong;
    }
    const auto found = offenders(root);
    std::string list;
    for (const auto& f : found) list += f + "\n";
    EXPECT_EQ(found.size(), wrong) << list;
    for (const auto& p : probes)
        EXPECT_EQ(list.find(std::string(p.file) + " includes") != std::string::npos, p.wrong) << p.file << "\n" << list;
    fs::remove_all(root);
}

}  // namespace
