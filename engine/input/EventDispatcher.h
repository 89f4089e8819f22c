#pragma once
// One-by-one touch listeners and key listeners with scene-graph priority.
// Priority is computed at every dispatch by walking the running scene in draw
// order and asking listeners in reverse, so a popup at z 1000 is asked before
// the layer under it. Listeners may be added or removed while dispatching:
// removed ones are marked dead and swept after the outermost dispatch.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

class Node;

struct Touch {
    int id = 0;
    Vec2 location;       // design space
    Vec2 startLocation;  // where it began
    Vec2 getLocation() const { return location; }
};

class TouchListener {
public:
    std::function<bool(Touch*)> onTouchBegan;
    std::function<void(Touch*)> onTouchMoved;
    std::function<void(Touch*)> onTouchEnded;
    // A cancelled touch arrives as ended unless this is set.
    std::function<void(Touch*)> onTouchCancelled;
    void setSwallowTouches(bool on) { swallow_ = on; }
    bool isSwallowTouches() const { return swallow_; }
    static std::unique_ptr<TouchListener> create() { return std::make_unique<TouchListener>(); }

private:
    friend class EventDispatcher;
    bool swallow_ = false;
    Node* node_ = nullptr;
    uint64_t seq_ = 0;
    bool dead_ = false;
};

enum class KeyCode : int {
    None = 0,
    Back = 6,  // the phone's back key; Escape on the desktop
    Enter = 35,
    Backspace = 7,
    Space = 59,
};

struct KeyEvent {
    KeyCode code = KeyCode::None;
    bool consumed = false;
    void stopPropagation() { consumed = true; }
};

class KeyListener {
public:
    std::function<void(KeyCode, KeyEvent*)> onKeyPressed;
    std::function<void(KeyCode, KeyEvent*)> onKeyReleased;
    static std::unique_ptr<KeyListener> create() { return std::make_unique<KeyListener>(); }

private:
    friend class EventDispatcher;
    Node* node_ = nullptr;
    uint64_t seq_ = 0;
    bool dead_ = false;
};

class EventDispatcher {
public:
    // The root whose tree decides priority and which listeners are active.
    void setRoot(Node* root) { root_ = root; }
    // A root above the scene (the desktop's overlays): its listeners are asked
    // first and stay active during scene transitions.
    void setOverlayRoot(Node* root) { overlayRoot_ = root; }
    // While blocked (a scene transition runs), nothing reaches the scene.
    void setBlocked(bool blocked) { blocked_ = blocked; }

    TouchListener* addTouchListener(std::unique_ptr<TouchListener> listener, Node* node);
    KeyListener* addKeyListener(std::unique_ptr<KeyListener> listener, Node* node);
    void removeListener(TouchListener* listener);
    void removeListener(KeyListener* listener);
    void removeListenersForNode(Node* node);
    size_t listenerCount() const;
    // Whether a touch listener is registered on `node` (a piece that takes touches).
    bool hasTouchListener(const Node* node) const;

    void touchBegan(int id, Vec2 location);
    void touchMoved(int id, Vec2 location);
    void touchEnded(int id, Vec2 location);
    void touchCancelled(int id, Vec2 location);
    void keyPressed(KeyCode code);
    void keyReleased(KeyCode code);

    // A scene switch forgets every claim and every pending key press.
    void clearClaims();
    void clear();

private:
    struct ActiveTouch {
        Touch touch;
        std::vector<TouchListener*> claimers;
        bool live = true;
    };
    template <class L>
    std::vector<L*> orderedListeners(const std::vector<std::unique_ptr<L>>& all) const;
    void finishTouch(int id, Vec2 location, bool cancelled);
    void sweep();

    Node* root_ = nullptr;
    Node* overlayRoot_ = nullptr;
    bool blocked_ = false;
    std::vector<std::unique_ptr<TouchListener>> touchListeners_;
    std::vector<std::unique_ptr<KeyListener>> keyListeners_;
    std::vector<ActiveTouch> touches_;
    std::vector<std::pair<KeyCode, Node*>> pressedKeys_;
    uint64_t nextSeq_ = 1;
    int dispatching_ = 0;
    bool dirty_ = false;
};

}  // namespace engine
