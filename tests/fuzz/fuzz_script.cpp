// Fuzzes the script parser: the line reader, the command split and every
// command's argument grammar, on any bytes. A number that is accepted lies in its
// range and reads back the same; coordinates stay within the limit; the clock in
// 32 bits; excerpts are short, printable UTF-8; no line is longer than the cap and
// the lines read are exactly the input's. The same bytes, one argument a line, are
// also a command line: whatever it parses to stays within every option's range.
#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "desktop/Options.h"
#include "host/Parsing.h"
#include "tests/fuzz/FuzzCommon.h"

namespace {

bool isPrintableUtf8(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x20 || b == 0x7F) return false;
        size_t n = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 ? 2 : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (size_t k = 1; k < n; ++k) {
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        }
        i += n;
    }
    return true;
}

void checkNumbers(const std::string& rest) {
    std::istringstream words(rest);
    std::string word;
    while (words >> word) {
        int64_t v = 0;
        if (ParseDecimal(word, INT32_MIN, INT32_MAX, v)) {
            REQUIRE(v >= INT32_MIN && v <= INT32_MAX);
            int64_t again = 0;
            REQUIRE(ParseDecimal(std::to_string(v), INT32_MIN, INT32_MAX, again) && again == v);
            REQUIRE(word.find_first_not_of("-0123456789") == std::string::npos);
        }
        double d = 0;
        if (ParseDecimalReal(word, d)) {
            REQUIRE(std::isfinite(d));
            REQUIRE(word.find_first_not_of("-.0123456789") == std::string::npos);
        }
    }
}

void checkCommand(const std::string& name, const std::string& rest) {
    std::vector<double> v;
    if (name == "tap" || name == "press" || name == "move" || name == "release") {
        if (ParseCoordinates(rest, 2, 2, v)) {
            REQUIRE(v.size() == 2);
            for (double c : v) REQUIRE(std::isfinite(c) && std::fabs(c) <= kMaxScriptCoordinate);
            // The hit test truncates toward zero; within the limit that is defined.
            REQUIRE(std::fabs(static_cast<double>(static_cast<int>(v[0]))) <= kMaxScriptCoordinate);
        }
    } else if (name == "drag") {
        if (ParseCoordinates(rest, 5, 4, v)) {
            REQUIRE(v.size() == 5);
            for (size_t i = 0; i < 4; ++i) REQUIRE(std::fabs(v[i]) <= kMaxScriptCoordinate);
        }
    } else if (name == "clock") {
        for (int64_t now : {int64_t{0}, int64_t{1700000000}, kMaxClock}) {
            int64_t when = -1;
            bool relative = false;
            if (ParseClockArgument(rest, now, when, relative)) {
                REQUIRE(when >= 0 && when <= kMaxClock);
                if (relative) REQUIRE(when >= now);
            }
        }
    } else if (name == "wait" || name == "send") {
        ParseNumberList(rest, 1, v);
    }
    checkNumbers(rest);
}

// A refused command line prints its one line to standard error; here that would
// be millions of lines, so it goes nowhere while the parser runs.
std::optional<Options> parseQuietly(std::vector<char*>& argv) {
    static const int devnull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    std::fflush(stderr);
    const int saved = ::dup(STDERR_FILENO);
    ::dup2(devnull, STDERR_FILENO);
    std::optional<Options> o = ParseOptions(static_cast<int>(argv.size()), argv.data());
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    return o;
}

void checkCommandLine(const std::string& input) {
    std::vector<std::string> args = {"pondrel"};
    std::istringstream in(input);
    std::string arg;
    while (args.size() < 12 && std::getline(in, arg)) args.push_back(arg);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    const std::optional<Options> o = parseQuietly(argv);
    if (!o) return;
    if (o->clock) REQUIRE(*o->clock >= 0 && *o->clock <= kMaxClock);
    REQUIRE(o->renderEvery >= 0 && o->renderEvery <= 1000000);
    if (!o->help && !o->exportQuiz) REQUIRE(o->headless == !o->script.empty());
    for (const char* dir : {"cloud-dir", "cache-dir", "pictures-dir"}) {
        if (o->settings.count(dir)) REQUIRE(!o->settings.at(dir).empty());
    }
    if (o->settings.count("cross-id")) {
        int64_t id = 0;
        REQUIRE(ParseDecimal(o->settings.at("cross-id"), INT32_MIN, INT32_MAX, id));
    }
    REQUIRE(o->platform == "recording" || o->platform == "simulated");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    checkCommandLine(input);
    std::istringstream in(input);
    ScriptLineReader reader(in);
    std::string line, joined;
    for (;;) {
        const ScriptLineReader::Result got = reader.next(line);
        if (got == ScriptLineReader::Result::End) {
            // Without a cut, the lines are the input (one final '\n' is not a line).
            REQUIRE(joined == input || joined + "\n" == input);
            break;
        }
        REQUIRE(got != ScriptLineReader::Result::ReadError);
        REQUIRE(line.size() <= ScriptLineReader::kMaxScriptLine);
        if (got == ScriptLineReader::Result::TooLong) break;
        joined += line + "\n";
        if (joined.size() > input.size()) joined.pop_back();

        const std::string excerpt = Excerpt(line);
        REQUIRE(excerpt.size() <= 63);
        REQUIRE(isPrintableUtf8(excerpt));
        std::string name, rest;
        if (SplitCommandLine(line, name, rest)) {
            REQUIRE(!name.empty() && name.find_first_of(" \t") == std::string::npos);
            checkCommand(name, rest);
        }
    }
    return 0;
}
