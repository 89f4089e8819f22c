// The driver's built-in commands and dump sections.
#include <climits>
#include <cmath>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/base/Clock.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "game/core/CZuLayer.h"
#include "game/core/Navigation.h"
#include "game/ui/ToastQueue.h"
#include "host/Parsing.h"
#include "host/RecordDump.h"
#include "host/SceneDump.h"
#include "host/ScriptDriver.h"

namespace {

using nlohmann::json;

// Queues one input event and runs the frame that delivers it.
void inputFrame(ScriptDriver& driver, std::function<void()> event) {
    // The event only runs inside the frame stepped next, so its effects are in place when this
    // returns. Callers capture their points by value for that reason.
    engine::Director::get().queueInput(std::move(event));
    driver.stepFrames(1);
}

engine::EventDispatcher& events() { return engine::Director::get().events(); }

// The touch commands share this id, so a press, its moves and its release on separate script lines
// belong to one touch.
constexpr int kScriptTouchId = 1;

// --- Commands: each gets the rest of its line and returns "" or what is wrong ----------

std::string waitCommand(ScriptDriver& d, const std::string& rest) {
    std::vector<double> v;
    if (!ParseNumberList(rest, 1, v) || v[0] < 0 || v[0] > 1e6) return "usage: wait SECONDS";
    // Seconds become frames at 60 a second, rounded to the nearest: 0.5 runs 30 frames, and 0.005
    // rounds to none.
    d.stepFrames(std::llround(v[0] * 60.0));
    return {};
}

std::string tapCommand(ScriptDriver& d, const std::string& rest) {
    std::vector<double> v;
    if (!ParseCoordinates(rest, 2, 2, v)) return "usage: tap X Y (|X|, |Y| <= 10000)";
    const engine::Vec2 p(static_cast<float>(v[0]), static_cast<float>(v[1]));
    inputFrame(d, [p] { events().touchBegan(kScriptTouchId, p); });
    // The release gets a second frame, so the game sees the finger down for one. The first frame
    // may end the run, and then no more input is sent.
    if (!d.ended()) inputFrame(d, [p] { events().touchEnded(kScriptTouchId, p); });
    return {};
}

// press, move and release: one touch event at a point, in a frame of its own.
std::string touchEvent(ScriptDriver& d, const std::string& rest, const char* usage,
                       void (engine::EventDispatcher::*fn)(int, engine::Vec2)) {
    std::vector<double> v;
    if (!ParseCoordinates(rest, 2, 2, v)) return usage;
    const engine::Vec2 p(static_cast<float>(v[0]), static_cast<float>(v[1]));
    // The member pointer picks which of the three touch events is sent; the rest of the work is
    // the same for each.
    inputFrame(d, [p, fn] { (events().*fn)(kScriptTouchId, p); });
    return {};
}

std::string pressCommand(ScriptDriver& d, const std::string& rest) {
    return touchEvent(d, rest, "usage: press X Y (|X|, |Y| <= 10000)", &engine::EventDispatcher::touchBegan);
}

std::string moveCommand(ScriptDriver& d, const std::string& rest) {
    return touchEvent(d, rest, "usage: move X Y (|X|, |Y| <= 10000)", &engine::EventDispatcher::touchMoved);
}

std::string releaseCommand(ScriptDriver& d, const std::string& rest) {
    return touchEvent(d, rest, "usage: release X Y (|X|, |Y| <= 10000)", &engine::EventDispatcher::touchEnded);
}

std::string dragCommand(ScriptDriver& d, const std::string& rest) {
    std::vector<double> v;
    // Five numbers are expected, of which the first four are coordinates; the fifth is the
    // duration and has its own range here.
    if (!ParseCoordinates(rest, 5, 4, v) || v[4] < 0 || v[4] > 1e4)
        return "usage: drag X1 Y1 X2 Y2 SECONDS (|X|, |Y| <= 10000)";
    const engine::Vec2 a(static_cast<float>(v[0]), static_cast<float>(v[1]));
    const engine::Vec2 b(static_cast<float>(v[2]), static_cast<float>(v[3]));
    // At least one step, so a drag of 0 seconds still moves once to its end and the division below
    // never has a zero divisor. Half a second gives 30 moves.
    const long long steps = std::max(1LL, std::llround(v[4] * 60.0));
    inputFrame(d, [a] { events().touchBegan(kScriptTouchId, a); });
    for (long long i = 1; i <= steps && !d.ended(); ++i) {
        // Counting from 1 skips the start point, which the press already sent, and makes t reach 1
        // on the last step, so the finger is at the end point before it is released.
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        const engine::Vec2 p = a + (b - a) * t;
        inputFrame(d, [p] { events().touchMoved(kScriptTouchId, p); });
    }
    if (!d.ended()) inputFrame(d, [b] { events().touchEnded(kScriptTouchId, b); });
    return {};
}

std::string backCommand(ScriptDriver& d, const std::string& rest) {
    if (rest.find_first_not_of(" \t") != std::string::npos) return "usage: back";
    // Press and release share one event, so the whole key stroke is delivered in a single frame.
    inputFrame(d, [] {
        events().keyPressed(engine::KeyCode::Back);
        events().keyReleased(engine::KeyCode::Back);
    });
    return {};
}

std::string sendCommand(ScriptDriver& d, const std::string& rest) {
    std::string word, extra;
    std::istringstream in(rest);
    int64_t value = 0;
    // A second word makes the line wrong, so "send 5 6" is refused instead of sending 5.
    if (!(in >> word) || (in >> extra) || !ParseDecimal(word, INT32_MIN, INT32_MAX, value))
        return "usage: send INTEGER (32-bit, decimal)";
    const int sent = static_cast<int>(value);
    // This goes through the queue for platform results, not the one for input, and the frame
    // stepped next gives it a chance to arrive before the following command.
    engine::Director::get().queuePlatformResult([sent] { DeliverIntValue(sent); });
    d.stepFrames(1);
    return {};
}

std::string clockCommand(ScriptDriver&, const std::string& rest) {
    engine::CalendarClock& clock = engine::CalendarClock::get();
    const int64_t now = clock.nowSeconds();
    int64_t when = 0;
    bool relative = false;
    if (!ParseClockArgument(rest, now, when, relative))
        return "usage: clock EPOCH | clock +SECONDS (the clock stays within 0 .. 4294967295)";
    // A step keeps the clock's place within its second; a new time starts one.
    if (relative)
        clock.advanceBy(when - now);
    else
        clock.set(when);
    return {};
}

std::string dumpCommand(ScriptDriver& d, const std::string& rest) {
    if (rest.find_first_not_of(" \t") != std::string::npos) return "usage: dump";
    // Printed by the caller's stream; one object on one line.
    d.out() << d.dump().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    // Flushed at once, so a program reading the output through a pipe can act on the dump while
    // the driver is still running.
    d.out().flush();
    return {};
}

// Plain function pointers keep the table constexpr; the driver is bound to them only at
// registration.
struct CoreCommand {
    const char* name;
    std::string (*run)(ScriptDriver&, const std::string&);
};
constexpr CoreCommand kCoreCommands[] = {
    {"wait", waitCommand},       {"tap", tapCommand},   {"press", pressCommand}, {"move", moveCommand},
    {"release", releaseCommand}, {"drag", dragCommand}, {"back", backCommand},   {"send", sendCommand},
    {"clock", clockCommand},     {"dump", dumpCommand},
};

// --- Dump sections, in the order a dump lists them -----------------------------------

// What the screen in front says of itself, or `none` while there is none.
json ofScreen(json (*read)(const CZuLayer&), json none) {
    CZuLayer* layer = ScreenLayer();
    // The reader is called only when there is a layer, so the section readers can take a reference
    // and skip the null check.
    return layer ? read(*layer) : none;
}

json sceneSection() {
    return ofScreen([](const CZuLayer& l) { return json(l.className()); }, nullptr);
}
json transitionSection() { return json(engine::Director::get().isInTransition()); }
json stateSection() {
    return ofScreen([](const CZuLayer& l) { return json(l.state); }, nullptr);
}
json nextSection() {
    return ofScreen([](const CZuLayer& l) { return json(l.next); }, nullptr);
}
// The fallback keeps the section's type: with no screen this is an empty array and members an
// empty object, where scene, state and next become null.
json popupsSection() { return ofScreen(PopupsToJson, json::array()); }
json membersSection() { return ofScreen(MembersToJson, json::object()); }
json recordSection() { return recordToJson(); }
json runtimeSection() { return runtimeToJson(); }
// Reading this section empties the queue, so a toast is listed in one dump only and a second dump
// straight after shows none unless another appeared.
json toastsSection() { return json(ToastQueue::takeShown()); }
json droppedSection() { return json(TakeDroppedValues()); }
json nodesSection() {
    engine::Scene* scene = engine::Director::get().getCurrentScreen();
    // The null is wrapped in json so that both branches have the same type.
    return scene ? NodeToJson(*scene) : json(nullptr);
}

struct CoreSection {
    const char* name;
    json (*read)();
};
constexpr CoreSection kCoreSections[] = {
    {"scene", sceneSection},     {"transition", transitionSection}, {"state", stateSection},
    {"next", nextSection},       {"popups", popupsSection},         {"members", membersSection},
    {"record", recordSection},   {"runtime", runtimeSection},       {"toasts", toastsSection},
    {"dropped", droppedSection}, {"nodes", nodesSection},
};

}  // namespace

void RegisterCoreDriverCommands(ScriptDriver& driver) {
    // The commands keep this pointer, so the driver must stay at the same address for as long as
    // they can be called.
    ScriptDriver* d = &driver;
    for (const CoreCommand& c : kCoreCommands)
        driver.registerCommand(c.name, [d, run = c.run](const std::string& rest) { return run(*d, rest); });
    // Sections take no driver, so their functions are registered directly, in table order.
    for (const CoreSection& s : kCoreSections) driver.registerDumpSection(s.name, s.read);
}
