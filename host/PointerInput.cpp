#include "host/PointerInput.h"

#include "engine/director/Director.h"
#include "engine/scene/ScrollView.h"
#include "game/core/CZuLayer.h"
#include "host/SceneDump.h"

namespace {

bool shown(const engine::Node& node) {
    for (const engine::Node* n = &node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

// The topmost scroll view under a point in `node`'s subtree that takes touches.
engine::ScrollView* scrollViewAt(engine::Node& node, engine::Vec2 at) {
    // Topmost first: children in reverse draw order.
    const std::vector<engine::Node*> children = node.sortedChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (!(*it)->isVisible()) continue;
        if (engine::ScrollView* found = scrollViewAt(**it, at)) return found;
    }
    auto* view = dynamic_cast<engine::ScrollView*>(&node);
    if (!view || !view->isTouchEnabled() || !shown(*view)) return nullptr;
    return view->clipRect().containsPoint(view->convertToNodeSpace(at)) ? view : nullptr;
}

// Whether a piece of the overlay that takes touches (an advertisement, the
// on-screen keyboard) covers the point: the wheel does not reach under it.
bool overlayTakesPoint(const engine::Node& node, engine::Vec2 at) {
    for (const auto& child : node.getChildren()) {
        if (!child->isVisible()) continue;
        if (engine::Director::get().events().hasTouchListener(child.get())) {
            const engine::Size size = child->getContentSize();
            if (engine::Rect(0, 0, size.width, size.height).containsPoint(child->convertToNodeSpace(at))) return true;
        }
        if (overlayTakesPoint(*child, at)) return true;
    }
    return false;
}

}  // namespace

void QueuePointer(const engine::PointerAction& action) {
    if (action.kind != engine::PointerAction::Kind::Wheel) {
        engine::QueueTouch(action);
        return;
    }
    const engine::Vec2 at = action.at;
    const float clicks = action.clicks;
    engine::Director::get().queueInput([at, clicks] { TurnWheel(at, clicks); });
}

bool TurnWheel(engine::Vec2 at, float clicks) {
    CZuLayer* layer = ScreenLayer();
    engine::Director& director = engine::Director::get();
    if (!layer || layer->popup_open || director.isInTransition() || overlayTakesPoint(*director.overlayRoot(), at))
        return false;
    engine::ScrollView* view = scrollViewAt(*layer, at);
    // The list's later entries lie above (its container's lower ends): a turn
    // towards the player brings them down into view, as a wheel shows the
    // later entries of any list.
    return view && view->scrollBy(kWheelStep * clicks);
}
