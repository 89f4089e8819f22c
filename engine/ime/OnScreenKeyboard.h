#pragma once
// An on-screen two-set keyboard over the bottom of the screen, for mouse and
// touch: three rows of jamo, Shift (ㄲㄸㅃㅆㅉㅒㅖ, for one letter), Backspace,
// Space and Done. Its keys go to the keyboard like physical ones; it swallows
// every touch on its panel.
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Node.h"

namespace engine {
class Label;
}

namespace engine::ime {

class OnScreenKeyboard : public Node {
public:
    static constexpr float kHeight = 256;
    // Keys that are not letters.
    static constexpr char kShift = 1, kBackspace = '\b', kSpace = ' ', kDone = '\r';

    OnScreenKeyboard();
    ~OnScreenKeyboard() override;
    static std::unique_ptr<OnScreenKeyboard> create() { return std::make_unique<OnScreenKeyboard>(); }
    const char* className() const override { return "OnScreenKeyboard"; }

    // The centre of a key in design space: a two-set letter ('q'; Shift is
    // pressed separately) or one of the constants above. (-1, -1) if none.
    Vec2 keyCenter(char key) const;
    bool isShifted() const { return shifted_; }

    void onEnter() override;
    void onExit() override;

private:
    struct Key {
        char code;
        Rect box;
        Label* label = nullptr;
    };
    void build();
    void relabel();
    const Key* keyAt(Vec2 p) const;
    void press(char code);

    std::vector<Key> keys_;
    bool shifted_ = false;
    TouchListener* listener_ = nullptr;
    const Key* pressed_ = nullptr;
};

// The jamo a two-set key gives ("ㅂ" for 'q', "ㅃ" for 'Q'), "" for others.
std::string JamoOfKey(char key);

}  // namespace engine::ime
