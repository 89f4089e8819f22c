/*
 * Routes typed input to the one attached target and manages the on-screen panel around its
 * editing. Return, Escape and focus loss merely record an end, which finishPendingEnd() carries
 * out, so the target goes on receiving keys in between. The panel hangs in the overlay root and is
 * only pointed to from here.
 */
#include "engine/ime/Keyboard.h"

#include "engine/director/Director.h"
#include "engine/ime/OnScreenKeyboard.h"

namespace engine::ime {

// Above the scene, below the desktop's advertisement overlays.
constexpr int kPanelZ = 50;

Keyboard& Keyboard::get() {
    static Keyboard keyboard;
    return keyboard;
}

void Keyboard::attach(TextTarget* target) {
    if (target_ == target) return;
    // The old target may call detach() in here, which clears target_, so the new one is stored
    // afterwards.
    if (target_) target_->keyboardEnd(false);
    target_ = target;
    endPending_ = false;
    showPanel(onScreen_);
    if (onEditingChanged) onEditingChanged(true);
}

void Keyboard::detach(TextTarget* target) {
    // A target that was already replaced or detached changes nothing, so a late or second call
    // cannot end its successor's editing.
    if (!target_ || target_ != target) return;
    target_ = nullptr;
    endPending_ = false;
    showPanel(false);
    if (onEditingChanged) onEditingChanged(false);
}

void Keyboard::key(char k) {
    // Keys of the frame that ended the editing still arrive before the end.
    if (target_) target_->keyboardKey(k);
}

void Keyboard::text(const std::string& utf8) {
    if (target_) target_->keyboardText(utf8);
}

void Keyboard::backspace() {
    if (target_) target_->keyboardBackspace();
}

void Keyboard::composition(const std::string& utf8) {
    if (target_) target_->keyboardComposition(utf8);
}

void Keyboard::requestEnd(bool byReturn) {
    // The first request wins: Return followed by focus loss in the same frame still ends as
    // Return.
    if (!target_ || endPending_) return;
    endPending_ = true;
    endByReturn_ = byReturn;
}

void Keyboard::finishPendingEnd() {
    if (!endPending_ || !target_) return;
    endPending_ = false;
    TextTarget* target = target_;
    // The target detaches itself while ending.
    target->keyboardEnd(endByReturn_);
    detach(target);
}

void Keyboard::showPanel(bool show) {
    if (show && !panel_) {
        panel_ = Director::get().overlayRoot()->addChild(OnScreenKeyboard::create(), kPanelZ);
    } else if (!show && panel_) {
        Node* panel = panel_;
        // Cleared before the removal, so a panelDestroyed() call during it finds no panel to
        // forget.
        panel_ = nullptr;
        panel->removeFromParent();
    }
}

void Keyboard::panelDestroyed(const Node* panel) {
    if (panel_ == panel) panel_ = nullptr;
}

void Keyboard::reset() {
    // Dropped without keyboardEnd(), so the target is not told.
    target_ = nullptr;
    showPanel(false);
    endPending_ = false;
    mode_ = Mode::TwoSet;
    onScreen_ = true;
    onEditingChanged = nullptr;
}

}  // namespace engine::ime
