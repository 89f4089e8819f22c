/*
 * Base behaviour shared by the game's screens and popups: input, button presses, waits for
 * platform answers, and closing or leaving. Touch and key listeners pass events on only while the
 * layer is not frozen, and a subclass can route its touches through the menu helpers, which turn a
 * touch into a button index. Values from outside arrive through onSendIntValue, where a timed-out
 * wait also delivers its failure value. Popups are child layers of the same type, found by casting
 * the children. A closing popup hands its next value to its parent before it is removed.
 */
#include "game/core/CZuLayer.h"

#include <cstring>

#include "engine/action/Action.h"
#include "engine/base/Log.h"
#include "game/core/AppManager.h"
#include "game/core/Navigation.h"
#include "game/core/ScreenGraph.h"
#include "game/scenes/CLayerSnap.h"
#include "game/ui/CDraw.h"

CZuLayer::~CZuLayer() = default;

CDraw* CZuLayer::DefaultDraw() { return CDraw::GetInstance(); }
AppManager* CZuLayer::DefaultApp() { return AppManager::GetInstance(); }

// The callbacks capture this layer, and onExit removes both listeners. The rules are kept because
// menuTouchBegan reads them later to decide whether a miss, or a touch while not ready, is
// claimed.
void CZuLayer::registerListeners(const TouchRules& rules) {
    touchRules_ = rules;
    engine::EventDispatcher& events = engine::Director::get().events();

    auto touch = engine::TouchListener::create();
    touch->setSwallowTouches(rules.swallow);
    touch->onTouchBegan = [this](engine::Touch* t) { return !frozen_ && onTouchBegan(t); };
    touch->onTouchEnded = [this](engine::Touch* t) {
        if (!frozen_) onTouchEnded(t);
    };
    touch_listener = events.addTouchListener(std::move(touch), this);

    auto key = engine::KeyListener::create();
    key->onKeyReleased = [this](engine::KeyCode code, engine::KeyEvent* e) {
        if (!frozen_) onKeyReleased(code, e);
    };
    key_listener = events.addKeyListener(std::move(key), this);
}

void CZuLayer::onExit() {
    engine::Layer::onExit();
    engine::EventDispatcher& events = engine::Director::get().events();
    if (touch_listener) {
        // Cleared so that a second exit does not remove the same listener twice.
        events.removeListener(touch_listener);
        touch_listener = nullptr;
    }
    if (key_listener) {
        events.removeListener(key_listener);
        key_listener = nullptr;
    }
    onExitCC();
}

void CZuLayer::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    // A cloud load that succeeded while no screen could carry its page shows on the
    // first screen that is up.
    if (getName() == "mainlayer" && app->cloud_requests.loaded()) CLayerSnap::ShowLoadedGame();
}

// Freezes this layer and, recursively, its direct child layers. The `except` layer is skipped
// together with everything below it, so it keeps taking input. The flag is needed besides pause()
// because the listeners and leaveScreen test it themselves.
void CZuLayer::freeze(const CZuLayer* except) {
    frozen_ = true;
    pause();
    for (const auto& child : getChildren()) {
        auto* popup = dynamic_cast<CZuLayer*>(child.get());
        if (popup && popup != except) popup->freeze(except);
    }
}

bool CZuLayer::onTouchBegan(engine::Touch*) { return false; }
void CZuLayer::onTouchEnded(engine::Touch*) {}
void CZuLayer::onKeyReleased(engine::KeyCode code, engine::KeyEvent* event) { handleBackKey(code, event); }

bool CZuLayer::handleBackKey(engine::KeyCode code, engine::KeyEvent* event) {
    if (code != engine::KeyCode::Back || !isReady() || !takesBackKey()) return false;
    // Stopped before onBack runs, so one press of the key is not also handled by another listener.
    if (event) event->stopPropagation();
    onBack();
    return true;
}

bool CZuLayer::hasOpenPopup() const {
    for (const auto& child : getChildren()) {
        if (dynamic_cast<const CZuLayer*>(child.get())) return true;
    }
    return false;
}

