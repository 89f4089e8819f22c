#pragma once
// The game state as JSON for the headless driver's `dump`: the saved record with
// every named field (indexed slots as arrays), and the runtime fields of AppManager.
#include <nlohmann/json_fwd.hpp>

nlohmann::json recordToJson();
nlohmann::json runtimeToJson();
