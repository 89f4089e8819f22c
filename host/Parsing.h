#pragma once
// How the command line and the headless scripts read what they are given: one
// way to read a number everywhere (plain decimal, nothing before or after it),
// script lines of a bounded length, and short printable excerpts of bad input.
// Nothing here touches the engine, so the script fuzzer links it alone.
#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>
#include <vector>

// Decimal integers: an optional '-', then digits. No blanks, '+', hexadecimal or
// octal prefixes, and the value must lie in [min, max].
bool ParseDecimal(const std::string& text, int64_t min, int64_t max, int64_t& out);
// Decimal numbers with an optional fraction ("2", "-0.25", ".5"); no exponents,
// no hexadecimal, no infinities.
bool ParseDecimalReal(const std::string& text, double& out);

// Blank-separated decimal numbers; false unless there are exactly `count`.
bool ParseNumberList(const std::string& rest, size_t count, std::vector<double>& out);

// Script coordinates are design space and what lies near it: |x|, |y| <= this.
inline constexpr double kMaxScriptCoordinate = 10000;
// `count` numbers whose first `coordinates` are coordinates within the limit.
bool ParseCoordinates(const std::string& rest, size_t count, size_t coordinates, std::vector<double>& out);

// The calendar clock lies in 0 .. 2^32 - 1.
inline constexpr int64_t kMaxClock = 4294967295LL;
// "T" sets the clock to T, "+N" moves it from `now` by N; false when the word is
// not one of those or the result leaves the clock's range. `relative` tells which.
bool ParseClockArgument(const std::string& rest, int64_t now, int64_t& out, bool& relative);

// One command a line: its name and the rest after one separator, verbatim. False
// for a blank or comment line. A trailing '\r' is dropped.
bool SplitCommandLine(const std::string& line, std::string& name, std::string& rest);

// At most this many bytes of `text`, with control bytes and broken UTF-8 shown as
// \xNN escapes and "..." when cut, for error messages.
std::string Excerpt(const std::string& text, size_t maxBytes = 60);

// A directory path with exactly one trailing '/'.
std::string WithTrailingSlash(std::string dir);

// Reads script lines of at most kMaxScriptLine bytes.
class ScriptLineReader {
public:
    static constexpr size_t kMaxScriptLine = 64 * 1024;
    enum class Result { Line, End, TooLong, ReadError };

    explicit ScriptLineReader(std::istream& in) : in_(in) {}
    // The next line without its '\n'. A line that does not fit is not read further.
    Result next(std::string& line);

private:
    std::istream& in_;
};
