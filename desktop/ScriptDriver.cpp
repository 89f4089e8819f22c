/*
 * Reads a script line by line and hands each line to the command registered under its first word.
 * A command reports failure by returning a non-empty text, which stops the script with status 2.
 * Frames advance through stepFrames, and the director alone knows whether the game has ended,
 * which run asks after each successful line.
 */
#include "desktop/ScriptDriver.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/director/Director.h"

ScriptDriver::ScriptDriver(std::ostream& out) : out_(out) {}

void ScriptDriver::registerCommand(const std::string& name, Command command) { commands_[name] = std::move(command); }

// A second registration under a name replaces the function but keeps its place in the calling
// order.
void ScriptDriver::registerDumpSection(const std::string& name, DumpSection section) {
    for (auto& s : sections_) {
        if (s.first == name) {
            s.second = std::move(section);
            return;
        }
    }
    sections_.emplace_back(name, std::move(section));
}

bool ScriptDriver::ended() const { return engine::Director::get().hasEnded(); }

// The end is checked before each frame, so a game that ends on frame 3 of 10 gets no fourth; n of
// zero or less does nothing.
void ScriptDriver::stepFrames(long long n) {
    engine::Director& director = engine::Director::get();
    for (long long i = 0; i < n && !director.hasEnded(); ++i) director.mainLoopFrame();
}

nlohmann::json ScriptDriver::dump() {
    nlohmann::json j = nlohmann::json::object();
    for (auto& [name, section] : sections_) j[name] = section();
    return j;
}

bool ScriptDriver::parseNumbers(const std::string& rest, size_t count, std::vector<double>& out) {
    std::istringstream in(rest);
    out.clear();
    std::string word;
    while (in >> word) {
        char* end = nullptr;
        const double v = std::strtod(word.c_str(), &end);
        // "3x" leaves a tail at end, while "nan" and "1e999" parse but are not finite; on failure
        // out keeps the numbers read so far.
        if (*end || !std::isfinite(v)) return false;
        out.push_back(v);
    }
    return out.size() == count;
}

bool ScriptDriver::runLine(const std::string& rawLine, std::string& error) {
    std::string line = rawLine;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') return true;
    const size_t nameEnd = line.find_first_of(" \t", start);
    const std::string name = line.substr(start, nameEnd == std::string::npos ? std::string::npos : nameEnd - start);
    // The rest after exactly one separator, verbatim (`type` keeps trailing blanks).
    std::string rest = nameEnd == std::string::npos ? std::string() : line.substr(nameEnd + 1);
    auto it = commands_.find(name);
    if (it == commands_.end()) {
        error = "unknown command '" + name + "'";
        return false;
    }
    error = it->second(rest);
    return error.empty();
}

int ScriptDriver::run(std::istream& in) {
    std::string line;
    long long number = 0;
    while (std::getline(in, line)) {
        // Blank lines and comments count too, so the number matches a text editor's.
        ++number;
        std::string error;
        const bool ok = runLine(line, error);
        if (!ok) {
            out_.flush();
            std::fprintf(stderr, "pondrel: script line %lld: %s\n", number, error.c_str());
            std::fflush(stderr);
            return 2;
        }
        if (ended()) {
            out_ << "{\"ended\": true}\n";
            out_.flush();
            return 0;
        }
        // Flushed after each line, so a program feeding commands through a pipe can read the reply
        // before it sends the next.
        out_.flush();
    }
    return 0;
}
