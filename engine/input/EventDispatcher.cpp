/*
 * Routes touches and keys to listeners in the reverse of draw order, topmost first. Each touch
 * start, key press and key release ranks the listeners afresh from the node trees, while moves and
 * ends of a touch go only to the listeners that claimed it when it began. dispatching_ counts
 * nested dispatches; while it is above zero, removal only marks listeners dead, so the raw
 * pointers held by running loops stay valid, and sweep() frees them once the outermost dispatch is
 * over.
 */
#include "engine/input/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/scene/Node.h"

namespace engine {

namespace {

// Draw order: children with z < 0, the node, children with z >= 0.
void collectDrawOrder(Node* node, std::unordered_map<const Node*, size_t>& order) {
    const auto children = node->sortedChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) collectDrawOrder(children[i], order);
    // The size before the insert is the next free rank. With leaf children at z -1, 0 and 5, the
    // ranks are 0 for the first child, 1 for the node, then 2 and 3.
    order.emplace(node, order.size());
    for (; i < children.size(); ++i) collectDrawOrder(children[i], order);
}

}  // namespace

// Takes ownership; the returned pointer is the handle for removeListener and ends with the sweep
// after removal. The growing seq_ lets a later listener on the same node be asked first.
TouchListener* EventDispatcher::addTouchListener(std::unique_ptr<TouchListener> listener, Node* node) {
    listener->node_ = node;
    listener->seq_ = nextSeq_++;
    TouchListener* raw = listener.get();
    touchListeners_.push_back(std::move(listener));
    return raw;
}

KeyListener* EventDispatcher::addKeyListener(std::unique_ptr<KeyListener> listener, Node* node) {
    listener->node_ = node;
    listener->seq_ = nextSeq_++;
    KeyListener* raw = listener.get();
    keyListeners_.push_back(std::move(listener));
    return raw;
}

void EventDispatcher::removeListener(TouchListener* listener) {
    for (auto& l : touchListeners_) {
        if (l.get() == listener) {
            // Marked only, since a dispatch further up the stack may still hold this pointer in
            // its list.
            l->dead_ = true;
            dirty_ = true;
        }
    }
    // Touches still held must forget the listener, or a later move would follow a pointer that the
    // sweep has freed.
    for (auto& t : touches_) std::erase(t.claimers, listener);
    if (!dispatching_) sweep();
}

void EventDispatcher::removeListener(KeyListener* listener) {
    for (auto& l : keyListeners_) {
        if (l.get() == listener) {
            l->dead_ = true;
            dirty_ = true;
        }
    }
    if (!dispatching_) sweep();
}

void EventDispatcher::removeListenersForNode(Node* node) {
    for (auto& l : touchListeners_) {
        if (l->node_ == node && !l->dead_) {
            l->dead_ = true;
            dirty_ = true;
            for (auto& t : touches_) std::erase(t.claimers, l.get());
        }
    }
    for (auto& l : keyListeners_) {
        if (l->node_ == node && !l->dead_) {
            l->dead_ = true;
            dirty_ = true;
        }
    }
    // A node that was the root when a key went down may be going away; with null here the release
    // reaches nobody, even if a new root gets the same address.
    for (auto& k : pressedKeys_)
        if (k.second == node) k.second = nullptr;
    if (!dispatching_) sweep();
}

size_t EventDispatcher::listenerCount() const {
    size_t n = 0;
    for (const auto& l : touchListeners_) n += !l->dead_;
    for (const auto& l : keyListeners_) n += !l->dead_;
    return n;
}

bool EventDispatcher::hasTouchListener(const Node* node) const {
    return std::any_of(touchListeners_.begin(), touchListeners_.end(),
                       [node](const auto& l) { return !l->dead_ && l->node_ == node; });
}

template <class L>
std::vector<L*> EventDispatcher::orderedListeners(const std::vector<std::unique_ptr<L>>& all) const {
    // The result is a snapshot: a listener added by a handler is first asked at the next dispatch.
    std::vector<L*> result;
    std::unordered_map<const Node*, size_t> order;
    // While blocked, scene nodes get no rank, and a listener without a rank is left out below.
    if (root_ && !blocked_) collectDrawOrder(root_, order);
    // The overlay is drawn after the scene, so all of it ranks above.
    if (overlayRoot_) collectDrawOrder(overlayRoot_, order);
    for (const auto& l : all) {
        if (l->dead_ || !l->node_ || !l->node_->isRunning()) continue;
        if (!order.contains(l->node_)) continue;
        result.push_back(l.get());
    }
    // Topmost first; on one node, the later registration first.
    std::sort(result.begin(), result.end(), [&](const L* a, const L* b) {
        const size_t oa = order.at(a->node_), ob = order.at(b->node_);
        if (oa != ob) return oa > ob;
        return a->seq_ > b->seq_;
    });
    return result;
}

