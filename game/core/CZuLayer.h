#pragma once
// The base of every screen layer and popup: the touch-button table, the shared
// touch and back-key rules, popups over a layer, and leaving a screen.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Node.h"
#include "game/core/ScreenKit.h"
#include "game/platform/MessageCodes.h"

class CDraw;
class AppManager;

// Receives a layer's own named members for the headless dump.
class MemberWriter {
public:
    virtual ~MemberWriter() = default;
    virtual void add(const char* name, int64_t value) = 0;
    virtual void add(const char* name, const std::string& value) = 0;
    virtual void add(const char* name, const std::vector<int>& values) = 0;
};

struct TouchButton {
    engine::Node* node;
    int32_t x_min;
    int32_t x_max;
    int32_t y_min;
    int32_t y_max;
    int32_t feedback;
    float normal_scale;
    float pressed_scale;
};

struct S_SELECT_MENU {
    TouchButton buttons[20];
    int32_t button_count;
    int32_t pressed_button;
};

// Layers declare no constructor: CreateLayerScene and OpenPopup value-initialise
// them, and every member gets its start value where it is declared (a test reads
// the headers for this).
class CZuLayer : public engine::Layer {
public:
    ~CZuLayer() override;
    const char* className() const override { return "CZuLayer"; }

    // Engine callbacks, in the order the game overrides them.
    void onExit() override;
    void onEnterTransitionDidFinish() override;
    bool init() override { return engine::Layer::init(); }
    virtual bool onTouchBegan(engine::Touch* touch);
    virtual void onTouchEnded(engine::Touch* touch);
    // The back key while ready runs onBack() and is consumed (handleBackKey).
    virtual void onKeyReleased(engine::KeyCode code, engine::KeyEvent* event);

    // The game's own virtuals.
    virtual void onExitCC() {}
    virtual void Move_Next() {}
    // A platform value; a layer that waits for none drops it (logged).
    virtual void onSendIntValue(int value) { dropValue(value); }
    virtual void onClosePopupValue(int /*value*/) {}

    // For dumps: the layer's own members, and a popup's kind (-1 when not a popup).
    virtual void describeMembers(MemberWriter& /*out*/) const {}
    virtual int popupKind() const { return -1; }

    CDraw* draw = DefaultDraw();
    AppManager* app = DefaultApp();
    engine::TouchListener* touch_listener = nullptr;
    engine::KeyListener* key_listener = nullptr;
    int32_t state = 0;
    int32_t next = -1;
    bool popup_open = false;

    // Whether a popup layer is open over this one now.
    bool hasOpenPopup() const;
    // Stops this layer and the popups on it (but `except`) where they are, for
    // good: their own timers wait, they take no touch or key and the screen does
    // not leave. What is left to the player is a popup opened over them afterwards.
    void freeze(const CZuLayer* except = nullptr);
    bool isFrozen() const { return frozen_; }
    // The table the layer cleared in init() (null before), for the scene tests'
    // "tap button i" and for bots.
    const S_SELECT_MENU* buttonTable() const { return button_table_; }

protected:
    // Registers the layer's single-touch and key listeners (layer creation pattern),
    // with one of the presets of ScreenKit.h.
    void registerListeners(const TouchRules& rules);
    // Whether the layer takes touches and the back key; most layers mean state 1.
    virtual bool isReady() const { return state == 1; }

    // The layer's back action, run by handleBackKey.
    virtual void onBack() {}
    // A layer that ignores the back key without consuming it says false.
    virtual bool takesBackKey() const { return true; }
    // For a back-key release while ready: runs onBack() and marks the event consumed.
    // Returns whether it acted.
    bool handleBackKey(engine::KeyCode code, engine::KeyEvent* event);

    // No answer came within the wait's time-out: by default the layer gets the
    // wait's failure answer through onSendIntValue.
    virtual void onWaitTimedOut(const PlatformWaitRow& row);

    // Hands a platform value on to the popup open under `tag`; with none there the
    // value is dropped. Returns whether a popup took it.
    bool forwardToPopup(int tag, int value);
    // A platform value in a state that waits for none: logged and dropped.
    void dropValue(int value) const;

