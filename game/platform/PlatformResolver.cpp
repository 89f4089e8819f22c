/*
 * Holds the process-wide resolver pointer, the table-driven resolver and the conversions between
 * UTF-8 and UTF-16. A TableResolver call looks up its function by class, name and signature,
 * checks that the stored function has the wanted shape, records the call and then runs it. A
 * failed lookup is logged and reported as false, with the output argument left untouched. The
 * conversions go through whole code points and replace malformed input with U+FFFD instead of
 * failing.
 */
#include "engine/base/Utf8.h"
#include "game/platform/PlatformResolver.h"

#include <cstdint>

#include "engine/base/Log.h"

namespace {

// A function-local static is initialised on first use, so a resolver can be installed even during
// the start-up of other static objects.
PlatformResolver*& installed() {
    static PlatformResolver* resolver = nullptr;
    return resolver;
}

constexpr char32_t kReplacement = 0xFFFD;

using engine::appendUtf8;

void appendUtf16(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out += static_cast<char16_t>(c);
    } else {
        // U+1F600 leaves 0xF600 here; its top ten bits, 0x3D, give 0xD83D and its low ten bits,
        // 0x200, give 0xDE00.
        c -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (c >> 10));
        out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    }
}

// Decodes one code point at s[i], advancing i; malformed or overlong sequences,
// surrogates and values past U+10FFFF give U+FFFD and skip one byte.
char32_t decodeUtf8(std::string_view s, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
    const uint8_t b0 = byte(i);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int length = 0;
    char32_t c = 0;
    // The smallest value that needs this length. Bytes C0 80 decode to 0, below 0x80, and are
    // refused as overlong.
    char32_t minimum = 0;
    if ((b0 & 0xE0) == 0xC0) {
        length = 2, c = b0 & 0x1F, minimum = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        length = 3, c = b0 & 0x0F, minimum = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        length = 4, c = b0 & 0x07, minimum = 0x10000;
    } else {
        ++i;
        return kReplacement;
    }
    // Checked before any continuation byte is read, so a sequence cut off by the end of the text
    // never reads past it.
    if (i + static_cast<size_t>(length) > s.size()) {
        ++i;
        return kReplacement;
    }
    for (int k = 1; k < length; ++k) {
        const uint8_t b = byte(i + static_cast<size_t>(k));
        if ((b & 0xC0) != 0x80) {
            // Only the lead byte is skipped, so the byte that broke the sequence is decoded on its
            // own: E2 41 gives U+FFFD and then 'A'.
            ++i;
            return kReplacement;
        }
        c = (c << 6) | (b & 0x3F);
    }
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++i;
        return kReplacement;
    }
    i += static_cast<size_t>(length);
    return c;
}

std::string intArgs(int a) { return std::to_string(a); }

}  // namespace

void SetPlatformResolver(PlatformResolver* resolver) { installed() = resolver; }

PlatformResolver* GetPlatformResolver() { return installed(); }

void LogPlatformMiss(const PlatformMethod& method, const char* why) {
    engine::logLine(engine::LogLevel::Warn, "platform", "%s.%s %s not called: %s", method.cls, method.name,
                    method.sig, why);
}

// --- TableResolver ---------------------------------------------------------------

void TableResolver::add(const std::string& cls, const std::string& name, const std::string& sig, Function fn) {
    // Adding the same class, name and signature again replaces the earlier function.
    table_[{cls, name, sig}] = std::move(fn);
}

template <class F>
const F* TableResolver::find(const PlatformMethod& method) const {
    auto it = table_.find({method.cls, method.name, method.sig});
    if (it == table_.end()) {
        LogPlatformMiss(method, "no such method");
        return nullptr;
    }
    // get_if gives null when the row holds another function type; the second test catches an empty
    // std::function, which would throw when called.
    const F* fn = std::get_if<F>(&it->second);
    if (!fn || !*fn) {
        LogPlatformMiss(method, "called with another shape than its signature");
        return nullptr;
    }
    return fn;
}

void TableResolver::record(const PlatformMethod& method, const std::string& args) {
    // Callers record before running the function, so a call it makes in turn is logged after its
    // own. Without a log nothing is kept.
    if (log_) log_->push_back(std::string(method.name) + "(" + args + ")");
}

bool TableResolver::callVoid(const PlatformMethod& method) {
    const VoidFn* fn = find<VoidFn>(method);
    if (!fn) return false;
    record(method, "");
    (*fn)();
    return true;
}

bool TableResolver::callVoidInt(const PlatformMethod& method, int a) {
    const VoidIntFn* fn = find<VoidIntFn>(method);
    if (!fn) return false;
    record(method, intArgs(a));
    (*fn)(a);
    return true;
}

bool TableResolver::callVoidString(const PlatformMethod& method, const std::string& utf8) {
    const VoidStringFn* fn = find<VoidStringFn>(method);
    if (!fn) return false;
    record(method, utf8);
    (*fn)(utf8);
    return true;
}

bool TableResolver::callInt(const PlatformMethod& method, int& out) {
    const IntFn* fn = find<IntFn>(method);
    if (!fn) return false;
    record(method, "");
    out = (*fn)();
    return true;
}

bool TableResolver::callBool(const PlatformMethod& method, bool& out) {
    const BoolFn* fn = find<BoolFn>(method);
    if (!fn) return false;
    record(method, "");
    out = (*fn)();
    return true;
}

bool TableResolver::callString(const PlatformMethod& method, std::string& utf8Out) {
    const StringFn* fn = find<StringFn>(method);
    if (!fn) return false;
    record(method, "");
    utf8Out = (*fn)();
    return true;
}

// --- Strings ---------------------------------------------------------------------

std::u16string Utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    // Enough for any input: no sequence yields more UTF-16 units than it has bytes.
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) appendUtf16(out, decodeUtf8(utf8, i));
    return out;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
    std::string out;
    // Three bytes per unit is the upper limit, since a surrogate pair takes four bytes for its two
    // units.
    out.reserve(utf16.size() * 3);
    for (size_t i = 0; i < utf16.size(); ++i) {
        const char16_t u = utf16[i];
        char32_t c = u;
        if (u >= 0xD800 && u <= 0xDBFF) {
            if (i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
                // The reverse of appendUtf16: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
                // The extra step of i keeps the low half from being read again as a lone
                // surrogate.
                c = 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
                ++i;
            } else {
                c = kReplacement;
            }
        } else if (u >= 0xDC00 && u <= 0xDFFF) {
            // A low half reached here has no high half before it, as paired ones are consumed
            // above.
            c = kReplacement;
        }
        appendUtf8(out, c);
    }
    return out;
}
