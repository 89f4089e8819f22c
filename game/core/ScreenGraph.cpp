#include "game/core/ScreenGraph.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "game/core/Navigation.h"

namespace {

// What each edge sets before leaving is the leaving screen's own Move_Next.
constexpr ScreenEdge kScreenGraph[] = {
    {"start-up", kStartFirstRun, "CSceneNew", 0.0},
    {"start-up", kStartReturning, "CSceneStart", 0.0},
    {"CSceneNew", kAnyNext, "CSceneStart", 0.5},
    {"CSceneStart", kAnyNext, "CSceneMain", 0.2},
    {"CSceneMain", 2, "CSceneSearch", 0.3},
    {"CSceneMain", 4, "CSceneBook", 0.3},
    {"CSceneMain", 5, "CSceneOption", 0.3},
    {"CSceneMain", 15, "CSceneReward", 0.3},
    {"CSceneSearch", 0, "CSceneMain", 0.3},
    {"CSceneSearch", 2, "CSceneGame", 0.3},
    {"CSceneGame", 9, "CSceneAD", 0.0},
    {"CSceneGame", 10, "CSceneInvite", 0.0},
    {"CSceneInvite", 3, "CSceneAD", 0.0},
    {"CSceneInvite", 4, "CSceneMain", 0.3},
    {"CSceneAD", kAnyNext, "CSceneMain", 0.0},
    {"CSceneBook", 2, "CSceneMain", 0.3},
    {"CSceneOption", kAnyNext, "CSceneMain", 0.5},
    {"CSceneReward", 3, "CSceneMain", 0.3},
};

}  // namespace

std::span<const ScreenEdge> ScreenGraph() { return kScreenGraph; }

const ScreenEdge* FindScreenEdge(std::string_view from, int next) {
    for (const ScreenEdge& edge : kScreenGraph) {
        if (from == edge.from && (edge.next == kAnyNext || edge.next == next)) return &edge;
    }
    return nullptr;
}

bool GoToScreen(std::string_view from, int next) {
    const ScreenEdge* edge = FindScreenEdge(from, next);
    if (!edge) return false;
    SceneFactory factory = FindSceneFactory(edge->to);
    if (!factory) {
        engine::logLine(engine::LogLevel::Warn, "main", "screen %s is not available", edge->to);
        return false;
    }
    std::unique_ptr<engine::Scene> scene = factory();
    if (!scene) return false;
    engine::Director::get().replaceScene(std::move(scene), edge->fade);
    return true;
}
