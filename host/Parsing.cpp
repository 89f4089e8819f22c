/*
 * Reads script and command-line text strictly, without the engine. ScriptLineReader delivers
 * bounded lines and SplitCommandLine cuts them into name and rest. The number readers build on
 * each other: ParseCoordinates checks what ParseNumberList read, which splits the words and gives
 * each to ParseDecimalReal. Bad text makes a parser return false; a single-value parser then
 * leaves its result untouched, while a list may be partly filled.
 */
#include "host/Parsing.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Splits on blanks (spaces and tabs only; anything else is part of a word).
std::vector<std::string> words(const std::string& rest) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < rest.size()) {
        while (i < rest.size() && isBlank(rest[i])) ++i;
        const size_t start = i;
        while (i < rest.size() && !isBlank(rest[i])) ++i;
        // Trailing blanks leave an empty span at the end, which must not become a word;
        // ParseClockArgument reads word[0] unchecked.
        if (i > start) out.push_back(rest.substr(start, i - start));
    }
    return out;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the UTF-8 sequence starting at s[i] if it is well formed, else 0.
size_t utf8Length(const std::string& s, size_t i) {
    const auto b = static_cast<unsigned char>(s[i]);
    size_t n = 0;
    uint32_t cp = 0;
    // 0xC0 and 0xC1 could only start overlong forms, so they are not accepted as lead bytes.
    if (b >= 0xC2 && b <= 0xDF) {
        n = 2;
        cp = b & 0x1Fu;
    } else if (b >= 0xE0 && b <= 0xEF) {
        n = 3;
        cp = b & 0x0Fu;
    } else if (b >= 0xF0 && b <= 0xF4) {
        n = 4;
        cp = b & 0x07u;
    } else {
        return 0;
    }
    // Comes before the continuation bytes are read, so a sequence cut off by the end of the text
    // counts as broken.
    if (i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        const auto c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0u) != 0x80u) return 0;
        cp = (cp << 6) | (c & 0x3Fu);
    }
    // E0 80 80 would decode to 0, which needs one byte, and ED A0 80 to the surrogate D800; both
    // are refused.
    const bool overlong = (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000);
    if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

}  // namespace

bool ParseDecimal(const std::string& text, int64_t min, int64_t max, int64_t& out) {
    const size_t digits = !text.empty() && text[0] == '-' ? 1 : 0;
    // Catches the empty text and a lone "-".
    if (text.size() == digits) return false;
    for (size_t i = digits; i < text.size(); ++i) {
        if (!isDigit(text[i])) return false;
    }
    int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value, 10);
    // from_chars reports overflow through `ec`, so a number too long for 64 bits is refused
    // instead of wrapping.
    if (ec != std::errc() || ptr != end || value < min || value > max) return false;
    out = value;
    return true;
}

bool ParseDecimalReal(const std::string& text, double& out) {
    size_t i = !text.empty() && text[0] == '-' ? 1 : 0;
    size_t intDigits = 0, fracDigits = 0;
    while (i < text.size() && isDigit(text[i])) ++i, ++intDigits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) ++i, ++fracDigits;
    }
    // At least one digit is needed on either side of the point, so "." and "-" fail.
    if (i != text.size() || intDigits + fracDigits == 0) return false;
    double value = 0;
    const char* end = text.data() + text.size();
#if defined(__cpp_lib_to_chars)
    const auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return false;
#else
    // libc++ (the browser build's) reads no floating point through from_chars. The
    // text is plain decimal by now, which strtod reads alike in the "C" locale
    // the browser build always runs in.
    char* stop = nullptr;
    value = std::strtod(text.c_str(), &stop);
    // strtod gives infinity for a number too large for a double, so the finite check does the
    // refusing here.
    if (stop != end || !std::isfinite(value)) return false;
#endif
    out = value;
    return true;
}

bool ParseNumberList(const std::string& rest, size_t count, std::vector<double>& out) {
    out.clear();
    const std::vector<std::string> list = words(rest);
    if (list.size() != count) return false;
    for (const std::string& word : list) {
        double v = 0;
        if (!ParseDecimalReal(word, v)) return false;
        out.push_back(v);
    }
    return true;
}

