/*
 * Hooks drawing, typing and sound into scripted headless runs by registering commands and dump
 * sections with a ScriptDriver. RegisterDriverDrawing first makes the headless screen's renderer
 * active, installs the draw handler and picks the keyboard mode, then adds the commands. `type`
 * and `keys` check their request before anything is queued, then pass a closure to inputFrame,
 * which queues it as Director input and steps one frame, so the typing is done when the command
 * returns. A command handler returns an empty string on success and a message otherwise.
 */
#include "host/DriverDrawing.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/audio/Audio.h"
#include "engine/audio/null/NullAudio.h"
#include "engine/director/Director.h"
#include "engine/ime/Keyboard.h"
#include "engine/render/Renderer.h"
#include "engine/render/sdl/HeadlessScreen.h"
#include "engine/scene/Sprite.h"
#include "host/Options.h"
#include "host/ScriptDriver.h"

namespace {

using nlohmann::json;

// Runs `event` as the input of one whole frame, then the end of an editing it asked for.
void inputFrame(ScriptDriver& driver, std::function<void()> event) {
    engine::Director::get().queueInput([event = std::move(event)] {
        event();
        // Has to follow the event in the same closure: an end of editing that the event asks for
        // is then finished within this frame's input, before the next command runs.
        engine::ime::Keyboard::get().finishPendingEnd();
    });
    driver.stepFrames(1);
}

// Null when the active audio is of another kind. Both callers check for that: `music` then reports
// null and `sounds` an empty array.
engine::audio::null::NullAudio* recordingAudio() {
    return dynamic_cast<engine::audio::null::NullAudio*>(&engine::audio::get());
}

// Cuts blanks and tabs at both ends and keeps inner ones, so "  a b.png " gives "a b.png". Text of
// blanks alone returns early, since substr would throw on an npos start.
std::string trimmed(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return {};
    const size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

// One step of a `keys` script.
struct KeyStep {
    enum Kind { Letter, Enter, Backspace, Space, Escape } kind;
    char letter = 0;
};

// Appends one step for each key: "a <bs>" gives Letter 'a', then Backspace. '<' opens a name in
// every case, so it cannot be typed as a letter. On false, `error` is set and `out` may hold the
// steps before the bad one. Blank input returns true with no steps, which the caller has to catch.
bool parseKeys(const std::string& rest, std::vector<KeyStep>& out, std::string& error) {
    static const std::pair<const char*, KeyStep::Kind> kNamed[] = {
        {"<enter>", KeyStep::Enter}, {"<bs>", KeyStep::Backspace}, {"<space>", KeyStep::Space}, {"<esc>", KeyStep::Escape}};
    for (size_t i = 0; i < rest.size();) {
        const char c = rest[i];
        if (c == ' ' || c == '\t') {  // blanks only separate; <space> types one
            ++i;
            continue;
        }
        if (c == '<') {
            bool found = false;
            for (const auto& [name, kind] : kNamed) {
                const std::string n(name);
                // compare() clamps at the end of the text, so a cut-off name such as "<ent" is
                // merely unequal. Names match in exact case.
                if (rest.compare(i, n.size(), n) == 0) {
                    out.push_back({kind, 0});
                    i += n.size();
                    found = true;
                    break;
                }
            }
            if (!found) {
                error = "keys: unknown key name at '" + rest.substr(i) + "' (<enter>, <bs>, <space>, <esc>)";
                return false;
            }
            continue;
        }
        // Seen as unsigned, the bytes of a UTF-8 sequence are 0x80 or more, so non-ASCII text is
        // refused here instead of being sent to the keyboard byte by byte.
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) {
            error = "keys: only two-set letters, ASCII keys and <enter>, <bs>, <space>, <esc>";
            return false;
        }
        out.push_back({KeyStep::Letter, c});
        ++i;
    }
    return true;
}

}  // namespace

// Reads left to right and consumes both characters of an escape, so two backslashes and an n give
// one backslash and an n, not a newline. A lone backslash at the end is kept.
std::string UnescapeTypedText(const std::string& rest) {
    std::string out;
    for (size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] != '\\' || i + 1 == rest.size()) {
            out += rest[i];
            continue;
        }
        const char n = rest[i + 1];
        switch (n) {
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            case '\\': out += '\\'; break;
            default: out += '\\'; out += n; break;
        }
        ++i;
    }
    return out;
}

