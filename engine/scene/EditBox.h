#pragma once
// A one-line text field on a nine-slice background, edited through the
// desktop keyboard (engine/ime/Keyboard.h). Its delegate hears, in order: the
// editing began; the text changed (after every change); the return key was
// pressed (only when it was); the editing ended (however it ended).
//
// The maximum length counts code points of the committed text plus the
// syllable in progress; a key that would pass it is refused. With the
// sensitive flag nothing typed is kept anywhere but in the box (no history,
// no suggestions, nothing logged) — which is what the desktop keyboard does
// for every field anyway.
#include <memory>
#include <string>

#include "engine/ime/HangulComposer.h"
#include "engine/ime/Keyboard.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scale9Sprite.h"

namespace engine {

class DrawNode;
class EditBox;

class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(EditBox* /*box*/) {}
    virtual void editBoxTextChanged(EditBox* /*box*/, const std::string& /*text*/) {}
    virtual void editBoxReturn(EditBox* box) = 0;
    virtual void editBoxEditingDidEnd(EditBox* /*box*/) {}
};

enum class KeyboardReturnType { Default, Done, Send, Search, Go, Next };
enum class EditBoxInputMode { Any, EmailAddress, Numeric, PhoneNumber, Url, Decimal, SingleLine };
enum class EditBoxInputFlag { Password, Sensitive, InitialCapsWord, InitialCapsSentence, InitialCapsAll, LowercaseAll };

class EditBox : public Node, private ime::TextTarget {
public:
    EditBox(Size size, std::unique_ptr<Scale9Sprite> background);
    ~EditBox() override;
    static std::unique_ptr<EditBox> create(Size size, std::unique_ptr<Scale9Sprite> background) {
        return std::make_unique<EditBox>(size, std::move(background));
    }
    const char* className() const override { return "EditBox"; }

    void setFont(const std::string& fontFile, int size);
    void setFontColor(Color4B color);
    void setTextHorizontalAlignment(TextHAlignment h);
    void setReturnType(KeyboardReturnType t) { returnType_ = t; }
    KeyboardReturnType getReturnType() const { return returnType_; }
    void setInputMode(EditBoxInputMode m) { inputMode_ = m; }
    EditBoxInputMode getInputMode() const { return inputMode_; }
    void setInputFlag(EditBoxInputFlag f) { inputFlag_ = f; }
    EditBoxInputFlag getInputFlag() const { return inputFlag_; }
    // In code points; 0 or less: no limit.
    void setMaxLength(int n);
    int getMaxLength() const { return composer_.maxLength(); }
    void setDelegate(EditBoxDelegate* d) { delegate_ = d; }
    EditBoxDelegate* getDelegate() const { return delegate_; }

    void setText(const char* text);
    // What is shown: committed text and the syllable in progress.
    std::string getText() const;

    // Starts editing as if the box had been tapped: the keyboard opens.
    void openKeyboard();
    bool isEditing() const { return editing_; }
    // Ends the editing now, as focus loss would (the keyboard usually does this).
    void closeKeyboard();

    void onEnter() override;
    void onExit() override;
    void describe(NodeDescription& out) const override;
    // While editing, the field is the platform's text view over the game view.
    bool drawsAboveScene() const override { return editing_; }

private:
    // Implements ime::TextTarget.
    void keyboardKey(char key) override;
    void keyboardText(const std::string& utf8) override;
    void keyboardBackspace() override;
    void keyboardComposition(const std::string& utf8) override;
    void keyboardEnd(bool byReturn) override;

    void changed(const std::string& before);
    void refresh();

    ime::HangulComposer composer_;
    std::string composition_;  // the system input method's, shown after the text
    Scale9Sprite* background_ = nullptr;
    Label* label_ = nullptr;
    DrawNode* caret_ = nullptr;
    std::string fontFile_ = "font/font.ttf";
    int fontSize_ = 20;
    Color4B fontColor_{0, 0, 0, 255};
    TextHAlignment align_ = TextHAlignment::Left;
    KeyboardReturnType returnType_ = KeyboardReturnType::Default;
    EditBoxInputMode inputMode_ = EditBoxInputMode::Any;
    EditBoxInputFlag inputFlag_ = EditBoxInputFlag::InitialCapsAll;
    EditBoxDelegate* delegate_ = nullptr;
    bool editing_ = false;
    TouchListener* listener_ = nullptr;
};

}  // namespace engine
