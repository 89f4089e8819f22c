#pragma once
// How the platform side and the delegate reach the screen that is showing.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

class CZuLayer;

// The running scene's child named "mainlayer", if the running scene has one.
CZuLayer* GetMainLayer();

// Delivers a platform value to "mainlayer". With no "mainlayer" (during a fade)
// the value is dropped and logged, never held for the next screen. A cloud answer
// is first tied to its request (CloudRequests): one nobody waits for is dropped,
// and a successful load shows the loaded page over the screen in front (or the
// next one) whatever that screen is doing. Returns whether it was delivered.
bool DeliverIntValue(int value);
// Drops a value that reached a screen waiting for none (a late answer after a
// time-out, a repeated one, one nobody asked for): logged, and listed like the
// values dropped during a fade.
void DropIntValue(int value, const char* layer, int state);
// Values dropped since the last call (the headless dump lists them).
std::vector<int> TakeDroppedValues();

// Screen classes by name, for the start scene shortcut and tests.
using SceneFactory = std::unique_ptr<engine::Scene> (*)();
void RegisterSceneFactory(const std::string& className, SceneFactory factory);
SceneFactory FindSceneFactory(const std::string& className);
std::vector<std::string> SceneFactoryNames();
// Empties the registry, so a test can see exactly what RegisterGameScenes adds.
void ClearSceneFactoriesForTest();