void RegisterMusicSection(ScriptDriver& driver, std::function<std::string()> wanted) {
    // `wanted` is stored with the section and called for each dump, so whatever it captures has to
    // live as long as the section.
    driver.registerDumpSection("music", [wanted = std::move(wanted)] {
        const std::string path = wanted();
        return path.empty() ? json(nullptr) : json(engine::PackageName(path));
    });
}

void RegisterDriverDrawing(ScriptDriver& driver, const Options& options) {
    // The `type` and `keys` handlers keep this pointer after the function returns, so the driver
    // must not move or die while they can run.
    ScriptDriver* d = &driver;
    engine::render::sdl::HeadlessScreen& screen = engine::render::sdl::HeadlessScreen::get();
    engine::render::setActive(&screen.renderer());
    // Headless frames draw only when something asks for pixels, or every N frames.
    const long long every = options.renderEvery;
    // Shared ownership lets the count outlive this function, and copies of the handler advance the
    // same one.
    auto counter = std::make_shared<long long>(0);
    engine::Director::get().setDrawHandler([every, counter](bool requested) {
        ++*counter;
        // With N = 3, calls 3, 6 and 9 draw; a requested draw in between does not restart the
        // count. Testing `every > 0` first also keeps 0 out of the modulo.
        if (requested || (every > 0 && *counter % every == 0)) engine::render::sdl::HeadlessScreen::get().draw();
    });
    // Only the presence of the setting counts, whatever its value.
    engine::ime::Keyboard::get().setMode(options.flag("ime") ? engine::ime::Keyboard::Mode::System
                                                             : engine::ime::Keyboard::Mode::TwoSet);

    driver.registerCommand("shot", [](const std::string& rest) -> std::string {
        const std::string path = trimmed(rest);
        if (path.empty()) return "usage: shot PATH";
        engine::render::sdl::HeadlessScreen& s = engine::render::sdl::HeadlessScreen::get();
        // Most frames may have passed without drawing, so the picture has to be made now, before
        // it is saved.
        s.draw();
        if (!s.savePNG(path)) return "shot: cannot write " + path;
        return {};
    });
    driver.registerCommand("type", [d](const std::string& rest) -> std::string {
        // Refused before any frame is stepped, so a failed command leaves the game's time where it
        // was.
        if (!engine::ime::Keyboard::get().isEditing()) return "type: no edit box is editing";
        const std::string text = UnescapeTypedText(rest);
        // Text and return key share one frame. `rest` is not trimmed, so blanks at its ends are
        // typed too.
        inputFrame(*d, [text] {
            engine::ime::Keyboard& keyboard = engine::ime::Keyboard::get();
            keyboard.text(text);
            keyboard.returnKey();
        });
        return {};
    });
    driver.registerCommand("keys", [d](const std::string& rest) -> std::string {
        std::vector<KeyStep> steps;
        std::string error;
        // The whole line is parsed before anything is queued, so a bad name at its end means that
        // none of its keys are typed.
        if (!parseKeys(rest, steps, error)) return error;
        if (steps.empty()) return "usage: keys LETTERS";
        if (!engine::ime::Keyboard::get().isEditing()) return "keys: no edit box is editing";
        // All steps run in order within one frame. No return key is added, unlike `type`; the
        // script has to write <enter>.
        inputFrame(*d, [steps] {
            engine::ime::Keyboard& keyboard = engine::ime::Keyboard::get();
            for (const KeyStep& s : steps) {
                switch (s.kind) {
                    case KeyStep::Letter: keyboard.key(s.letter); break;
                    case KeyStep::Space: keyboard.key(' '); break;
                    case KeyStep::Backspace: keyboard.backspace(); break;
                    case KeyStep::Enter: keyboard.returnKey(); break;
                    // Escape ends the editing; its release never reaches the screen.
                    case KeyStep::Escape: keyboard.escape(); break;
                }
            }
        });
        return {};
    });

    // Whether `type` and `keys` can act now, so a driver playing through a pipe can tell.
    driver.registerDumpSection("editing", [] { return json(engine::ime::Keyboard::get().isEditing()); });
    RegisterMusicSection(driver, [] {
        // Looked up at each dump instead of once at registration, so the section follows the audio
        // that is active then.
        engine::audio::null::NullAudio* audio = recordingAudio();
        return audio ? audio->music() : std::string();
    });
    driver.registerDumpSection("sounds", [] {
        json out = json::array();
        if (engine::audio::null::NullAudio* audio = recordingAudio())
            for (const std::string& p : audio->takePlayedEffects()) out.push_back(engine::PackageName(p));
        return out;
    });
}
