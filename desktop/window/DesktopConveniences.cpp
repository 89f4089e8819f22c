#include "desktop/window/DesktopConveniences.h"

#include <cstring>

#include "engine/director/Director.h"
#include "engine/ime/Keyboard.h"
#include "game/core/CZuLayer.h"
#include "game/quiz/CSceneGame.h"
#include "host/SceneDump.h"

namespace {

// A touch id of its own, apart from the mouse's and the finger's.
constexpr int kFieldTapId = 7;
// Keys wait this many frames at most for the field's editing to begin (the
// input layer opens its keyboard after a short delay of its own).
constexpr int kLetterPatience = 120;

bool screenIs(const char* className) {
    const CZuLayer* layer = ScreenLayer();
    return layer && !engine::Director::get().isInTransition() && std::strcmp(layer->className(), className) == 0;
}

void queueTouch(void (engine::EventDispatcher::*fn)(int, engine::Vec2), int id, engine::Vec2 p) {
    engine::Director::get().queueInput([fn, id, p] { (engine::Director::get().events().*fn)(id, p); });
}

}  // namespace

bool DesktopConveniences::keyWhileWaiting(char key) {
    if (waitingLetters_.empty()) return false;
    waitingLetters_ += key;
    return true;
}

bool DesktopConveniences::letterWithoutEditing(char letter) {
    if (!waitingLetters_.empty()) {
        // The field was tapped already; its editing has not begun yet.
        waitingLetters_ += letter;
        return true;
    }
    const CZuLayer* layer = ScreenLayer();
    if (!screenIs("CSceneGame") || layer->state != CSceneGame::kStateReady || layer->popup_open) return false;
    const ButtonRow& field = CSceneGame::kButtons[CSceneGame::kButtonAnswer];
    const engine::Vec2 centre{(static_cast<float>(field.x_min) + static_cast<float>(field.x_max)) / 2,
                              (static_cast<float>(field.y_min) + static_cast<float>(field.y_max)) / 2};
    // A tap as a finger makes it: it begins in one frame and ends in the next.
    queueTouch(&engine::EventDispatcher::touchBegan, kFieldTapId, centre);
    steps_.push_back([centre] { queueTouch(&engine::EventDispatcher::touchEnded, kFieldTapId, centre); });
    waitingLetters_ = std::string(1, letter);
    waitingFrames_ = 0;
    return true;
}

void DesktopConveniences::afterFrame() {
    if (!steps_.empty()) {
        steps_.front()();
        steps_.pop_front();
    }
    if (waitingLetters_.empty()) return;
    engine::ime::Keyboard& keyboard = engine::ime::Keyboard::get();
    if (keyboard.isEditing()) {
        const std::string letters = waitingLetters_;
        waitingLetters_.clear();
        engine::Director::get().queueInput([letters] {
            engine::ime::Keyboard& k = engine::ime::Keyboard::get();
            for (char c : letters) {
                if (c == '\n')
                    k.returnKey();
                else if (c == '\b')
                    k.backspace();
                else
                    k.key(c);
            }
        });
    } else if (++waitingFrames_ > kLetterPatience) {
        // The tap opened nothing (the screen had moved on): the letters are dropped.
        waitingLetters_.clear();
    }
}
