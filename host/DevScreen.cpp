/*
 * Registers a minimal screen under a name, so it can be created without the game's own screens. A
 * tap on its single full-screen button replaces it with a new instance, while integers sent to it
 * collect in a list that the member dump shows.
 */
#include "host/DevScreen.h"

#include <vector>

#include "game/core/CZuLayer.h"
#include "game/core/Navigation.h"

namespace {

int g_generation = 0;

// One button over the whole screen, without scale feedback.
constexpr ButtonRow kButtons[] = {{0, 540, 0, 960, -1}};

class DevScreen : public CZuLayer {
public:
    const char* className() const override { return "DevScreen"; }

    bool init() override {
        if (!CZuLayer::init()) return false;
        clearMenu(menu_);
        registerListeners(kTouchButtonsOnly);
        addButtons(menu_, kButtons, {nullptr});
        // The counter outlives the screens, so a dump tells a replacement from its predecessor: 0
        // first, then 1.
        generation_ = g_generation++;
        state = 1;
        return true;
    }
    bool onTouchBegan(engine::Touch* touch) override { return menuTouchBegan(menu_, touch); }
    void onTouchEnded(engine::Touch*) override {
        // 0 is the index of the only button.
        if (menuTouchEnded(menu_) == 0) Move_Next();
    }
    // A development screen is not part of the game's screen graph.
    void Move_Next() override {
        stopAllActions();
        state = 2;
        replaceScene(CreateLayerScene<DevScreen>(), 0.3);
    }
    void onSendIntValue(int value) override { values_.push_back(value); }
    void describeMembers(MemberWriter& out) const override {
        out.add("generation", generation_);
        out.add("values", values_);
    }

private:
    S_SELECT_MENU menu_{};
    int generation_ = 0;
    std::vector<int> values_{};
};

}  // namespace

void RegisterDevScreen() {
    RegisterSceneFactory("DevScreen", [] { return CreateLayerScene<DevScreen>(); });
}
