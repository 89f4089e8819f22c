#pragma once
// The headless driver: runs script commands against the running game, one
// line at a time, and prints dumps as one JSON object per line.
#include <functional>
#include <istream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

class PlatformSide;
struct Options;

class ScriptDriver {
public:
    // A command gets the rest of its line (after one separating space, verbatim)
    // and returns an empty string on success or a message naming the problem.
    using Command = std::function<std::string(const std::string& rest)>;
    using DumpSection = std::function<nlohmann::json()>;

    explicit ScriptDriver(std::ostream& out);

    void registerCommand(const std::string& name, Command command);
    // Sections are printed in registration order.
    void registerDumpSection(const std::string& name, DumpSection section);

    // Runs the script; returns the process exit code.
    int run(std::istream& in);
    // What read errors name: the script's path, or the standard input.
    void setSourceName(std::string name) { sourceName_ = std::move(name); }
    // Runs one line; false with `error` set when it cannot be parsed or acted on.
    bool runLine(const std::string& line, std::string& error);

    // Runs n whole frames; stops early once the main loop has ended.
    void stepFrames(long long n);
    bool ended() const;

    nlohmann::json dump();
    std::ostream& out() { return out_; }

    // Argument parsing helpers for commands.
    static bool parseNumbers(const std::string& rest, size_t count, std::vector<double>& out);

private:
    std::ostream& out_;
    std::map<std::string, Command> commands_;
    std::vector<std::pair<std::string, DumpSection>> sections_;
    bool endedPrinted_ = false;
    std::string sourceName_ = "the script";
};

// The built-in commands and dump sections (wait, tap, press, move, release, drag,
// back, send, clock, dump; scene, state, nodes, record ...).
void RegisterCoreDriverCommands(ScriptDriver& driver);
// Commands and sections of the other host modules (drawing, and the platform side
// the host has installed).
void RegisterDriverExtras(ScriptDriver& driver, const Options& options, PlatformSide& side);
