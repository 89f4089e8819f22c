#include "game/scenes/SceneRegistry.h"

#include "game/core/Navigation.h"
#include "game/core/ScreenGraph.h"

// The one file that includes every screen's header: the screen graph's rows are
// written here from the screens' own constants, and every screen they lead to is
// registered from them. Explicit, because self-registering objects in a static
// library are dropped by the linker.

// The quiz loop.
#include "game/quiz/CSceneGame.h"
#include "game/quiz/CSceneInvite.h"
#include "game/quiz/CSceneSearch.h"
#include "game/scenes/CSceneAD.h"

// Rooms and collection.
#include "game/rooms/CSceneBook.h"
#include "game/rooms/CSceneMain.h"
#include "game/rooms/CSceneReward.h"

// The intro, title and options.
#include "game/scenes/CSceneNew.h"
#include "game/scenes/CSceneOption.h"
#include "game/scenes/CSceneStart.h"

namespace {

// What each edge sets before leaving is the leaving screen's own Move_Next.
constexpr ScreenEdge kScreenGraph[] = {
    {kStartUp, kStartFirstRun, &Create<CSceneNew>, 0.0},
    {kStartUp, kStartReturning, &Create<CSceneStart>, 0.0},
    {CSceneNew::kClassName, kAnyNext, &Create<CSceneStart>, 0.5},
    {CSceneStart::kClassName, kAnyNext, &Create<CSceneMain>, 0.2},
    {CSceneMain::kClassName, CSceneMain::kNextSearch, &Create<CSceneSearch>, 0.3},
    {CSceneMain::kClassName, CSceneMain::kNextBook, &Create<CSceneBook>, 0.3},
    {CSceneMain::kClassName, CSceneMain::kNextOption, &Create<CSceneOption>, 0.3},
    {CSceneMain::kClassName, CSceneMain::kNextReward, &Create<CSceneReward>, 0.3},
    {CSceneSearch::kClassName, CSceneSearch::kNextMain, &Create<CSceneMain>, 0.3},
    {CSceneSearch::kClassName, CSceneSearch::kNextGame, &Create<CSceneGame>, 0.3},
    {CSceneGame::kClassName, CSceneGame::kNextAD, &Create<CSceneAD>, 0.0},
    {CSceneGame::kClassName, CSceneGame::kNextInvite, &Create<CSceneInvite>, 0.0},
    {CSceneInvite::kClassName, CSceneInvite::kNextAD, &Create<CSceneAD>, 0.0},
    {CSceneInvite::kClassName, CSceneInvite::kNextMain, &Create<CSceneMain>, 0.3},
    {CSceneAD::kClassName, kAnyNext, &Create<CSceneMain>, 0.0},
    {CSceneBook::kClassName, CSceneBook::kNextMain, &Create<CSceneMain>, 0.3},
    {CSceneOption::kClassName, kAnyNext, &Create<CSceneMain>, 0.5},
    {CSceneReward::kClassName, CSceneReward::kNextMain, &Create<CSceneMain>, 0.3},
};

}  // namespace

std::span<const ScreenEdge> ScreenGraph() { return kScreenGraph; }

void RegisterGameScenes() {
    for (const ScreenEdge& edge : kScreenGraph) RegisterSceneFactory(edge.to->name, edge.to->create);
}
