#include "core/AppManager.h"

AppManager* AppManager::GetInstance() {
    static AppManager instance;
    return &instance;
}

int AppManager::Load() { return 1; }
int AppManager::Save() { return 1; }
