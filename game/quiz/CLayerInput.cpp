/*
 * Shows a popup with a one-line text field and leaves what was typed in app->answer_text. init
 * builds the field and its frame and opens the keyboard 0.1 s later; the edit box then reports to
 * this layer as its delegate. When editing ends, the trimmed text is stored, field and frame are
 * hidden, and the popup closes after another 0.3 s. The state member keeps that ending from
 * running twice.
 */
#include "game/quiz/CLayerInput.h"

#include <cstdio>

#include "game/core/AppManager.h"
#include "game/platform/SoundTable.h"
#include "game/ui/CDraw.h"

namespace {
constexpr engine::Vec2 kFieldPos{270, 520};
constexpr engine::Size kEditSize{300, 36};
constexpr engine::Rect kFrameRect{0, 0, 320, 68};
constexpr float kFrameScale = 1.05f;
constexpr int kEditZ = 100;
// Higher than kEditZ, so the frame is drawn over the field.
constexpr int kFrameZ = 10000;
constexpr int kMaxLength = 12;
constexpr int kFontSize = 28;
constexpr float kKeyboardDelay = 0.1f;
constexpr float kCloseDelay = 0.3f;

}  // namespace

bool CLayerInput::init() {
    if (!CZuLayer::init()) return false;
    _init_Var();
    _init_input();
    app->PlayEff(kSoundPopup, false);
    draw->delay_and_callfunc(this, kKeyboardDelay, guarded([this] { _on_start(); }), false, 0);
    return true;
}

void CLayerInput::_init_input() {
    char path[256];
    std::snprintf(path, sizeof path, "%s%s", kMenuDir, "input_0.png");
    auto background = engine::Scale9Sprite::create(engine::TextureCache::get().addImage(path));
    auto box = engine::EditBox::create(kEditSize, std::move(background));
    box->setAnchorPoint({0.5f, 0.5f});
    box->setPosition(kFieldPos);
    box->setFont(kFont, kFontSize);
    box->setFontColor({0, 0, 0, 255});
    box->setTextHorizontalAlignment(engine::TextHAlignment::Center);
    box->setReturnType(engine::KeyboardReturnType::Done);
    box->setInputMode(engine::EditBoxInputMode::SingleLine);
    box->setInputFlag(engine::EditBoxInputFlag::Sensitive);
    box->setMaxLength(kMaxLength);
    box->setDelegate(this);
    // The box is moved into the layer here, so its setup has to come first; later code goes
    // through edit_box.
    edit_box = addChild(std::move(box), kEditZ);

    engine::Sprite* frame = draw->createSpriteWithTexture(this, draw->GetTexture(kMenuDir, "input_1.png"), kFrameRect,
                                                          kFieldPos, ALIGN_CENTER, true, 1.0f);
    if (frame) {
        frame->setScale(kFrameScale);
        // The tag is how editBoxEditingDidEnd finds the frame again to hide it.
        frame->setTag(kTagFrame);
        frame->setLocalZOrder(kFrameZ);
    }
}

void CLayerInput::_on_start() {
    if (edit_box) edit_box->openKeyboard();
    state = kStateEditing;
}

// Starting to type drops any earlier answer.
void CLayerInput::editBoxEditingDidBegin(engine::EditBox*) { app->answer_text.clear(); }

void CLayerInput::editBoxTextChanged(engine::EditBox*, const std::string&) {}

void CLayerInput::editBoxReturn(engine::EditBox*) {}

// Cuts trailing blanks only: "  cat \n" becomes "  cat", and text of nothing but blanks becomes
// "".
std::string CLayerInput::TrimAnswer(const std::string& text) {
    const size_t last = text.find_last_not_of(" \t\n\v");
    return last == std::string::npos ? std::string() : text.substr(0, last + 1);
}

void CLayerInput::editBoxEditingDidEnd(engine::EditBox* box) {
    // The quiz counts on exactly one close per opening: an editing that somehow
    // ends again while the layer is already closing is not a second answer.
    if (state >= kStateEnded) return;
    app->answer_text.clear();
    app->answer_text = TrimAnswer(box ? box->getText() : std::string());
    if (edit_box) edit_box->setVisible(false);
    if (engine::Node* frame = getChildByTag(kTagFrame)) frame->setVisible(false);
    next = 0;
    // Set before the delayed close is scheduled, so a second end within those 0.3 s returns early.
    state = kStateEnded;
    draw->delay_and_callfunc(this, kCloseDelay, guarded([this] { Move_Next(); }), false, 0);
}

void CLayerInput::Move_Next() { closePopup(kStateClosing); }
