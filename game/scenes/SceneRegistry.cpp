#include "scenes/SceneRegistry.h"

#include "core/Navigation.h"

// Each screen adds its line here as it lands; explicit, because self-registering
// objects in a static library are dropped by the linker.
void RegisterGameScenes() {}