// With no child under the tag, or one that is not a CZuLayer, the cast gives null and the value is
// dropped with a record of this layer's state.
bool CZuLayer::forwardToPopup(int tag, int value) {
    auto* popup = dynamic_cast<CZuLayer*>(getChildByTag(tag));
    if (!popup) {
        dropValue(value);
        return false;
    }
    popup->onSendIntValue(value);
    return true;
}

void CZuLayer::dropValue(int value) const { DropIntValue(value, className(), state); }

namespace {
constexpr int kActionWaitTimeout = 6500;  // the wait's timer, an action on the layer
}  // namespace

// Starts waiting for one platform answer, replacing any earlier wait and its timer. A wait without
// a table row is still remembered but gets no timeout. The timer holds the row by pointer, so the
// row must outlive it.
void CZuLayer::beginWait(PlatformWait wait) {
    stopActionByTag(kActionWaitTimeout);
    waiting_ = wait;
    const PlatformWaitRow* row = platformWaitRow(wait);
    if (!row) return;
    engine::Action* timer = draw->delay_and_callfunc(
        this, row->timeout,
        guarded([this, row] {
            // The layer may have moved on to another wait; an old timer must not fail the new one.
            if (waiting_ != row->wait) return;
            engine::logLine(engine::LogLevel::Warn, "platform", "no answer to the %s after %.0f s: taken as %d",
                            row->name, static_cast<double>(row->timeout), row->failure);
            onWaitTimedOut(*row);
        }),
        false, 1.0f);
    if (timer) timer->setTag(kActionWaitTimeout);
}

// The failure value takes the same path as a real answer. The wait is still set at this point, so
// a handler that calls takeAnswer accepts it.
void CZuLayer::onWaitTimedOut(const PlatformWaitRow& row) { onSendIntValue(row.failure); }

// Accepts an answer once: the first match clears the wait and its timer, so a late or repeated
// answer is dropped.
bool CZuLayer::takeAnswer(PlatformWait wait, int value) {
    if (!waitsFor(wait)) {
        dropValue(value);
        return false;
    }
    waiting_ = PlatformWait::None;
    stopActionByTag(kActionWaitTimeout);
    return true;
}

bool CZuLayer::leaveScreen(int leavingState) {
    stopAllActions();
    // Set even when the layer is frozen and stays where it is; `next` is then left unused.
    state = leavingState;
    if (frozen_) {
        // Under the loaded page only ending the application is left.
        engine::logLine(engine::LogLevel::Info, "layer", "%s stays: a cloud save was loaded", className());
        return false;
    }
    return GoToScreen(className(), next);
}

void CZuLayer::clearMenu(S_SELECT_MENU& menu) {
    std::memset(static_cast<void*>(&menu), 0, sizeof(menu));
    // Zero would mean that the first button is held, so -1 stands for none.
    menu.pressed_button = -1;
    button_table_ = &menu;
}

void CZuLayer::addButton(S_SELECT_MENU& menu, engine::Node* node, int x_min, int x_max, int y_min, int y_max,
                         int feedback, float normal_scale, float pressed_scale) {
    // No layer registers more than 20; a 21st is refused rather than written past the table.
    if (menu.button_count < 0 || menu.button_count >= 20) return;
    menu.buttons[menu.button_count] = {node, x_min, x_max, y_min, y_max, feedback, normal_scale, pressed_scale};
    ++menu.button_count;
}

// Takes up an index without a node or feedback, so the buttons after it keep their numbers.
void CZuLayer::addEmptyButton(S_SELECT_MENU& menu) { addButton(menu, nullptr, -1, -1, -1, -1, -1); }

