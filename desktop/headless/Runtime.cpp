/*
 * Prepares the engine's files, checks the game package, tears the engine down and runs a scripted
 * game without a window. In RunHeadless the disk, the data directory lock, the clocks and the
 * recording audio come first, then the start scene and the script file, and last the driver with
 * its platform side. Only then is the app started and the script run. Trouble before that point
 * returns 2 with no app to tear down.
 */
#include "desktop/headless/Runtime.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#include "desktop/DataDirLock.h"
#include "desktop/DesktopPaths.h"
#include "desktop/Options.h"
#include "desktop/platform/PlatformChoice.h"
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
#include "host/DevScreen.h"
#include "host/FrameStats.h"
#include "host/Parsing.h"
#include "host/ScriptDriver.h"

void SetUpFiles(const Options& options) {
    // The real disk, installed like the audio and the renderer.
    engine::files::installFileSystem(&engine::files::diskFileSystem());
    engine::FileUtils& files = engine::FileUtils::get();
    files.setPackageRoot(options.packageDir.empty() ? DefaultPackageDir() : options.packageDir);
    engine::logLine(engine::LogLevel::Debug, "files", "package: %s", files.packageRoot().c_str());
    files.setWritablePath(DataDir(options));
}

bool CheckPackage(const Options& options) {
    const std::string dir = WithTrailingSlash(options.packageDir.empty() ? DefaultPackageDir() : options.packageDir);
    std::error_code ec;
    const char* missing = nullptr;
    // The error_code overloads don't throw: a path that can't be examined counts as missing. The
    // font is looked at first, so when both are absent only "font/font.ttf" is named.
    if (!std::filesystem::is_regular_file(dir + "font/font.ttf", ec))
        missing = "font/font.ttf";
    else if (!std::filesystem::is_directory(dir + "pzImage/menu/", ec))
        missing = "pzImage/menu/";
    if (missing == nullptr) return true;
    if (options.packageDir.empty())
        std::fprintf(stderr, "pondrel: the built-in game package %s has no %s; build it with `cmake --build build`\n",
                     dir.c_str(), missing);
    else
        std::fprintf(stderr, "pondrel: no game package in --package-dir: %s%s is missing\n",
                     Excerpt(dir, 200).c_str(), missing);
    return false;
}

// The director lets go of its nodes before the audio and the textures they may use are shut down.
void TearDownEngine() {
    engine::Director::get().reset();
    engine::audio::get().shutdown();
    engine::render::ShutdownRendering();
    // The headless screen, if this run drew with it (its renderer leaves the slot).
    engine::render::sdl::HeadlessScreen::shutdown();
}

int RunHeadless(const Options& options) {
    if (options.flag("stats")) FrameStats::get().enable();
    SetUpFiles(options);
    std::unique_ptr<DataDirLock> lock;
    // Only Refused stops the run; with other results it goes on. The lock is the first of the
    // long-lived locals, so it is released after the driver and the script file are gone.
    if (TakeDataDirectory(lock) == DataDirAccess::Refused) return 2;
    engine::FrameClock::get().setMode(engine::FrameClock::Mode::Frames);
    engine::FrameClock::get().reset();
    engine::CalendarClock& calendar = engine::CalendarClock::get();
    // The calendar gets an explicit value either way: the one from the options, or the time at
    // start.
    calendar.set(options.clock ? *options.clock : calendar.nowSeconds());

    // Headless runs record what would play; the dump lists it.
    engine::audio::install(std::make_unique<engine::audio::null::NullAudio>());
    RegisterDevScreen();
    // The name is checked here, before start-up, so a misspelt class ends the run before a script
    // is opened.
    if (!options.scene.empty() && !AppDelegate::setStartScene(options.scene.c_str())) {
        std::fprintf(stderr, "pondrel: unknown screen class '%s'\n", options.scene.c_str());
        return 2;
    }

    std::ifstream file;
    std::istream* in = &std::cin;
    if (options.script != "-") {
        std::error_code ec;
        // On Linux a directory can be opened as a stream and then yields no lines, so without this
        // test it would pass for an empty script.
        if (std::filesystem::is_directory(options.script, ec)) {
            std::fprintf(stderr, "pondrel: the script '%s' is a directory\n", Excerpt(options.script).c_str());
            return 2;
        }
        // Binary mode leaves line ends as they are; runLine drops the "\r" of a "\r\n" itself.
        file.open(options.script, std::ios::binary);
        if (!file) {
            std::fprintf(stderr, "pondrel: cannot open the script '%s': %s\n", Excerpt(options.script).c_str(),
                         std::strerror(errno));
            return 2;
        }
        in = &file;
    }

    ScriptDriver driver(std::cout);
    driver.setSourceName(options.script == "-" ? "the standard input" : "'" + options.script + "'");
    RegisterCoreDriverCommands(driver);
    // Installed before start-up, whose CallAppInfo must already reach the side.
    RegisterDriverExtras(driver, options, InstallPlatformSide(options, true));

    int code = 0;
    {
        auto delegate = std::make_unique<AppDelegate>();
        delegate->applicationDidFinishLaunching();
        // The game may already have ended during start-up, in which case no script line is read
        // and the code stays 0.
        if (driver.ended()) {
            std::cout << "{\"ended\": true}" << std::endl;
        } else {
            code = driver.run(*in);
        }
        // Inside the block, so the engine is emptied while the delegate still exists.
        TearDownEngine();
    }
    FrameStats::get().print(stderr);
    return code;
}
