// One way to read numbers and lines, for the command line and the scripts.
#include <gtest/gtest.h>

#include <sstream>

#include "host/Parsing.h"

namespace {

TEST(Parsing, DecimalIntegersAreReadOneWayOnly) {
    struct Case {
        const char* text;
        bool ok;
        int64_t value;
    };
    // Both limits are inclusive: 2147483647 is read and 2147483648 is refused. "007" is seven, not
    // octal. The twenty-digit number is too large even for int64_t and must be refused, not
    // wrapped into the range.
    const Case cases[] = {
        {"0", true, 0},           {"-2147483648", true, INT32_MIN}, {"2147483647", true, INT32_MAX},
        {"2147483648", false, 0}, {"-2147483649", false, 0},        {"007", true, 7},
        {"", false, 0},           {"-", false, 0},                  {" 5", false, 0},
        {"5 ", false, 0},         {"+5", false, 0},                 {"0x10", false, 0},
        {"1e3", false, 0},        {"99999999999999999999", false, 0}, {"--5", false, 0},
    };
    for (const Case& c : cases) {
        // Starts at a value no row expects, so a parser that returned true without storing a
        // result would fail even for "0".
        int64_t v = -99;
        EXPECT_EQ(ParseDecimal(c.text, INT32_MIN, INT32_MAX, v), c.ok) << "'" << c.text << "'";
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
}

TEST(Parsing, DecimalRealsHaveNoExponentHexOrInfinity) {
    // A digit on one side of the point is enough, so ".5" and "5." pass while "." alone doesn't.
    // Only acceptance is checked here, not the value read.
    for (const char* good : {"2", "-0.25", ".5", "5.", "1000000"}) {
        double v = 0;
        EXPECT_TRUE(ParseDecimalReal(good, v)) << good;
    }
    for (const char* bad : {"", ".", "-", "0x10", "1e3", "inf", "nan", " 1", "1 ", "1,5", "+1", "1..2"}) {
        double v = 0;
        EXPECT_FALSE(ParseDecimalReal(bad, v)) << "'" << bad << "'";
    }
}

TEST(Parsing, CoordinatesStayWithinTheLimit) {
    std::vector<double> v;
    // The limit itself is allowed, and half a unit beyond it is not. The first number is how many
    // values the text must hold, the second how many of them, from the front, are held to the
    // limit.
    EXPECT_TRUE(ParseCoordinates("-10000 10000", 2, 2, v));
    EXPECT_FALSE(ParseCoordinates("10000.5 0", 2, 2, v));
    EXPECT_FALSE(ParseCoordinates("2147483648 0", 2, 2, v));
    EXPECT_TRUE(ParseCoordinates("0 0 1 1 99999", 5, 4, v));  // the last is seconds, not a coordinate
    // Three values where two are asked for: the extra one is an error, not ignored.
    EXPECT_FALSE(ParseCoordinates("0 0 1", 2, 2, v));
}

TEST(Parsing, TheClockStaysWithinThirtyTwoBits) {
    struct Case {
        const char* rest;
        int64_t now;
        bool ok;
        int64_t when;
        bool relative;
    };
    // The highest time is 4294967295, so "+1" works from one below it and fails from the limit
    // itself. The huge offset would overflow int64_t if it were added to 5 before being checked.
    // Blanks around a number are accepted, but a second number or a second sign is not.
    const Case cases[] = {
        {"4294967295", 0, true, 4294967295LL, false}, {"4294967296", 0, false, 0, false},
        {"+1", 4294967294LL, true, 4294967295LL, true}, {"+1", 4294967295LL, false, 0, true},
        {"+9223372036854775807", 5, false, 0, true},  {"-1", 5, false, 0, false},
        {"+-1", 5, false, 0, true},                   {"+", 5, false, 0, true},
        {"1 2", 5, false, 0, false},                  {"  1700000000 ", 5, true, 1700000000, false},
    };
    for (const Case& c : cases) {
        int64_t when = -1;
        bool relative = false;
        EXPECT_EQ(ParseClockArgument(c.rest, c.now, when, relative), c.ok) << "'" << c.rest << "'";
        // The other outputs are compared only after a success; in the refused rows they are not
        // looked at.
        if (c.ok) {
            EXPECT_EQ(when, c.when) << c.rest;
            EXPECT_EQ(relative, c.relative) << c.rest;
        }
    }
}

TEST(Parsing, ExcerptsAreShortPrintableAndKeepKorean) {
    EXPECT_EQ(Excerpt("tap 1 2"), "tap 1 2");
    // The length is given because the text holds a zero byte; without it the string would end
    // after "a".
    EXPECT_EQ(Excerpt(std::string("a\0b\x1b[", 5)), "a\\x00b\\x1b[");
    EXPECT_EQ(Excerpt("크레용"), "크레용");
    EXPECT_EQ(Excerpt("\xff\xc3"), "\\xff\\xc3");  // not UTF-8
    // The limit counts bytes of the text, and the three dots come on top, 63 characters in all
    // here. A Korean syllable takes three bytes in UTF-8, so a limit of 7 falls back to 6, two
    // whole syllables.
    const std::string cut = Excerpt(std::string(1000, 'y'), 60);
    EXPECT_EQ(cut, std::string(60, 'y') + "...");
    // Never cut inside a syllable.
    EXPECT_EQ(Excerpt("가나다", 7), "가나...");
}

TEST(Parsing, ScriptLinesAreCappedAndEndsAreTold) {
    // The third line is one character over the cap, the smallest that must be reported.
    std::istringstream in("wait 1\r\n\n" + std::string(ScriptLineReader::kMaxScriptLine + 1, 'x') + "\nlast");
    ScriptLineReader reader(in);
    std::string line;
    EXPECT_EQ(reader.next(line), ScriptLineReader::Result::Line);
    // The reader takes off the newline only. The carriage return stays in the line and is dropped
    // later by SplitCommandLine().
    EXPECT_EQ(line, "wait 1\r");
    EXPECT_EQ(reader.next(line), ScriptLineReader::Result::Line);
    EXPECT_EQ(line, "");
    EXPECT_EQ(reader.next(line), ScriptLineReader::Result::TooLong);
    // A line that is too long still hands back its beginning, cut at the cap.
    EXPECT_EQ(line.size(), ScriptLineReader::kMaxScriptLine);

    std::istringstream tail("last");
    ScriptLineReader tailReader(tail);
    // A last line without a newline counts as a line; the end is told by the call after it.
    EXPECT_EQ(tailReader.next(line), ScriptLineReader::Result::Line);
    EXPECT_EQ(line, "last");
    EXPECT_EQ(tailReader.next(line), ScriptLineReader::Result::End);
}

TEST(Parsing, CommandLinesSplitAfterOneSeparator) {
    std::string name, rest;
    EXPECT_FALSE(SplitCommandLine("   # a comment", name, rest));
    EXPECT_FALSE(SplitCommandLine(" \t\r", name, rest));
    // One blank after the name is the separator. The second belongs to the argument, as do the
    // blanks at its end, while the carriage return is removed.
    ASSERT_TRUE(SplitCommandLine("\ttype  two blanks  \r", name, rest));
    EXPECT_EQ(name, "type");
    EXPECT_EQ(rest, " two blanks  ");
}

}  // namespace
