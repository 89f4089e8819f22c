#pragma once
// The desktop's keyboard: where typed keys go while an edit box is editing.
//
// Two modes that never run together. Two-set (default): SDL text input stays
// off and the window hands over letters from key scancodes ('r' = ㄱ, Shift
// 'R' = ㄲ), composed by libhangul. System: the platform's input method, with
// its composition shown and its commits taken as they come. In both, an
// on-screen two-set keyboard over the bottom of the screen feeds the same keys.
//
// Return, Escape and focus loss end the editing, but only after the frame's
// pending key events are processed: the window (and the driver) calls
// finishPendingEnd() once the frame's events are in.
#include <functional>
#include <string>

namespace engine {
class Node;
}

namespace engine::ime {

// What the keyboard types into (the edit box).
class TextTarget {
public:
    virtual ~TextTarget() = default;
    virtual void keyboardKey(char key) = 0;
    virtual void keyboardText(const std::string& utf8) = 0;
    virtual void keyboardBackspace() = 0;
    // The system input method's text in progress ("" when none).
    virtual void keyboardComposition(const std::string& utf8) = 0;
    // The end of the editing; `byReturn` when the return key ended it.
    virtual void keyboardEnd(bool byReturn) = 0;
};

class Keyboard {
public:
    enum class Mode { TwoSet, System };

    static Keyboard& get();

    void setMode(Mode mode) { mode_ = mode; }
    Mode mode() const { return mode_; }
    // The on-screen keyboard appears while editing unless switched off.
    void setOnScreenEnabled(bool on) { onScreen_ = on; }
    bool onScreenEnabled() const { return onScreen_; }
    // The on-screen keyboard while it is shown (in the director's overlay root).
    Node* onScreenKeyboard() const { return panel_; }

    TextTarget* target() const { return target_; }
    bool isEditing() const { return target_ != nullptr; }
    // Called by the edit box when its editing begins and ends.
    void attach(TextTarget* target);
    void detach(TextTarget* target);

    // --- Input -------------------------------------------------------------------
    void key(char key);
    void text(const std::string& utf8);
    void backspace();
    void composition(const std::string& utf8);
    void returnKey() { requestEnd(true); }
    void escape() { requestEnd(false); }
    void focusLost() { requestEnd(false); }
    bool endPending() const { return endPending_; }
    void finishPendingEnd();

    // The window starts and stops the system's text input when editing begins and ends.
    std::function<void(bool editing)> onEditingChanged;

    // Tests and tear-down: no target, no panel, default modes.
    void reset();
    // The on-screen keyboard's node tells when it is destroyed (with the overlay root).
    void panelDestroyed(const Node* panel);

private:
    void requestEnd(bool byReturn);
    void showPanel(bool show);

    Mode mode_ = Mode::TwoSet;
    bool onScreen_ = true;
    TextTarget* target_ = nullptr;
    Node* panel_ = nullptr;
    bool endPending_ = false;
    bool endByReturn_ = false;
};

}  // namespace engine::ime
