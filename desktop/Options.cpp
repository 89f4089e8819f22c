/*
 * Turns argv into an Options value by looking each argument up in one static table, whose rows
 * carry the name, the help text and the function that checks and stores the value. ParseOptions
 * deals with the syntax (dashes, '=', missing values, repeats) and leaves the meaning of a value
 * to the row. Rules that span several options are checked once all arguments are read. PrintHelp
 * walks the same table, so a new row is parsed and listed without further code.
 */
#include "desktop/Options.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "host/Parsing.h"

namespace {

// `argument` decides how a row is parsed: when it is set, `apply` gets a non-null value, and when
// it is nullptr, `apply` gets nullptr. The row lambdas that dereference the value directly depend
// on this.
struct OptionRow {
    const char* name;      // without the leading dashes
    const char* argument;  // nullptr for a switch
    const char* help;
    // Returns false when the value is unusable.
    std::function<bool(Options&, const char*)> apply;
};

bool parseNumber(const char* s, int64_t min, int64_t max, int64_t& out) {
    return s != nullptr && ParseDecimal(s, min, max, out);
}

// A directory option: "" would quietly mean the root or the default folder.
bool isDirectory(const char* v) { return v != nullptr && *v != '\0'; }

// A setting another module reads through Options::setting(). A value is never
// empty: "" would quietly mean "not set" (a URL) or something nobody meant.
OptionRow settingRow(const char* name, const char* argument, const char* help) {
    // The lambda keeps the `name` and `argument` pointers, not copies of the text, so both must
    // outlive the table; string literals do. A switch arrives with a null value and is stored as
    // "1".
    return {name, argument, help, [name, argument](Options& o, const char* v) {
                if (argument != nullptr && (v == nullptr || *v == '\0')) return false;
                o.settings[name] = v ? v : "1";
                return true;
            }};
}

OptionRow directorySettingRow(const char* name, const char* help) {
    return {name, "DIR", help, [name](Options& o, const char* v) {
                if (!isDirectory(v)) return false;
                o.settings[name] = v;
                return true;
            }};
}

// Built on the first call and never changed, so the address of a row can serve as its identity in
// ParseOptions. In the short lambdas the assignment is also the result: `o.help = true` both
// stores and accepts, and `!(o.script = v).empty()` stores the text and yields true because
// emptiness was ruled out first.
const std::vector<OptionRow>& rows() {
    static const std::vector<OptionRow> table = {
        {"help", nullptr, "show this list and exit", [](Options& o, const char*) { return o.help = true; }},
        {"version", nullptr, "print the version and exit", [](Options& o, const char*) { return o.version = true; }},
        {"headless", nullptr, "run without a window, driven by --script",
         [](Options& o, const char*) { return o.headless = true; }},
        {"script", "FILE|-", "headless commands from FILE, or from standard input as they arrive",
         [](Options& o, const char* v) { return *v != '\0' && !(o.script = v).empty(); }},
        {"data-dir", "DIR", "where the save file lives (default: $XDG_DATA_HOME/pondrel)",
         [](Options& o, const char* v) { return isDirectory(v) && !(o.dataDir = v).empty(); }},
        {"package-dir", "DIR", "where the pictures, sounds and font are (default: share/pondrel beside bin/, else the build's package)",
         [](Options& o, const char* v) { return isDirectory(v) && !(o.packageDir = v).empty(); }},
        {"clock", "EPOCH", "headless: the calendar clock starts at EPOCH seconds, 0 to 4294967295 (default: now)",
         [](Options& o, const char* v) {
             // Parsed into a local first, so the option is assigned only when the number is in
             // range.
             int64_t t = 0;
             if (!parseNumber(v, 0, kMaxClock, t)) return false;
             o.clock = t;
             return true;
         }},
        {"scene", "CLASS", "start at this screen class after loading (development and tests)",
         [](Options& o, const char* v) { return *v != '\0' && !(o.scene = v).empty(); }},
        {"platform", "recording|simulated", "headless platform side (default: recording)",
         [](Options& o, const char* v) {
             // The match is exact and case-sensitive: "Simulated" is refused.
             if (std::strcmp(v, "recording") != 0 && std::strcmp(v, "simulated") != 0) return false;
             o.platform = v;
             return true;
         }},
        {"render-every", "N", "headless: draw every N frames (default: only when pixels are asked for)",
         [](Options& o, const char* v) {
             int64_t n = 0;
             // The upper bound keeps the cast to int below lossless; 0 is accepted too.
             if (!parseNumber(v, 0, 1000000, n)) return false;
             o.renderEvery = static_cast<int>(n);
             return true;
         }},
        {"export-quiz", nullptr, "print the quiz table as TSV and exit",
         [](Options& o, const char*) { return o.exportQuiz = true; }},
        // Settings read by the platform side and the window; one row each.
        directorySettingRow("cloud-dir", "the cloud save folder (default: DATA_DIR/cloud)"),
        directorySettingRow("cache-dir", "where screenshots are written (default: ~/.cache/pondrel; headless DATA_DIR/external)"),
        directorySettingRow("pictures-dir", "where shared screenshots go (default: the XDG Pictures folder; headless DATA_DIR/pictures)"),
        settingRow("video-instant", nullptr, "simulated videos finish at once (watched)"),
        settingRow("video-none", nullptr, "simulated videos answer 10 (no video to show)"),
        settingRow("capture-refused", nullptr, "the screenshot permission is refused"),
        {"cross-id", "N", "the cross-promotion id the platform reports (default -1)",
         [](Options& o, const char* v) {
             int64_t n = 0;
             // The parse only checks that the text fits a 32-bit int. What is stored is the text
             // itself, since settings hold strings, so a reader has to parse it again.
             if (!parseNumber(v, INT32_MIN, INT32_MAX, n)) return false;
             o.settings["cross-id"] = v;
             return true;
         }},
        settingRow("no-banner", nullptr, "never show the banner strip"),
        settingRow("store-url", "URL", "page opened for the store"),
        settingRow("more-url", "URL", "page opened for more games"),
        settingRow("privacy-url", "URL", "page opened for the privacy policy"),
        settingRow("notice-url", "URL", "page opened for the notice"),
        settingRow("cross-url", "URL", "page opened for the cross promotion"),
        settingRow("ime", nullptr, "type Korean through the system input method instead of the built-in one"),
        settingRow("pause-on-focus-loss", nullptr, "treat losing the window focus as going to the background"),
        settingRow("fullscreen", nullptr, "start in fullscreen (F11 toggles)"),
        settingRow("stats", nullptr, "print frame statistics at exit (p50, p99, worst, frames over 16.7 and 33 ms)"),
        settingRow("state-file", "FILE", "window: keep the screen's state in FILE as JSON, rewritten on every change (tests)"),
    };
    return table;
}

}  // namespace