void CZuLayer::addButtons(S_SELECT_MENU& menu, std::span<const ButtonRow> rows,
                          std::initializer_list<engine::Node*> nodes) {
    // A table and its node list drift apart only by a programming slip; say so loudly
    // rather than pair a button with the wrong sprite.
    if (rows.size() != nodes.size()) {
        engine::logLine(engine::LogLevel::Error, "layer", "%zu button rows but %zu nodes", rows.size(), nodes.size());
    }
    auto node = nodes.begin();
    for (const ButtonRow& r : rows) {
        // Rows beyond the node list still become buttons, with a null node: with 3 rows and 2
        // nodes, the third can be hit but shows no press.
        engine::Node* n = node != nodes.end() ? *node++ : nullptr;
        addButton(menu, n, r.x_min, r.x_max, r.y_min, r.y_max, r.feedback, r.normal_scale, r.pressed_scale);
    }
}

// Returns the first button containing the point, edges included, so the lower index wins where
// areas overlap. Each set bit of skipMask leaves out one index: 5 (binary 101) skips buttons 0 and
// 2.
int CZuLayer::hitTest(const S_SELECT_MENU& menu, int x, int y, int skipMask) {
    const int count = menu.button_count < 20 ? menu.button_count : 20;
    for (int i = 0; i < count; ++i) {
        if (skipMask & (1 << i)) continue;
        const TouchButton& b = menu.buttons[i];
        if (b.x_min <= x && x <= b.x_max && b.y_min <= y && y <= b.y_max) return i;
    }
    return -1;
}

void CZuLayer::releasePress(S_SELECT_MENU& menu) {
    // Resumed before the index check, so a paused button gets its actions back even when the menu
    // records no valid press.
    if (engine::Node* held = press_held_.get()) held->resume();
    press_held_ = engine::NodeRef();
    if (menu.pressed_button < 0 || menu.pressed_button >= 20) {
        menu.pressed_button = -1;
        return;
    }
    TouchButton& b = menu.buttons[menu.pressed_button];
    if (b.node && b.feedback >= 0) b.node->setScale(b.normal_scale);
    menu.pressed_button = -1;
}

void CZuLayer::showPress(engine::Node* node, float scale) {
    // A button that pulses would write its own scale over the press in the next
    // frame: its actions wait while it is held down.
    if (node->getNumberOfRunningActions() > 0 && !node->isPaused()) {
        node->pause();
        press_held_ = node->ref();
    }
    node->setScale(scale);
}

bool CZuLayer::menuTouchBegan(S_SELECT_MENU& menu, engine::Touch* touch, int skipMask) {
    // A press whose end never reached us (the layer was busy) must not linger and
    // fire on the next claimed miss.
    releasePress(menu);
    if (!isReady()) return touchRules_.claimWhenNotReady;
    const engine::Vec2 p = touch->getLocation();
    const int hit = hitTest(menu, static_cast<int>(p.x), static_cast<int>(p.y), skipMask);
    if (hit < 0) return touchRules_.claimMisses;
    menu.pressed_button = hit;
    TouchButton& b = menu.buttons[hit];
    if (b.node && b.feedback >= 0) showPress(b.node, b.pressed_scale);
    app->PlayDefaultButton();
    return true;
}

int CZuLayer::menuTouchEnded(S_SELECT_MENU& menu) {
    // Read first, because releasePress resets it to -1. The position of the lift is not looked at:
    // the button pressed at the start is the one returned.
    const int index = menu.pressed_button;
    releasePress(menu);
    if (!isReady() || index < 0 || index >= 20) return -1;
    return index;
}

// The parent is told while the popup is still its child. After removeFromParent this layer may be
// gone, so only the local `parent` is used, and its popup check no longer counts this one.
void CZuLayer::closePopup(int closingState) {
    state = closingState;
    stopAllActions();
    auto* parent = dynamic_cast<CZuLayer*>(getParent());
    if (parent) parent->onClosePopupValue(next);
    removeFromParent();
    // The parent may have opened the next popup from onClosePopupValue.
    if (parent) parent->popup_open = parent->hasOpenPopup();
}

void CZuLayer::replaceScene(std::unique_ptr<engine::Scene> scene, double fade) {
    // A null scene leaves the current one running.
    if (scene) engine::Director::get().replaceScene(std::move(scene), fade);
}