void EventDispatcher::touchBegan(int id, Vec2 location) {
    // A new touch with the id of one still held replaces it.
    std::erase_if(touches_, [&](const ActiveTouch& t) { return t.touch.id == id; });
    // Kept apart from touches_ until the handlers have run, since they may change that list. A
    // touch nobody claims is not stored, so its later moves and end find nothing.
    ActiveTouch active;
    active.touch.id = id;
    active.touch.location = active.touch.startLocation = location;
    ++dispatching_;
    for (TouchListener* l : orderedListeners(touchListeners_)) {
        if (l->dead_ || !l->onTouchBegan) continue;
        if (l->onTouchBegan(&active.touch)) {
            active.claimers.push_back(l);
            if (l->swallow_) break;
        }
    }
    --dispatching_;
    if (!active.claimers.empty()) touches_.push_back(std::move(active));
    if (!dispatching_) sweep();
}

void EventDispatcher::touchMoved(int id, Vec2 location) {
    auto it = std::find_if(touches_.begin(), touches_.end(), [&](const ActiveTouch& t) { return t.touch.id == id; });
    if (it == touches_.end()) return;
    it->touch.location = location;
    // Copies: a handler may remove listeners or end the touch.
    Touch touch = it->touch;
    const std::vector<TouchListener*> claimers = it->claimers;
    ++dispatching_;
    for (TouchListener* l : claimers) {
        // A handler earlier in this loop may have removed this listener or stopped its node, so
        // both are checked again each time.
        if (l->dead_ || !l->onTouchMoved || !l->node_->isRunning()) continue;
        l->onTouchMoved(&touch);
    }
    --dispatching_;
    if (!dispatching_) sweep();
}

void EventDispatcher::touchEnded(int id, Vec2 location) { finishTouch(id, location, false); }
void EventDispatcher::touchCancelled(int id, Vec2 location) { finishTouch(id, location, true); }

void EventDispatcher::finishTouch(int id, Vec2 location, bool cancelled) {
    auto it = std::find_if(touches_.begin(), touches_.end(), [&](const ActiveTouch& t) { return t.touch.id == id; });
    if (it == touches_.end()) return;
    Touch touch = it->touch;
    touch.location = location;
    const std::vector<TouchListener*> claimers = it->claimers;
    // Removed before the handlers run, so one that begins a new touch with this id keeps it.
    touches_.erase(it);
    ++dispatching_;
    for (TouchListener* l : claimers) {
        // A node taken out of the tree gets no more events, even for a touch it claimed.
        if (l->dead_ || !l->node_->isRunning()) continue;
        if (cancelled && l->onTouchCancelled)
            l->onTouchCancelled(&touch);
        else if (l->onTouchEnded)
            l->onTouchEnded(&touch);
    }
    --dispatching_;
    if (!dispatching_) sweep();
}

void EventDispatcher::keyPressed(KeyCode code) {
    // The root is kept with the key so that the release can tell whether the scene has changed
    // since.
    pressedKeys_.emplace_back(code, root_);
    KeyEvent event;
    event.code = code;
    ++dispatching_;
    for (KeyListener* l : orderedListeners(keyListeners_)) {
        if (l->dead_ || !l->onKeyPressed) continue;
        l->onKeyPressed(code, &event);
        if (event.consumed) break;
    }
    --dispatching_;
    if (!dispatching_) sweep();
}

void EventDispatcher::keyReleased(KeyCode code) {
    // A release whose press happened under another scene belongs to nobody here.
    auto it = std::find_if(pressedKeys_.begin(), pressedKeys_.end(), [&](const auto& k) { return k.first == code; });
    if (it == pressedKeys_.end()) return;
    // A null root never matches, which also rejects presses whose node was cleared by
    // removeListenersForNode.
    const bool sameScene = it->second == root_ && root_ != nullptr;
    pressedKeys_.erase(it);
    if (!sameScene) return;
    KeyEvent event;
    event.code = code;
    ++dispatching_;
    for (KeyListener* l : orderedListeners(keyListeners_)) {
        if (l->dead_ || !l->onKeyReleased) continue;
        l->onKeyReleased(code, &event);
        if (event.consumed) break;
    }
    --dispatching_;
    if (!dispatching_) sweep();
}

void EventDispatcher::clearClaims() {
    touches_.clear();
    pressedKeys_.clear();
}

void EventDispatcher::clear() {
    clearClaims();
    // Inside a handler the listeners outlive this call, marked dead, until the outermost dispatch
    // ends.
    for (auto& l : touchListeners_) l->dead_ = true;
    for (auto& l : keyListeners_) l->dead_ = true;
    dirty_ = true;
    if (!dispatching_) sweep();
}

void EventDispatcher::sweep() {
    if (!dirty_) return;
    dirty_ = false;
    std::erase_if(touchListeners_, [](const auto& l) { return l->dead_; });
    std::erase_if(keyListeners_, [](const auto& l) { return l->dead_; });
}

}  // namespace engine