    // Waiting for the platform's one answer to a call: begun right before the call;
    // when no answer comes within the wait's time-out, the layer gets the wait's
    // failure answer through onSendIntValue, as if the platform had sent it.
    void beginWait(PlatformWait wait);
    // True once for the answer to the open wait of that kind, which it ends (with
    // its timer); false, having dropped the value, when the layer waits for none.
    bool takeAnswer(PlatformWait wait, int value);
    bool waitsFor(PlatformWait wait) const { return waiting_ != PlatformWait::None && waiting_ == wait; }
    PlatformWait waiting() const { return waiting_; }

    // Leaves this screen through the screen graph: stops the layer's actions, puts
    // `state` to `leavingState`, and replaces the scene with the target of `next`.
    // A `next` the graph does not know changes the state only; returns whether it left.
    bool leaveScreen(int leavingState);

    // Wraps a callback that may come after this layer has left (a capture, a delayed
    // call, a platform answer): it then does nothing.
    template <class F>
    auto guarded(F f) {
        return Guarded(this, std::move(f));
    }

    // The shared button handling over a layer's table. Clearing it also makes it
    // the layer's buttonTable().
    void clearMenu(S_SELECT_MENU& menu);
    // Appends the rows of a constexpr button table with their nodes, in the same
    // order (null for a bare hit area or an empty slot).
    static void addButtons(S_SELECT_MENU& menu, std::span<const ButtonRow> rows,
                           std::initializer_list<engine::Node*> nodes);
    static void addButton(S_SELECT_MENU& menu, engine::Node* node, int x_min, int x_max, int y_min, int y_max,
                          int feedback = 0, float normal_scale = 1.0f, float pressed_scale = 0.9f);
    // An empty slot that keeps the indices of later buttons fixed.
    static void addEmptyButton(S_SELECT_MENU& menu);
    // First registered button whose rectangle (edges inclusive) holds the point, or -1.
    static int hitTest(const S_SELECT_MENU& menu, int x, int y, int skipMask = 0);
    // Touch-began handling; returns whether the touch is claimed.
    bool menuTouchBegan(S_SELECT_MENU& menu, engine::Touch* touch, int skipMask = 0);
    // Touch-end handling; returns the index of the button to act on, or -1.
    int menuTouchEnded(S_SELECT_MENU& menu);
    // Puts a pressed button back to its normal scale (its pulse going on) and
    // forgets the press.
    void releasePress(S_SELECT_MENU& menu);

    // Closes this popup: closing state, stop actions, tell the parent, leave the parent.
    void closePopup(int closingState);
    // Replaces the running scene (Move_Next of screens).
    static void replaceScene(std::unique_ptr<engine::Scene> scene, double fade);

    TouchRules touchRules_{};

private:
    const S_SELECT_MENU* button_table_ = nullptr;
    PlatformWait waiting_ = PlatformWait::None;
    bool frozen_ = false;
    // A pressed button whose own actions wait until the press ends.
    engine::NodeRef press_held_{};

    void showPress(engine::Node* node, float scale);

    static CDraw* DefaultDraw();
    static AppManager* DefaultApp();
};

// Every screen's createScene: an empty scene holding the layer as "mainlayer".
template <class L>
std::unique_ptr<engine::Scene> CreateLayerScene() {
    auto scene = engine::Scene::create();
    if (!scene) return nullptr;
    // Value-initialised: a layer without a constructor of its own starts zeroed.
    std::unique_ptr<L> layer(new (std::nothrow) L());
    if (!layer) return scene;
    if (!layer->init()) return scene;
    scene->addChild(std::move(layer), 0, std::string("mainlayer"));
    return scene;
}

// Constructs a popup like a screen layer and opens it over `opener` at z 1000.
template <class P>
P* OpenPopup(CZuLayer* opener, int tag) {
    std::unique_ptr<P> popup(new (std::nothrow) P());
    if (!popup || !popup->init()) return nullptr;
    P* raw = opener->addChild(std::move(popup), 1000, tag);
    opener->popup_open = true;
    return raw;
}
