#include "game/scenes/SceneRegistry.h"

#include "game/core/Navigation.h"

// Each screen adds its line here as it lands; explicit, because self-registering
// objects in a static library are dropped by the linker. This is the one file that
// includes every screen's header.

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

void RegisterGameScenes() {
    // The quiz loop.
    RegisterSceneFactory("CSceneSearch", [] { return CreateLayerScene<CSceneSearch>(); });
    RegisterSceneFactory("CSceneGame", [] { return CreateLayerScene<CSceneGame>(); });
    RegisterSceneFactory("CSceneInvite", [] { return CreateLayerScene<CSceneInvite>(); });
    RegisterSceneFactory("CSceneAD", [] { return CreateLayerScene<CSceneAD>(); });

    // Rooms and collection.
    RegisterSceneFactory("CSceneMain", [] { return CreateLayerScene<CSceneMain>(); });
    RegisterSceneFactory("CSceneBook", [] { return CreateLayerScene<CSceneBook>(); });
    RegisterSceneFactory("CSceneReward", [] { return CreateLayerScene<CSceneReward>(); });

    // The intro, title and options.
    RegisterSceneFactory("CSceneNew", [] { return CreateLayerScene<CSceneNew>(); });
    RegisterSceneFactory("CSceneStart", [] { return CreateLayerScene<CSceneStart>(); });
    RegisterSceneFactory("CSceneOption", [] { return CreateLayerScene<CSceneOption>(); });
}
