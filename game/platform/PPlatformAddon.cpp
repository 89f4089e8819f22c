#include "platform/PPlatformAddon.h"

// The bridge to the platform side lands with its resolvers; until then no call leaves.
void PPlatformAddon::CallAppInfo() {}