// Reads left to right and stops at the first mistake with one message. Values go into a local
// Options, so a failed parse hands nothing half-filled to the caller.
std::optional<Options> ParseOptions(int argc, char** argv) {
    Options o;
    // An option given twice is a mistake either way: which of the two was meant?
    std::vector<const OptionRow*> given;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        // A single dash is not an option here: "-h" ends up in this branch. A bare "--" passes and
        // is then refused as an unknown option with an empty name.
        if (std::strncmp(arg, "--", 2) != 0) {
            std::fprintf(stderr, "pondrel: unexpected argument '%s' (see --help)\n", Excerpt(arg).c_str());
            return std::nullopt;
        }
        std::string name = arg + 2;
        std::string inlineValue;
        bool hasInline = false;
        // Only the first '=' splits, so a value may contain more of them: "--store-url=a?b=c"
        // gives the name store-url and the value a?b=c.
        if (auto eq = name.find('='); eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name = name.substr(0, eq);
            hasInline = true;
        }
        // Names must match in full; abbreviations such as "--head" are not recognised.
        const OptionRow* row = nullptr;
        for (const auto& r : rows())
            if (name == r.name) row = &r;
        if (!row) {
            std::fprintf(stderr, "pondrel: unknown option '--%s' (see --help)\n", Excerpt(name).c_str());
            return std::nullopt;
        }
        // Compares row addresses, so both spellings count as the same option: "--clock=5 --clock
        // 5" is refused. Switches may not be repeated either.
        if (std::find(given.begin(), given.end(), row) != given.end()) {
            std::fprintf(stderr, "pondrel: option '--%s' is given twice\n", name.c_str());
            return std::nullopt;
        }
        given.push_back(row);
        const char* value = nullptr;
        if (row->argument) {
            if (hasInline) {
                // Points into a string that lives only for this pass of the loop, so `apply` has
                // to copy the text rather than keep the pointer.
                value = inlineValue.c_str();
            } else if (i + 1 < argc) {
                // The next argument is taken as it stands, even when it starts with a dash. That
                // is what lets "--cross-id -1" and "--script -" through; the increment keeps the
                // loop from reading it again as an option.
                value = argv[++i];
            } else {
                std::fprintf(stderr, "pondrel: option '--%s' needs %s\n", name.c_str(), row->argument);
                return std::nullopt;
            }
        } else if (hasInline) {
            // Tests for the '=' rather than for a value, so "--headless=" is refused as well.
            std::fprintf(stderr, "pondrel: option '--%s' takes no value\n", name.c_str());
            return std::nullopt;
        }
        // An empty value gets its own message, because quoting it as a bad value would show only
        // ''.
        if (!row->apply(o, value)) {
            if (value != nullptr && *value == '\0')
                std::fprintf(stderr, "pondrel: option '--%s' needs %s, not an empty value\n", name.c_str(),
                             row->argument);
            else
                std::fprintf(stderr, "pondrel: bad value '%s' for '--%s' (expected %s)\n",
                             Excerpt(value ? value : "").c_str(), name.c_str(), row->argument ? row->argument : "nothing");
            return std::nullopt;
        }
    }
    // Checked after the loop so that the order of --headless and --script does not matter. Options
    // that print something and exit are exempt from this rule and the next, so "--headless --help"
    // still works.
    if (o.headless && o.script.empty() && !o.help && !o.version && !o.exportQuiz) {
        std::fprintf(stderr, "pondrel: --headless needs --script FILE|-\n");
        return std::nullopt;
    }
    if (!o.headless && !o.script.empty() && !o.help && !o.version && !o.exportQuiz) {
        std::fprintf(stderr, "pondrel: --script runs only with --headless (a window takes no script)\n");
        return std::nullopt;
    }
    return o;
}

void PrintHelp() {
    std::printf("Usage: pondrel [options]\n"
                "       pondrel --headless [--data-dir DIR] [--clock EPOCH] [--scene CLASS] --script FILE|-\n\n");
    // Options appear in table order. The left column is padded to 34 characters, and a longer
    // entry pushes its help text to the right instead of being cut.
    for (const auto& r : rows()) {
        std::string left = std::string("--") + r.name + (r.argument ? std::string(" ") + r.argument : "");
        std::printf("  %-34s %s\n", left.c_str(), r.help);
    }
}
