/*
 * Finds the layer on screen and turns it into JSON in three views: the popups below it, the
 * members it reports about itself, and its node tree. ScreenLayer() may give null while the other
 * functions take references, so a caller checks its result first. The popup and tree views recurse
 * through the children.
 */
#include "host/SceneDump.h"

#include <nlohmann/json.hpp>

#include "engine/director/Director.h"
#include "game/core/CZuLayer.h"

namespace {

using nlohmann::json;

// Receives describeMembers() calls and stores each value under its name; a name reported twice
// keeps the last value. It holds a reference, so the object it fills must outlive it.
class JsonMembers : public MemberWriter {
public:
    explicit JsonMembers(json& j) : j_(j) {}
    void add(const char* name, int64_t value) override { j_[name] = value; }
    void add(const char* name, const std::string& value) override { j_[name] = value; }
    void add(const char* name, const std::vector<int>& values) override { j_[name] = values; }

private:
    json& j_;
};

// Descends into every child, popup or not, so a popup inside a plain node is found too. A popup is
// listed before those nested in it.
void collectPopups(const engine::Node& node, json& out) {
    for (const auto& child : node.getChildren()) {
        if (auto* popup = dynamic_cast<const CZuLayer*>(child.get())) {
            out.push_back({{"class", popup->className()},
                           {"tag", popup->getTag()},
                           {"state", popup->state},
                           {"kind", popup->popupKind()}});
        }
        collectPopups(*child, out);
    }
}

}  // namespace

CZuLayer* ScreenLayer() {
    engine::Scene* scene = engine::Director::get().getCurrentScreen();
    if (!scene) return nullptr;
    // The cast also gives null when no child has that name or the child is not a CZuLayer.
    return dynamic_cast<CZuLayer*>(scene->getChildByName("mainlayer"));
}

json PopupsToJson(const CZuLayer& layer) {
    json out = json::array();
    collectPopups(layer, out);
    return out;
}

json MembersToJson(const CZuLayer& layer) {
    // Starts as an object so that a layer reporting no members gives {} and not null.
    json out = json::object();
    JsonMembers writer(out);
    layer.describeMembers(writer);
    return out;
}

json NodeToJson(const engine::Node& node) {
    json j = {{"class", node.className()},
              {"tag", node.getTag()},
              {"name", node.getName()},
              {"visible", node.isVisible()},
              {"x", node.getPositionX()},
              {"y", node.getPositionY()},
              {"scale", node.getScaleX()},
              {"rotation", node.getRotation()},
              {"opacity", node.getOpacity()}};
    // "scale" holds the x factor, so the y factor appears only when it differs: 1 by 2 gives scale
    // 1 and scale_y 2.
    if (node.getScaleX() != node.getScaleY()) j["scale_y"] = node.getScaleY();
    engine::NodeDescription d;
    node.describe(d);
    if (!d.texture.empty()) j["texture"] = d.texture;
    if (d.hasRect) j["rect"] = {d.rect.x, d.rect.y, d.rect.width, d.rect.height};
    if (d.hasText) j["text"] = d.text;
    json children = json::array();
    for (const engine::Node* c : node.sortedChildren()) children.push_back(NodeToJson(*c));
    if (!children.empty()) j["children"] = std::move(children);
    return j;
}
