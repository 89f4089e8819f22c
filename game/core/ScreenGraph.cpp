#include "game/core/ScreenGraph.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"

const ScreenEdge* FindScreenEdge(std::string_view from, int next) {
    for (const ScreenEdge& edge : ScreenGraph()) {
        if (from == edge.from && (edge.next == kAnyNext || edge.next == next)) return &edge;
    }
    return nullptr;
}

bool GoToScreen(std::string_view from, int next) {
    const ScreenEdge* edge = FindScreenEdge(from, next);
    if (!edge) return false;
    // Through the registry, where every target is registered from the table; a test
    // may stand a probe in for a screen there.
    SceneFactory factory = FindSceneFactory(edge->to->name);
    if (!factory) {
        engine::logLine(engine::LogLevel::Warn, "main", "screen %s is not available", edge->to->name);
        return false;
    }
    std::unique_ptr<engine::Scene> scene = factory();
    if (!scene) return false;
    engine::Director::get().replaceScene(std::move(scene), edge->fade);
    return true;
}
