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
    engine::Director::get().queueInput(std::move(event));
    driver.stepFrames(1);
}

engine::EventDispatcher& events() { return engine::Director::get().events(); }

constexpr int kScriptTouchId = 1;

}  // namespace

void RegisterCoreDriverCommands(ScriptDriver& driver) {
    ScriptDriver* d = &driver;

    driver.registerCommand("wait", [d](const std::string& rest) -> std::string {
        std::vector<double> v;
        if (!ParseNumberList(rest, 1, v) || v[0] < 0 || v[0] > 1e6) return "usage: wait SECONDS";
        d->stepFrames(std::llround(v[0] * 60.0));
        return {};
    });
    driver.registerCommand("tap", [d](const std::string& rest) -> std::string {
        std::vector<double> v;
        if (!ParseCoordinates(rest, 2, 2, v)) return "usage: tap X Y (|X|, |Y| <= 10000)";
        const engine::Vec2 p(static_cast<float>(v[0]), static_cast<float>(v[1]));
        inputFrame(*d, [p] { events().touchBegan(kScriptTouchId, p); });
        if (!d->ended()) inputFrame(*d, [p] { events().touchEnded(kScriptTouchId, p); });
        return {};
    });
    auto single = [d](const char* usage, void (engine::EventDispatcher::*fn)(int, engine::Vec2)) {
        return [d, usage, fn](const std::string& rest) -> std::string {
            std::vector<double> v;
            if (!ParseCoordinates(rest, 2, 2, v)) return usage;
            const engine::Vec2 p(static_cast<float>(v[0]), static_cast<float>(v[1]));
            inputFrame(*d, [p, fn] { (events().*fn)(kScriptTouchId, p); });
            return {};
        };
    };
    driver.registerCommand("press", single("usage: press X Y (|X|, |Y| <= 10000)", &engine::EventDispatcher::touchBegan));
    driver.registerCommand("move", single("usage: move X Y (|X|, |Y| <= 10000)", &engine::EventDispatcher::touchMoved));
    driver.registerCommand("release", single("usage: release X Y (|X|, |Y| <= 10000)", &engine::EventDispatcher::touchEnded));
    driver.registerCommand("drag", [d](const std::string& rest) -> std::string {
        std::vector<double> v;
        if (!ParseCoordinates(rest, 5, 4, v) || v[4] < 0 || v[4] > 1e4)
            return "usage: drag X1 Y1 X2 Y2 SECONDS (|X|, |Y| <= 10000)";
        const engine::Vec2 a(static_cast<float>(v[0]), static_cast<float>(v[1]));
        const engine::Vec2 b(static_cast<float>(v[2]), static_cast<float>(v[3]));
        const long long steps = std::max(1LL, std::llround(v[4] * 60.0));
        inputFrame(*d, [a] { events().touchBegan(kScriptTouchId, a); });
        for (long long i = 1; i <= steps && !d->ended(); ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            const engine::Vec2 p = a + (b - a) * t;
            inputFrame(*d, [p] { events().touchMoved(kScriptTouchId, p); });
        }
        if (!d->ended()) inputFrame(*d, [b] { events().touchEnded(kScriptTouchId, b); });
        return {};
    });
    driver.registerCommand("back", [d](const std::string& rest) -> std::string {
        if (rest.find_first_not_of(" \t") != std::string::npos) return "usage: back";
        inputFrame(*d, [] {
            events().keyPressed(engine::KeyCode::Back);
            events().keyReleased(engine::KeyCode::Back);
        });
        return {};
    });
    driver.registerCommand("send", [d](const std::string& rest) -> std::string {
        std::string word, extra;
        std::istringstream in(rest);
        int64_t value = 0;
        if (!(in >> word) || (in >> extra) || !ParseDecimal(word, INT32_MIN, INT32_MAX, value))
            return "usage: send INTEGER (32-bit, decimal)";
        const int sent = static_cast<int>(value);
        engine::Director::get().queuePlatformResult([sent] { DeliverIntValue(sent); });
        d->stepFrames(1);
        return {};
    });
    driver.registerCommand("clock", [](const std::string& rest) -> std::string {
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
    });
    driver.registerCommand("dump", [d](const std::string& rest) -> std::string {
        if (rest.find_first_not_of(" \t") != std::string::npos) return "usage: dump";
        // Printed by the caller's stream; one object on one line.
        d->out() << d->dump().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        d->out().flush();
        return {};
    });

    driver.registerDumpSection("scene", [] {
        CZuLayer* layer = ScreenLayer();
        return layer ? json(layer->className()) : json(nullptr);
    });
    driver.registerDumpSection("transition", [] { return json(engine::Director::get().isInTransition()); });
    driver.registerDumpSection("state", [] {
        CZuLayer* layer = ScreenLayer();
        return layer ? json(layer->state) : json(nullptr);
    });
    driver.registerDumpSection("next", [] {
        CZuLayer* layer = ScreenLayer();
        return layer ? json(layer->next) : json(nullptr);
    });
    driver.registerDumpSection("popups", [] {
        CZuLayer* layer = ScreenLayer();
        return layer ? PopupsToJson(*layer) : json::array();
    });
    driver.registerDumpSection("members", [] {
        CZuLayer* layer = ScreenLayer();
        return layer ? MembersToJson(*layer) : json::object();
    });
    driver.registerDumpSection("record", [] { return recordToJson(); });
    driver.registerDumpSection("runtime", [] { return runtimeToJson(); });
    driver.registerDumpSection("toasts", [] { return json(ToastQueue::takeShown()); });
    driver.registerDumpSection("dropped", [] { return json(TakeDroppedValues()); });
    driver.registerDumpSection("nodes", [] {
        engine::Scene* scene = engine::Director::get().getCurrentScreen();
        return scene ? NodeToJson(*scene) : json(nullptr);
    });
}
