#pragma once
// Command-line options of the desktop binary. Every option is one row of the
// table in Options.cpp, so `--help` always lists them all.
#include <optional>

#include "host/Options.h"

// Parses argv; on a bad option prints one line naming it and returns nullopt.
std::optional<Options> ParseOptions(int argc, char** argv);
void PrintHelp();
