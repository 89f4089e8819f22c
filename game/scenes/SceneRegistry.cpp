#include "scenes/SceneRegistry.h"

#include "core/Navigation.h"

// Each screen adds its line here as it lands; explicit, because self-registering
// objects in a static library are dropped by the linker. This is the one file that
// includes every screen's header.

// The quiz loop.
#include "quiz/CSceneGame.h"
#include "quiz/CSceneInvite.h"
#include "quiz/CSceneSearch.h"
#include "scenes/CSceneAD.h"

// Rooms and collection.
#include "rooms/CSceneBook.h"
#include "rooms/CSceneMain.h"
#include "rooms/CSceneReward.h"

// The intro, title and options.
#include "scenes/CSceneNew.h"
#include "scenes/CSceneOption.h"
#include "scenes/CSceneStart.h"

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
