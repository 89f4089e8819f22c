#pragma once
// The scene graph. A node owns its children; removing a node takes it out of
// the tree at once (no longer found, visited, drawn or sent events), stops its
// actions and hands it to the director's graveyard, freed at the end of the
// frame — so a callback may remove its own node or its parent.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

class Action;
class Node;
namespace render { class Renderer; }

// A reference that outlives its node: it reads null once the node is destroyed.
// Late callbacks (a capture, a platform answer) hold one instead of a pointer.
class NodeRef {
public:
    NodeRef() = default;
    Node* get() const { return box_ ? *box_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }

private:
    friend class Node;
    explicit NodeRef(std::shared_ptr<Node*> box) : box_(std::move(box)) {}
    std::shared_ptr<Node*> box_;
};

// What a dump shows of a node's own content (picture, cut rectangle, text).
struct NodeDescription {
    std::string texture;
    bool hasRect = false;
    Rect rect;
    bool hasText = false;
    std::string text;
};

class Node {
public:
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    static std::unique_ptr<Node> create() { return std::make_unique<Node>(); }
    // The class name shown by dumps.
    virtual const char* className() const { return "Node"; }

    // --- tree ---------------------------------------------------------------
    template <class T>
    T* addChild(std::unique_ptr<T> child, int z = 0, int tag = -1) {
        T* raw = child.get();
        addChildNode(std::unique_ptr<Node>(std::move(child)), z, tag, nullptr);
        return raw;
    }
    template <class T>
    T* addChild(std::unique_ptr<T> child, int z, const std::string& name) {
        T* raw = child.get();
        addChildNode(std::unique_ptr<Node>(std::move(child)), z, -1, &name);
        return raw;
    }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(std::string_view name) const;
    Node* getParent() const { return parent_; }
    const std::vector<std::unique_ptr<Node>>& getChildren() const { return children_; }
    // Children in draw order: by z-order, equal z by insertion.
    std::vector<Node*> sortedChildren() const;

    // Removing always cleans up (stops actions, this node's and its children's).
    void removeFromParent();
    void removeChild(Node* child);
    void removeChildByTag(int tag);
    void removeAllChildren();
    // Detaches a child without destroying it (a transition moves scenes this way).
    std::unique_ptr<Node> releaseChild(Node* child);

    // --- properties -----------------------------------------------------------
    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { position_.x = x; }
    void setPositionY(float y) { position_.y = y; }
    void setAnchorPoint(Vec2 a) { anchor_ = a; }
    Vec2 getAnchorPoint() const { return anchor_; }
    virtual void setContentSize(Size s) { contentSize_ = s; }
    Size getContentSize() const { return contentSize_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) { scaleX_ = sx; scaleY_ = sy; }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Degrees; positive turns clockwise on screen.
    void setRotation(float deg) { rotation_ = deg; }
    float getRotation() const { return rotation_; }
    // Flips the node's own picture only, not its children or anchor.
    void setFlippedX(bool f) { flipX_ = f; }
    void setFlippedY(bool f) { flipY_ = f; }
    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }
    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    void setOpacity(uint8_t o) { opacity_ = o; }
    uint8_t getOpacity() const { return opacity_; }
    // With cascading, children are drawn with this node's opacity multiplied in.
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setColor(Color3B c) { color_ = c; }
    Color3B getColor() const { return color_; }
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return z_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& getName() const { return name_; }

    // --- transforms -----------------------------------------------------------
    AffineTransform nodeToParentTransform() const;
    AffineTransform nodeToWorldTransform() const;
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    // Bounding box in the parent's space.
    Rect getBoundingBox() const;

    // --- actions --------------------------------------------------------------
    Action* runAction(std::unique_ptr<Action> action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    size_t getNumberOfRunningActions() const;
    // Pauses this node's own actions (not its children's).
    void pause();
    void resume();
    bool isPaused() const { return paused_; }

    // --- life cycle -----------------------------------------------------------
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();

    // Drawing of this node's own content; children are visited by the renderer.
    virtual void draw(render::Renderer& renderer, const AffineTransform& world, float opacity);
    // A node shown by the platform over the whole game view (the text field being edited)
    // is drawn after the rest of its scene, whatever its z-order says.
    virtual bool drawsAboveScene() const { return false; }
    // Drawn as one picture of its whole subtree, kept while nothing in it changes
    // (the renderer decides; the picture must look like the parts drawn over a
    // transparent ground, so a composite holds no translucent ground of its own).
    virtual bool isComposite() const { return false; }

    // Fills in the node's picture and text for dumps; plain nodes have none.
    virtual void describe(NodeDescription& /*out*/) const {}

    // Order of arrival among siblings, for stable sorting.
    uint64_t arrivalOrder() const { return arrival_; }

    // A reference that reads null after this node is destroyed.
    NodeRef ref();

private:
    void addChildNode(std::unique_ptr<Node> child, int z, int tag, const std::string* name);
    // Takes child out of the list and hands it to the graveyard.
    void detachToGraveyard(size_t index);
    void cleanupRecursive();

    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool flipX_ = false, flipY_ = false;
    bool visible_ = true;
    uint8_t opacity_ = 255;
    bool cascadeOpacity_ = false;
    Color3B color_;
    int z_ = 0;
    int tag_ = -1;
    std::string name_;
    bool running_ = false;
    bool paused_ = false;
    uint64_t arrival_ = 0;
    // Shared with every NodeRef handed out; cleared by the destructor.
    std::shared_ptr<Node*> refBox_;
};

// A screen: 540 x 960 at (0, 0).
class Scene : public Node {
public:
    Scene();
    static std::unique_ptr<Scene> create() { return std::make_unique<Scene>(); }
    const char* className() const override { return "Scene"; }
};

// A full-screen layer node; game layers derive from it.
class Layer : public Node {
public:
    Layer();
    const char* className() const override { return "Layer"; }
    virtual bool init() { return true; }
};

constexpr float kDesignWidth = 540.0f;
constexpr float kDesignHeight = 960.0f;

}  // namespace engine
