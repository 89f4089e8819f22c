#include "scenes/SceneRegistry.h"

#include "core/Navigation.h"

// Each screen adds its line here as it lands; explicit, because self-registering
// objects in a static library are dropped by the linker. This is the one file that
// includes every screen's header.

// The quiz loop.

// Rooms and collection.

// The intro, title and options.
#include "scenes/CSceneNew.h"
#include "scenes/CSceneOption.h"
#include "scenes/CSceneStart.h"

void RegisterGameScenes() {
    // The quiz loop.

    // Rooms and collection.

    // The intro, title and options.
    RegisterSceneFactory("CSceneNew", [] { return CreateLayerScene<CSceneNew>(); });
    RegisterSceneFactory("CSceneStart", [] { return CreateLayerScene<CSceneStart>(); });
    RegisterSceneFactory("CSceneOption", [] { return CreateLayerScene<CSceneOption>(); });
}
