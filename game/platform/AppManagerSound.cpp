// Sound methods of AppManager. The sound table and its gating by the options
// arrive with the audio layer; until then the button feedback is silent.
#include "core/AppManager.h"

void AppManager::PlayDefaultButton() {}
