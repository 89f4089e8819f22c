/*
 * Keystrokes go through a composer that holds the text, and after each edit the label and caret
 * are rebuilt from it. The keyboard calls the private handlers between attach and detach; those
 * that edit take a copy of the text first and pass it to changed(), which redraws and tells the
 * delegate only of a real difference. The editing_ flag gates taps, the caret and both ends of a
 * session.
 */
#include "engine/scene/EditBox.h"

#include "engine/director/Director.h"
#include "engine/scene/DrawNode.h"

namespace engine {

namespace {
constexpr float kPadding = 6;
constexpr float kCaretWidth = 2;
}  // namespace

EditBox::EditBox(Size size, std::unique_ptr<Scale9Sprite> background) {
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(size);
    if (background) {
        background->setAnchorPoint({0, 0});
        background->setPosition(0, 0);
        background->setPreferredSize(size);
        background_ = addChild(std::move(background), -1);
    }
    // The caret must exist before the first refresh(), which uses it unchecked. The child order
    // puts background, text and caret at -1, 1 and 2.
    caret_ = addChild(DrawNode::create(), 2);
    caret_->setVisible(false);
    refresh();
}

// The keyboard is handed a bare pointer to this box, so it has to let go before the box dies.
EditBox::~EditBox() { ime::Keyboard::get().detach(this); }

void EditBox::setFont(const std::string& fontFile, int size) {
    fontFile_ = fontFile;
    fontSize_ = size;
    // The font is given only when a label is created, so the old one is dropped and refresh()
    // builds another.
    if (label_) {
        label_->removeFromParent();
        label_ = nullptr;
    }
    refresh();
}

void EditBox::setFontColor(Color4B color) {
    fontColor_ = color;
    if (label_) label_->setTextColor(color);
}

void EditBox::setTextHorizontalAlignment(TextHAlignment h) {
    align_ = h;
    refresh();
}

void EditBox::setMaxLength(int n) { composer_.setMaxLength(n); }

// Null counts as empty text. The delegate is not told, since this bypasses changed().
void EditBox::setText(const char* text) {
    composer_.setText(text ? text : "");
    composition_.clear();
    refresh();
}

std::string EditBox::getText() const { return composer_.text(); }

void EditBox::openKeyboard() {
    if (editing_) return;
    editing_ = true;
    ime::Keyboard::get().attach(this);
    refresh();
    if (delegate_) delegate_->editBoxEditingDidBegin(this);
}

void EditBox::closeKeyboard() {
    if (editing_) keyboardEnd(false);
}

void EditBox::keyboardKey(char key) {
    const std::string before = getText();
    composer_.key(key);
    changed(before);
}

void EditBox::keyboardText(const std::string& utf8) {
    const std::string before = getText();
    // Committed text replaces the input method's preview; keeping both would show it twice.
    composition_.clear();
    composer_.insert(utf8);
    changed(before);
}

void EditBox::keyboardBackspace() {
    const std::string before = getText();
    composer_.backspace();
    changed(before);
}

// The preview is drawn but is not part of getText(), so the delegate hears nothing yet.
void EditBox::keyboardComposition(const std::string& utf8) {
    composition_ = utf8;
    refresh();
}

void EditBox::keyboardEnd(bool byReturn) {
    if (!editing_) return;
    const std::string before = getText();
    // Flushing comes before the comparison, so a change it makes to the text is still reported
    // ahead of the end of editing.
    composer_.flush();
    composition_.clear();
    changed(before);
    // Cleared before the last callbacks, so a closeKeyboard() made from them does nothing.
    editing_ = false;
    ime::Keyboard::get().detach(this);
    refresh();
    if (delegate_ && byReturn) delegate_->editBoxReturn(this);
    if (delegate_) delegate_->editBoxEditingDidEnd(this);
}

void EditBox::changed(const std::string& before) {
    // Redrawn first, so the delegate finds the box up to date. A refused key leaves the text equal
    // and is not reported.
    refresh();
    const std::string now = getText();
    if (now != before && delegate_) delegate_->editBoxTextChanged(this, now);
}

void EditBox::refresh() {
    const Size size = getContentSize();
    const std::string shown = getText() + composition_;
    if (!label_) {
        auto label = Label::createWithTTF(shown, fontFile_, static_cast<float>(fontSize_));
        if (!label) label = Label::createWithSystemFont(shown, "", static_cast<float>(fontSize_));
        if (!label) return;
        label->setTextColor(fontColor_);
        label_ = addChild(std::move(label), 1);
    }
    label_->setString(shown);
    // Text wider than the box shrinks to fit it, caret included, rather than run
    // past its frame.
    const float room = size.width - 2 * kPadding - kCaretWidth - 1;
    const float width = label_->getContentSize().width;
    // In a box 200 wide, room is 200 - 12 - 2 - 1 = 185, so text 370 wide is halved. The width
    // check keeps empty text in a tiny box from dividing by zero.
    label_->setScale(width > room && width > 0 ? room / width : 1.0f);
    const float y = size.height / 2;
    switch (align_) {
        case TextHAlignment::Left:
            label_->setAnchorPoint({0, 0.5f});
            label_->setPosition(kPadding, y);
            break;
        case TextHAlignment::Center:
            label_->setAnchorPoint({0.5f, 0.5f});
            label_->setPosition(size.width / 2, y);
            break;
        case TextHAlignment::Right:
            label_->setAnchorPoint({1, 0.5f});
            label_->setPosition(size.width - kPadding, y);
            break;
    }
    // The caret sits after the text while editing.
    caret_->clear();
    caret_->setVisible(editing_);
    if (editing_) {
        // The bounding box includes the scale. Left-aligned text filling that 185 ends at 191, so
        // the caret spans 192 to 194, just short of the right padding.
        const float right = label_->getBoundingBox().x + label_->getBoundingBox().width + 1;
        const float h = static_cast<float>(fontSize_);
        caret_->drawSolidRect({right, y - h / 2}, {right + kCaretWidth, y + h / 2},
                              {fontColor_.r / 255.0f, fontColor_.g / 255.0f, fontColor_.b / 255.0f, 1});
    }
}

void EditBox::onEnter() {
    Node::onEnter();
    // A tap inside the box starts the editing, as on the phone.
    auto listener = TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch) {
        // Refusing the touch while editing leaves it to other listeners.
        if (!isVisible() || editing_) return false;
        const Vec2 local = convertToNodeSpace(touch->getLocation());
        const Size s = getContentSize();
        return Rect(0, 0, s.width, s.height).containsPoint(local);
    };
    listener->onTouchEnded = [this](Touch* touch) {
        const Vec2 local = convertToNodeSpace(touch->getLocation());
        const Size s = getContentSize();
        // Tested again on release, so sliding off the box cancels the tap.
        if (Rect(0, 0, s.width, s.height).containsPoint(local)) openKeyboard();
    };
    listener_ = Director::get().events().addTouchListener(std::move(listener), this);
}

void EditBox::onExit() {
    if (listener_) Director::get().events().removeListener(listener_);
    listener_ = nullptr;
    // Leaving the tree while editing: the keyboard lets go without telling anyone.
    if (editing_) {
        editing_ = false;
        ime::Keyboard::get().detach(this);
    }
    Node::onExit();
}

void EditBox::describe(NodeDescription& out) const {
    out.hasText = true;
    out.text = getText();
}

}  // namespace engine
