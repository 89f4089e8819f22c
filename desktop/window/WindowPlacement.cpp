/*
 * Turns a window's position, size and fullscreen flag into short key=value text and back, and
 * keeps that text in one small file. Saving formats the placement and writes it atomically;
 * loading reads a bounded prefix and hands it to the parser. The loader returns nothing when the
 * file can't be read or the text fails the checks, so the caller needs a default of its own.
 */
#include "desktop/window/WindowPlacement.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/files/FileSystem.h"

namespace {

constexpr const char* kFileName = "window";
constexpr int kMaxSide = 16384;
// A hand-edited or damaged file is never read whole.
constexpr size_t kReadLimit = 4096;

// The whole text must be a number: "800px" stops strtol at 'p' and is refused. A number too big
// for long comes back clamped, so the range check refuses it too. On failure, out keeps its old
// value.
bool parseInt(const std::string& text, int low, int high, int& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (*end != '\0' || v < low || v > high) return false;
    out = static_cast<int>(v);
    return true;
}

}  // namespace

std::string FormatWindowPlacement(const WindowPlacement& p) {
    std::ostringstream out;
    out << "x=" << p.x << "\ny=" << p.y << "\nwidth=" << p.width << "\nheight=" << p.height
        << "\nfullscreen=" << (p.fullscreen ? 1 : 0) << "\n";
    return out.str();
}

// Unknown keys and lines without '=' are skipped. When a key repeats, the last line decides, so
// "width=900" followed by "width=abc" rejects the placement.
std::optional<WindowPlacement> ParseWindowPlacement(const std::string& text) {
    WindowPlacement p;
    bool x = false, y = false, w = false, h = false;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        const auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
        if (key == "x")
            x = parseInt(value, -kMaxSide, kMaxSide, p.x);
        else if (key == "y")
            y = parseInt(value, -kMaxSide, kMaxSide, p.y);
        else if (key == "width")
            w = parseInt(value, kMinWindowWidth, kMaxSide, p.width);
        else if (key == "height")
            h = parseInt(value, kMinWindowHeight, kMaxSide, p.height);
        else if (key == "fullscreen")
            p.fullscreen = value == "1";
    }
    // Fullscreen is optional, but one missing or out-of-range number discards everything.
    if (!(x && y && w && h)) return std::nullopt;
    return p;
}

std::optional<WindowPlacement> LoadWindowPlacement(const std::string& dir) {
    // The name is appended directly, so dir must end with a separator.
    const engine::files::ReadResult r = engine::files::fileSystem().readPrefix(dir + kFileName, kReadLimit);
    if (r.status != engine::files::ReadResult::Status::Read) return std::nullopt;
    const std::optional<WindowPlacement> p = ParseWindowPlacement(std::string(r.bytes.begin(), r.bytes.end()));
    if (!p) engine::logLine(engine::LogLevel::Info, "window", "%s%s is not a window placement; using the default", dir.c_str(), kFileName);
    return p;
}

bool SaveWindowPlacement(const std::string& dir, const WindowPlacement& placement) {
    std::error_code ec;
    // An error here is not checked, because the write below then fails and logs its reason.
    std::filesystem::create_directories(dir, ec);
    const std::string text = FormatWindowPlacement(placement);
    std::string error;
    if (engine::files::fileSystem().writeAtomically(dir + kFileName, text.data(), text.size(), error)) return true;
    engine::logLine(engine::LogLevel::Warn, "window", "cannot keep the window's place in %s%s: %s", dir.c_str(), kFileName,
                    error.c_str());
    return false;
}
