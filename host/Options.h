#pragma once
// What a run was asked for: where its files are, its clock, its first screen, its
// script, and the settings of the other modules. The desktop fills it from the
// command line (desktop/Options.h); every host reads it the same way.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

struct Options {
    bool help = false;
    bool version = false;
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
    std::string setting(const std::string& name, const std::string& fallback = "") const {
        auto it = settings.find(name);
        return it == settings.end() ? fallback : it->second;
    }
    bool flag(const std::string& name) const { return settings.count(name) != 0; }
};
