/*
 * Keeps the tree of nodes: who owns whom, draw order, transforms, and the enter and exit calls. A
 * parent owns its children through unique_ptr, while each child holds a plain pointer back. Adding
 * a child to a running parent enters it at once; removing one takes it off the list, exits it if
 * running, stops the actions of its subtree and passes ownership to the Director. Actions, pausing
 * and time go through that same Director, so nodes hold no action state beyond a paused flag.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/action/Action.h"
#include "engine/director/Director.h"

namespace engine {

namespace {
uint64_t g_nextArrival = 1;
}

Node::Node() : arrival_(g_nextArrival++) {}

// The box is nulled before anything else, so a NodeRef read during the rest of the teardown
// already yields null. The children are destroyed after this body, when the member list goes.
Node::~Node() {
    if (refBox_) *refBox_ = nullptr;
    Director& d = Director::get();
    d.actions().removeAllFromTarget(this);
    d.events().removeListenersForNode(this);
    // Children die with their parent; they are no longer in any tree.
    for (auto& c : children_) c->parent_ = nullptr;
}

// One box is made on first use and shared by every later reference, which lets the destructor
// clear them all with a single write.
NodeRef Node::ref() {
    if (!refBox_) refBox_ = std::make_shared<Node*>(this);
    return NodeRef(refBox_);
}

// A null child is ignored, and a tag of -1 leaves the child's own tag alone. The child is linked
// and listed before onEnter runs, so its callbacks can already reach their parent.
void Node::addChildNode(std::unique_ptr<Node> child, int z, int tag, const std::string* name) {
    if (!child) return;
    Node* raw = child.get();
    raw->parent_ = this;
    raw->z_ = z;
    if (tag != -1) raw->tag_ = tag;
    if (name) raw->name_ = *name;
    raw->arrival_ = g_nextArrival++;
    children_.push_back(std::move(child));
    if (running_) {
        raw->onEnter();
        raw->onEnterTransitionDidFinish();
    }
}

Node* Node::getChildByTag(int tag) const {
    for (const auto& c : children_)
        if (c->tag_ == tag) return c.get();
    return nullptr;
}

Node* Node::getChildByName(std::string_view name) const {
    for (const auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

std::vector<Node*> Node::sortedChildren() const {
    std::vector<Node*> v;
    v.reserve(children_.size());
    for (const auto& c : children_) v.push_back(c.get());
    std::stable_sort(v.begin(), v.end(), [](const Node* a, const Node* b) {
        if (a->z_ != b->z_) return a->z_ < b->z_;
        // Arrival numbers break ties in z: children added with z 0, 0, -1 are drawn third, first,
        // second.
        return a->arrival_ < b->arrival_;
    });
    return v;
}

// Setting the same z again still moves the node in front of its equals, because it takes a new
// arrival number.
void Node::setLocalZOrder(int z) {
    z_ = z;
    // Equal z keeps insertion order; a reorder counts as a fresh arrival.
    arrival_ = g_nextArrival++;
}

void Node::cleanupRecursive() {
    Director::get().actions().removeAllFromTarget(this);
    for (auto& c : children_) c->cleanupRecursive();
}

void Node::detachToGraveyard(size_t index) {
    std::unique_ptr<Node> child = std::move(children_[index]);
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
    // The child is off the list but still has its parent pointer here, so onExit can use
    // getParent(). Ownership stays in the local pointer until the hand-over below.
    if (child->running_) child->onExit();
    child->cleanupRecursive();
    child->parent_ = nullptr;
    Director::get().toGraveyard(std::move(child));
}

void Node::removeFromParent() {
    if (parent_) parent_->removeChild(this);
}

void Node::removeChild(Node* child) {
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == child) {
            detachToGraveyard(i);
            return;
        }
    }
}

void Node::removeChildByTag(int tag) {
    if (Node* c = getChildByTag(tag)) removeChild(c);
}

// Works from the back, so erasing shifts no other child, and rereads the size on each pass in case
// an onExit changes the list.
void Node::removeAllChildren() {
    while (!children_.empty()) detachToGraveyard(children_.size() - 1);
}

// Unlike removal, this neither calls onExit nor stops actions; the caller gets the child as it
// was, or null if it is not a direct child.
std::unique_ptr<Node> Node::releaseChild(Node* child) {
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == child) {
            std::unique_ptr<Node> c = std::move(children_[i]);
            children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(i));
            c->parent_ = nullptr;
            return c;
        }
    }
    return nullptr;
}

AffineTransform Node::nodeToParentTransform() const {
    // Anchor in content space, then scale, flip of nothing (flip is the picture's),
    // rotation clockwise on screen (so negative in the y-up maths), then position.
    const float rad = -rotation_ * static_cast<float>(M_PI) / 180.0f;
    const float cs = std::cos(rad), sn = std::sin(rad);
    const float ax = anchor_.x * contentSize_.width, ay = anchor_.y * contentSize_.height;
    AffineTransform t;
    t.a = cs * scaleX_;
    t.b = sn * scaleX_;
    t.c = -sn * scaleY_;
    t.d = cs * scaleY_;
    // Places the anchor exactly on the position. With size 100 x 40, anchor (0.5, 0.5), scale 2
    // and position (200, 100), the offset is (100, 60), and the local point (50, 20) lands on
    // (200, 100).
    t.tx = position_.x - (t.a * ax + t.c * ay);
    t.ty = position_.y - (t.b * ax + t.d * ay);
    return t;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // Each ancestor multiplies from the left, so the node's own transform is applied first and the
    // root's last.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToNodeSpace(Vec2 world) const { return nodeToWorldTransform().inverse().apply(world); }

Vec2 Node::convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }

// All four corners are needed because rotation can make any of them the extreme. A 100 x 40 node
// at the origin with anchor (0, 0), turned by 90 degrees, gives (0, -100, 40, 100).
Rect Node::getBoundingBox() const {
    const AffineTransform t = nodeToParentTransform();
    const Vec2 p[4] = {t.apply({0, 0}), t.apply({contentSize_.width, 0}), t.apply({0, contentSize_.height}),
                       t.apply({contentSize_.width, contentSize_.height})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Action* Node::runAction(std::unique_ptr<Action> action) {
    if (!action) return nullptr;
    Director& d = Director::get();
    return d.actions().add(std::move(action), this, d.now());
}

void Node::stopAllActions() { Director::get().actions().removeAllFromTarget(this); }
void Node::stopAction(Action* action) { Director::get().actions().remove(action); }
void Node::stopActionByTag(int tag) { Director::get().actions().removeByTag(this, tag); }
size_t Node::getNumberOfRunningActions() const { return Director::get().actions().countForTarget(this); }

// Pauses do not nest: the flag makes a second call do nothing, and one resume() undoes them all.
void Node::pause() {
    if (paused_) return;
    paused_ = true;
    Director& d = Director::get();
    d.actions().pauseTarget(this, d.now());
}

void Node::resume() {
    if (!paused_) return;
    paused_ = false;
    Director& d = Director::get();
    d.actions().resumeTarget(this, d.now());
}

void Node::onEnter() {
    running_ = true;
    // Index loop: a child's onEnter may add siblings.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->onEnter();
}

void Node::onEnterTransitionDidFinish() {
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->onExitTransitionDidStart();
}

// Children exit first, while this node still counts as running.
void Node::onExit() {
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->onExit();
    running_ = false;
}

void Node::draw(render::Renderer&, const AffineTransform&, float) {}

Scene::Scene() { setContentSize({kDesignWidth, kDesignHeight}); }

Layer::Layer() { setContentSize({kDesignWidth, kDesignHeight}); }

}  // namespace engine
