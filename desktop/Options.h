#pragma once
// Command-line options of the desktop binary. Every option is one row of the
// table in Options.cpp, so `--help` always lists them all.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

struct Options {
    bool help = false;
    bool headless = false;
    bool exportQuiz = false;
    std::string dataDir;      // writable directory; default under XDG data home
    std::string packageDir;   // pictures, sounds, font
    std::optional<int64_t> clock;
    std::string scene;        // start at this screen class after loading
    std::string script;       // headless script file, "-" = standard input
    std::string platform = "recording";
    int renderEvery = 0;
    // Settings of other modules, by option name without dashes (e.g. "cloud-dir").
    std::map<std::string, std::string> settings;

    // A module's setting, or `fallback` when it was not given.
    std::string setting(const std::string& name, const std::string& fallback = "") const;
    bool flag(const std::string& name) const { return settings.count(name) != 0; }
};

// Parses argv; on a bad option prints one line naming it and returns nullopt.
std::optional<Options> ParseOptions(int argc, char** argv);
void PrintHelp();
