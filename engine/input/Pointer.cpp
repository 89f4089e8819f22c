/*
 * Turns a pointer action into a dispatcher call that waits in the director's input queue.
 */
#include "engine/input/Pointer.h"

#include "engine/director/Director.h"

namespace engine {

void QueueTouch(const PointerAction& action) {
    void (EventDispatcher::*fn)(int, Vec2) = nullptr;
    switch (action.kind) {
        case PointerAction::Kind::Began: fn = &EventDispatcher::touchBegan; break;
        case PointerAction::Kind::Moved: fn = &EventDispatcher::touchMoved; break;
        case PointerAction::Kind::Ended: fn = &EventDispatcher::touchEnded; break;
        default: return;
    }
    const int id = action.touchId;
    const Vec2 at = action.at;
    // Captured by value, because the action may be gone by the time the queue runs the call.
    Director::get().queueInput([fn, id, at] { (Director::get().events().*fn)(id, at); });
}

}  // namespace engine
