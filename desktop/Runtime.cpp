/*
 * Plays a script against the game without a window. Files, the data directory, both clocks and the
 * start scene are set first, then the script is opened, the driver gets its commands and the app
 * starts. Each set-up failure returns 2 before the app exists; after that the exit code is the
 * driver's.
 */
#include "desktop/Runtime.h"

#include <fstream>
#include <iostream>
#include <memory>

#include "core/AppDelegate.h"
#include "desktop/DataDirLock.h"
#include "desktop/DesktopPaths.h"
#include "desktop/DevScreen.h"
#include "desktop/Options.h"
#include "desktop/ScriptDriver.h"
#include "engine/audio/Audio.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Renderer.h"

#ifndef PONDREL_PACKAGE_DIR
#define PONDREL_PACKAGE_DIR "./package/"
#endif

void SetUpFiles(const Options& options) {
    engine::FileUtils& files = engine::FileUtils::get();
    files.setPackageRoot(options.packageDir.empty() ? std::string(PONDREL_PACKAGE_DIR) : options.packageDir);
    files.setWritablePath(DataDir(options));
}

// The scene graph goes first, while the audio and the renderer its nodes may use are still up.
void TearDownEngine() {
    engine::Director::get().reset();
    engine::audio::get().shutdown();
    engine::render::ShutdownRendering();
}

int RunHeadless(const Options& options) {
    SetUpFiles(options);
    // Declared before the script file and the driver, so it is destroyed after them and the
    // directory stays held to the end of the run.
    std::unique_ptr<DataDirLock> lock;
    if (!TakeDataDirectory(lock)) return 2;
    engine::FrameClock::get().setMode(engine::FrameClock::Mode::Frames);
    engine::FrameClock::get().reset();
    engine::CalendarClock& calendar = engine::CalendarClock::get();
    calendar.set(options.clock ? *options.clock : calendar.nowSeconds());

    RegisterDevScreen();
    if (!options.scene.empty() && !AppDelegate::setStartScene(options.scene.c_str())) {
        std::fprintf(stderr, "pondrel: unknown screen class '%s'\n", options.scene.c_str());
        return 2;
    }

    std::ifstream file;
    std::istream* in = &std::cin;
    if (options.script != "-") {
        file.open(options.script);
        if (!file) {
            std::fprintf(stderr, "pondrel: cannot open script '%s'\n", options.script.c_str());
            return 2;
        }
        in = &file;
    }

    ScriptDriver driver(std::cout);
    RegisterCoreDriverCommands(driver);
    RegisterDriverExtras(driver, options);

    int code = 0;
    {
        auto delegate = std::make_unique<AppDelegate>();
        delegate->applicationDidFinishLaunching();
        // Start-up itself can end the game; the script is then left unread and the run counts as a
        // success, 0.
        if (driver.ended()) {
            std::cout << "{\"ended\": true}" << std::endl;
        } else {
            code = driver.run(*in);
        }
        TearDownEngine();
    }
    return code;
}