bool ParseCoordinates(const std::string& rest, size_t count, size_t coordinates, std::vector<double>& out) {
    if (!ParseNumberList(rest, count, out)) return false;
    // Numbers after the coordinates have no limit: with count 3 and coordinates 2, "10 20 99999"
    // passes and "10 20000 1" fails.
    for (size_t i = 0; i < coordinates && i < out.size(); ++i) {
        if (std::fabs(out[i]) > kMaxScriptCoordinate) return false;
    }
    return true;
}

bool ParseClockArgument(const std::string& rest, int64_t now, int64_t& out, bool& relative) {
    const std::vector<std::string> list = words(rest);
    if (list.size() != 1) return false;
    const std::string& word = list[0];
    int64_t value = 0;
    relative = word[0] == '+';
    if (!relative) {
        // The sign is tested apart because ParseDecimal would accept "-0" as 0.
        if (word[0] == '-' || !ParseDecimal(word, 0, kMaxClock, value)) return false;
        out = value;
        return true;
    }
    const std::string step = word.substr(1);
    if (step.empty() || step[0] == '-' || !ParseDecimal(step, 0, kMaxClock, value)) return false;
    // Comparing with the difference avoids overflow; `value` is at most kMaxClock, so the
    // difference is not negative. From 4294967290, "+5" still fits and "+6" is refused.
    if (now < 0 || now > kMaxClock - value) return false;
    out = now + value;
    return true;
}

bool SplitCommandLine(const std::string& rawLine, std::string& name, std::string& rest) {
    const size_t length = !rawLine.empty() && rawLine.back() == '\r' ? rawLine.size() - 1 : rawLine.size();
    size_t start = 0;
    while (start < length && isBlank(rawLine[start])) ++start;
    if (start == length || rawLine[start] == '#') return false;
    size_t nameEnd = start;
    while (nameEnd < length && !isBlank(rawLine[nameEnd])) ++nameEnd;
    name = rawLine.substr(start, nameEnd - start);
    // Drops just one separator: "type  a" leaves " a", so a command can receive leading blanks.
    rest = nameEnd < length ? rawLine.substr(nameEnd + 1, length - nameEnd - 1) : std::string();
    return true;
}

std::string Excerpt(const std::string& text, size_t maxBytes) {
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        size_t take = 1;
        std::string piece;
        if (b >= 0x20 && b < 0x7F) {
            piece.assign(1, static_cast<char>(b));
        } else if (b >= 0x80 && (take = utf8Length(text, i)) > 0) {
            piece = text.substr(i, take);
        } else {
            static const char* hex = "0123456789abcdef";
            piece = std::string("\\x") + hex[b >> 4] + hex[b & 15];
            // utf8Length may have set `take` to 0, which would stop the loop from advancing. One
            // byte is escaped and the next is judged afresh.
            take = 1;
        }
        // Pieces go in whole, so neither a character nor an escape is cut in half. The dots come
        // on top of maxBytes.
        if (out.size() + piece.size() > maxBytes) {
            out += "...";
            return out;
        }
        out += piece;
        i += take;
    }
    return out;
}

ScriptLineReader::Result ScriptLineReader::next(std::string& line) {
    line.clear();
    std::streambuf* buf = in_.rdbuf();
    if (buf == nullptr || !in_.good()) return in_.bad() ? Result::ReadError : Result::End;
    for (;;) {
        int c = 0;
        try {
            c = buf->sbumpc();
        } catch (...) {
            // libstdc++'s file buffers report read errors by throwing.
            in_.setstate(std::ios::badbit);
            return Result::ReadError;
        }
        if (c == std::char_traits<char>::eof()) {
            in_.setstate(std::ios::eofbit);
            // A last line without '\n' is still delivered; the next call finds eofbit set and
            // returns End.
            return line.empty() ? Result::End : Result::Line;
        }
        if (c == '\n') return Result::Line;
        // Tested after the newline check, so a line of exactly kMaxScriptLine bytes fits. On
        // TooLong the rest of the line stays in the stream, and another call would start in its
        // middle.
        if (line.size() == kMaxScriptLine) return Result::TooLong;
        line.push_back(static_cast<char>(c));
    }
}

// "/a//" becomes "/a/" and "/" stays, but an empty path turns into "/", so callers have to rule
// that out first.
std::string WithTrailingSlash(std::string dir) {
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    if (dir != "/") dir += '/';
    return dir;
}
