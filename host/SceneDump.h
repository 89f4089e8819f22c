#pragma once
// The screen as the headless dump shows it, shared by the driver's `dump` and
// the scene tests: which layer is the screen, its popups, its own members and
// the node tree, each as JSON.
#include <nlohmann/json_fwd.hpp>

class CZuLayer;
namespace engine {
class Node;
}

// The layer the player sees: the running scene's "mainlayer", and during a fade
// the incoming screen's. Null when there is none.
CZuLayer* ScreenLayer();
// Every popup open over `layer`, nested ones included, in draw order: class,
// tag, state and kind of each.
nlohmann::json PopupsToJson(const CZuLayer& layer);
// The layer's own named members (CZuLayer::describeMembers).
nlohmann::json MembersToJson(const CZuLayer& layer);
// A node and its subtree: class, tag, name, visible, position, scale, rotation,
// opacity, and texture, rect and text where the node has them.
nlohmann::json NodeToJson(const engine::Node& node);
