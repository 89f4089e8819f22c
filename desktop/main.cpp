// The desktop binary: a window by default, headless with --headless.
#include <cstdio>
#include <iostream>

#include "desktop/Options.h"
#include "desktop/headless/Runtime.h"
#include "engine/base/Log.h"

#include "desktop/QuizExport.h"
#include "desktop/window/WindowMain.h"

// Help, version and the quiz export return before the package check, so they work without a game
// package. CheckPackage is called here for both kinds of run, as RunHeadless doesn't call it.
// Options that can't be parsed give 2.
int main(int argc, char** argv) {
    std::optional<Options> options = ParseOptions(argc, argv);
    if (!options) return 2;
    if (options->help) {
        PrintHelp();
        return 0;
    }
    if (options->version) {
        std::printf("pondrel %s\n", PONDREL_VERSION);
        return 0;
    }
    if (options->exportQuiz) {
        return exportQuizTsv(std::cout);
    }
    engine::logLine(engine::LogLevel::Debug, "main", "pondrel starting");
    if (!CheckPackage(*options)) return 2;
    if (options->headless) return RunHeadless(*options);
    return runWindow(*options);
}
