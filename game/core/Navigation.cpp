/*
 * Routes platform values to the running scene's main layer and keeps a table of scene factories by
 * class name. A value first passes the cloud request check, then goes to the layer or onto a list
 * of dropped values, which grows until TakeDroppedValues empties it. The list and the table are
 * shared by the whole process.
 */
#include "game/core/Navigation.h"

#include <map>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "game/core/AppManager.h"
#include "game/core/CZuLayer.h"
#include "game/scenes/CLayerSnap.h"

namespace {
std::vector<int>& dropped() {
    static std::vector<int> values;
    return values;
}
// Built on first use, so registering is possible even during static initialisation.
std::map<std::string, SceneFactory>& factories() {
    static std::map<std::string, SceneFactory> table;
    return table;
}
}  // namespace

// The cast also gives null when the named child is not a CZuLayer.
CZuLayer* GetMainLayer() {
    engine::Scene* scene = engine::Director::get().getRunningScene();
    if (!scene) return nullptr;
    return dynamic_cast<CZuLayer*>(scene->getChildByName("mainlayer"));
}

bool DeliverIntValue(int value) {
    AppManager* app = AppManager::GetInstance();
    // Claimed before the layer is looked up, so a cloud answer is matched to its request even
    // during a scene change.
    switch (app->cloud_requests.claim(value)) {
        case CloudRequests::Claim::Drop:
            engine::logLine(engine::LogLevel::Warn, "platform",
                            "value %d dropped: no cloud request waits for it (none asked, or timed out)", value);
            dropped().push_back(value);
            return false;
        case CloudRequests::Claim::Loaded:
            // Whenever it comes, a successful load means the platform may have
            // replaced the file: nothing in memory may be written over it.
            app->shutSaveGate("a cloud save was loaded; it applies at the next start");
            CLayerSnap::ShowLoadedGame();
            return true;
        case CloudRequests::Claim::NotCloud:
        case CloudRequests::Claim::ToScreen: break;
    }
    CZuLayer* layer = GetMainLayer();
    if (!layer) {
        engine::logLine(engine::LogLevel::Warn, "platform", "value %d dropped: no mainlayer (scene change)", value);
        dropped().push_back(value);
        return false;
    }
    layer->onSendIntValue(value);
    return true;
}

void DropIntValue(int value, const char* layer, int state) {
    engine::logLine(engine::LogLevel::Warn, "platform", "value %d dropped: %s in state %d does not wait for it", value,
                    layer, state);
    dropped().push_back(value);
}

std::vector<int> TakeDroppedValues() {
    std::vector<int> out;
    // The swap leaves the shared list empty, so a value is handed out once.
    out.swap(dropped());
    return out;
}

// Registering a name again replaces its factory.
void RegisterSceneFactory(const std::string& className, SceneFactory factory) { factories()[className] = factory; }

SceneFactory FindSceneFactory(const std::string& className) {
    // Uses find, since operator[] would insert a null factory that SceneFactoryNames then lists.
    auto it = factories().find(className);
    return it == factories().end() ? nullptr : it->second;
}

std::vector<std::string> SceneFactoryNames() {
    std::vector<std::string> names;
    for (const auto& [name, f] : factories()) names.push_back(name);
    return names;
}

void ClearSceneFactoriesForTest() { factories().clear(); }
