/*
 * Reads a script line by line, looks up each line's command by name and runs it, until the script
 * ends, a line fails or the game's main loop ends. Commands and dump sections are functions
 * registered beforehand, so the driver itself knows none of them. An error travels as text: a
 * command returns it, runLine() passes it on, and run() prints it and stops.
 */
#include "host/ScriptDriver.h"

#include <cstdio>
#include <iostream>

#include <nlohmann/json.hpp>

#include "engine/director/Director.h"
#include "host/FrameStats.h"
#include "host/Parsing.h"

ScriptDriver::ScriptDriver(std::ostream& out) : out_(out) {}

void ScriptDriver::registerCommand(const std::string& name, Command command) { commands_[name] = std::move(command); }

// Registering a name again swaps the function but keeps its position, so dump() still calls the
// sections in the order their names first came.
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

void ScriptDriver::stepFrames(long long n) {
    engine::Director& director = engine::Director::get();
    FrameStats& stats = FrameStats::get();
    // The end is checked before each frame, so a frame that ends the loop is the last one run.
    // Zero or a negative n runs none.
    for (long long i = 0; i < n && !director.hasEnded(); ++i) {
        stats.frameBegin();
        director.mainLoopFrame();
        stats.frameEnd();
    }
}

nlohmann::json ScriptDriver::dump() {
    nlohmann::json j = nlohmann::json::object();
    for (auto& [name, section] : sections_) j[name] = section();
    return j;
}

bool ScriptDriver::parseNumbers(const std::string& rest, size_t count, std::vector<double>& out) {
    return ParseNumberList(rest, count, out);
}

bool ScriptDriver::runLine(const std::string& line, std::string& error) {
    std::string name, rest;
    // A line that yields no command counts as success and leaves `error` as it was, so callers
    // pass it in empty.
    if (!SplitCommandLine(line, name, rest)) return true;
    auto it = commands_.find(name);
    if (it == commands_.end()) {
        error = "unknown command '" + Excerpt(name) + "'";
        return false;
    }
    error = it->second(rest);
    return error.empty();
}

int ScriptDriver::run(std::istream& in) {
    ScriptLineReader reader(in);
    std::string line;
    long long number = 0;
    for (;;) {
        const ScriptLineReader::Result got = reader.next(line);
        // Counts every read, including lines without a command and a read that fails, so the
        // number in an error matches the line's place in the script.
        ++number;
        std::string error;
        if (got == ScriptLineReader::Result::End) {
            // The standard input reports its read errors through stdio, not the stream.
            if (&in != &std::cin || !std::ferror(stdin)) return 0;
            error = "cannot read " + Excerpt(sourceName_);
        } else if (got == ScriptLineReader::Result::ReadError) {
            error = "cannot read " + Excerpt(sourceName_);
        } else if (got == ScriptLineReader::Result::TooLong) {
            error = "longer than 64 KiB (starts '" + Excerpt(line) + "')";
        } else {
            runLine(line, error);
        }
        if (!error.empty()) {
            // Flushed before the message is written, so output from earlier commands comes out
            // ahead of the error.
            out_.flush();
            // Commands may quote what they were given: never more than a short, printable excerpt.
            std::fprintf(stderr, "pondrel: script line %lld: %s\n", number, Excerpt(error, 240).c_str());
            std::fflush(stderr);
            return 2;
        }
        // Checked after every line that succeeds: once the game has ended, the rest of the script
        // stays unread and the exit code is 0. A failing line has already returned 2, even if it
        // also ended the game.
        if (ended()) {
            out_ << "{\"ended\": true}\n";
            out_.flush();
            return 0;
        }
        // Flushing after each line lets a program that feeds the script through a pipe read one
        // answer before it sends the next command.
        out_.flush();
    }
}
