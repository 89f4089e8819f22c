// The desktop binary: a window by default, headless with --headless.
#include <cstdio>
#include <iostream>

#include "desktop/Options.h"
#include "desktop/Runtime.h"
#include "engine/base/Log.h"

#if __has_include("desktop/WindowMain.h")
#include "desktop/WindowMain.h"
#define PONDREL_HAS_WINDOW 1
#endif
#if __has_include("desktop/QuizExport.h")
#include "desktop/QuizExport.h"
#define PONDREL_HAS_QUIZ_EXPORT 1
#endif

int main(int argc, char** argv) {
    std::optional<Options> options = ParseOptions(argc, argv);
    if (!options) return 2;
    if (options->help) {
        PrintHelp();
        return 0;
    }
    if (options->exportQuiz) {
#ifdef PONDREL_HAS_QUIZ_EXPORT
        return exportQuizTsv(std::cout);
#else
        std::fprintf(stderr, "pondrel: the quiz table is not built into this binary\n");
        return 1;
#endif
    }
    engine::logLine(engine::LogLevel::Debug, "main", "pondrel starting");
    if (options->headless) return RunHeadless(*options);
#ifdef PONDREL_HAS_WINDOW
    return runWindow(*options);
#else
    std::fprintf(stderr, "pondrel: this build has no window yet; use --headless\n");
    return 1;
#endif
}
