/*
 * Draws a two-set keyboard as a node and turns taps into calls on the shared Keyboard. The
 * constructor lays out the caps once and records a box and a label for each in keys_; hit tests,
 * key centres and Shift relabelling all work from that list. Touches come through a listener that
 * exists between onEnter and onExit: the key under the finger is remembered when the touch begins,
 * and it fires only if the touch ends on the same key.
 */
#include "engine/ime/OnScreenKeyboard.h"

#include <cctype>
#include <cstring>

#include "engine/director/Director.h"
#include "engine/ime/Keyboard.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"

namespace engine::ime {

namespace {

constexpr const char* kRows[3] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
constexpr float kKeyW = 54, kRowH = 60, kBottom = 8;
constexpr Color4F kPanel{0.82f, 0.84f, 0.88f, 0.97f};
constexpr Color4F kLetterKey{1, 1, 1, 1};
constexpr Color4F kSpecialKey{0.68f, 0.71f, 0.77f, 1};
constexpr const char* kFont = "font/font.ttf";

struct JamoRow {
    char key;
    const char* plain;
    const char* shifted;
};

// A key with no second jamo repeats the plain one in the shifted column, so Shift with y still
// gives ㅛ.
constexpr JamoRow kJamo[] = {
    {'q', "ㅂ", "ㅃ"}, {'w', "ㅈ", "ㅉ"}, {'e', "ㄷ", "ㄸ"}, {'r', "ㄱ", "ㄲ"}, {'t', "ㅅ", "ㅆ"}, {'y', "ㅛ", "ㅛ"},
    {'u', "ㅕ", "ㅕ"}, {'i', "ㅑ", "ㅑ"}, {'o', "ㅐ", "ㅒ"}, {'p', "ㅔ", "ㅖ"}, {'a', "ㅁ", "ㅁ"}, {'s', "ㄴ", "ㄴ"},
    {'d', "ㅇ", "ㅇ"}, {'f', "ㄹ", "ㄹ"}, {'g', "ㅎ", "ㅎ"}, {'h', "ㅗ", "ㅗ"}, {'j', "ㅓ", "ㅓ"}, {'k', "ㅏ", "ㅏ"},
    {'l', "ㅣ", "ㅣ"}, {'z', "ㅋ", "ㅋ"}, {'x', "ㅌ", "ㅌ"}, {'c', "ㅊ", "ㅊ"}, {'v', "ㅍ", "ㅍ"}, {'b', "ㅠ", "ㅠ"},
    {'n', "ㅜ", "ㅜ"}, {'m', "ㅡ", "ㅡ"},
};

const char* specialLabel(char code) {
    switch (code) {
        // Arrows the game's font has (it lacks the usual shift and erase signs).
        case OnScreenKeyboard::kShift: return "↑";
        case OnScreenKeyboard::kBackspace: return "←";
        case OnScreenKeyboard::kSpace: return "띄어쓰기";
        case OnScreenKeyboard::kDone: return "완료";
        default: return "";
    }
}

}  // namespace

std::string JamoOfKey(char key) {
    // The casts matter because the ctype functions are undefined for negative char values.
    const bool upper = std::isupper(static_cast<unsigned char>(key));
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(key)));
    for (const JamoRow& row : kJamo)
        if (row.key == lower) return upper ? row.shifted : row.plain;
    return "";
}

OnScreenKeyboard::OnScreenKeyboard() {
    setContentSize({kDesignWidth, kHeight});
    build();
}

OnScreenKeyboard::~OnScreenKeyboard() { Keyboard::get().panelDestroyed(this); }

namespace {

// The key caps and their labels: opaque, so they are kept as one picture and
// redrawn only when a cap changes (Shift relabels them). The translucent panel
// under them stays a fill of its own.
class KeyCaps : public Node {
public:
    const char* className() const override { return "KeyCaps"; }
    bool isComposite() const override { return true; }
};

}  // namespace

void OnScreenKeyboard::build() {
    auto background = DrawNode::create();
    background->drawSolidRect({0, 0}, {kDesignWidth, kHeight}, kPanel);
    addChild(std::move(background), -1);
    auto capsNode = std::make_unique<KeyCaps>();
    capsNode->setContentSize({kDesignWidth, kHeight});
    Node* caps = addChild(std::move(capsNode), 0);
    DrawNode* shapes = caps->addChild(DrawNode::create(), -1);

    auto addKey = [&](char code, Rect box) {
        Key key{code, box, nullptr};
        const bool letter = std::isalpha(static_cast<unsigned char>(code));
        // The drawn cap is smaller than its box, 48 by 52 in a cell of 54 by 60, but the box keeps
        // the full cell, so a tap in the gap between two caps still hits a key.
        shapes->drawSolidRect({box.x + 3, box.y + 4}, {box.x + box.width - 3, box.y + box.height - 4},
                              letter ? kLetterKey : kSpecialKey);
        const std::string text = letter ? JamoOfKey(code) : specialLabel(code);
        // One-sign caps (letters, shift, erase) large; the two word caps smaller.
        const float size = letter || code == kShift || code == kBackspace ? 26.0f : 20.0f;
        auto label = Label::createWithTTF(text, kFont, size);
        if (!label) label = Label::createWithSystemFont(text, "", size);
        if (label) {
            label->setTextColor({40, 44, 52, 255});
            label->setPosition(box.x + box.width / 2, box.y + box.height / 2);
            // The caps node owns the label; the key only borrows the pointer for relabel(), and it
            // stays null when neither font gave a label.
            key.label = caps->addChild(std::move(label), 1);
        }
        keys_.push_back(key);
    };
    for (int row = 0; row < 3; ++row) {
        // Row 0 is the top one: its y is 8 + 60 * 3 = 188, then come 128 and 68, which leaves y =
        // 8 for Space and Done.
        const float y = kBottom + kRowH * static_cast<float>(3 - row);
        const size_t n = std::strlen(kRows[row]);
        // The first two rows are centred; the last starts at 54 * 1.5 = 81, just where the wide
        // Shift cap ends.
        const float x0 = row == 2 ? kKeyW * 1.5f : (kDesignWidth - kKeyW * static_cast<float>(n)) / 2;
        for (size_t i = 0; i < n; ++i) addKey(kRows[row][i], {x0 + kKeyW * static_cast<float>(i), y, kKeyW, kRowH});
    }
    addKey(kShift, {0, kBottom + kRowH, kKeyW * 1.5f, kRowH});
    addKey(kBackspace, {kDesignWidth - kKeyW * 1.5f, kBottom + kRowH, kKeyW * 1.5f, kRowH});
    addKey(kSpace, {0, kBottom, kKeyW * 7, kRowH});
    addKey(kDone, {kKeyW * 7, kBottom, kDesignWidth - kKeyW * 7, kRowH});
}

void OnScreenKeyboard::relabel() {
    for (Key& key : keys_) {
        if (!key.label || !std::isalpha(static_cast<unsigned char>(key.code))) continue;
        key.label->setString(JamoOfKey(shifted_ ? static_cast<char>(std::toupper(key.code)) : key.code));
    }
}

Vec2 OnScreenKeyboard::keyCenter(char code) const {
    for (const Key& key : keys_) {
        if (key.code == code) {
            const Vec2 local(key.box.x + key.box.width / 2, key.box.y + key.box.height / 2);
            return convertToWorldSpace(local);
        }
    }
    return {-1, -1};
}

// The pointer goes into keys_, which grows only in build(), so it stays valid from the start of a
// touch to its end. Null means the point lies outside every box.
const OnScreenKeyboard::Key* OnScreenKeyboard::keyAt(Vec2 p) const {
    const Vec2 local = convertToNodeSpace(p);
    for (const Key& key : keys_)
        if (key.box.containsPoint(local)) return &key;
    return nullptr;
}

void OnScreenKeyboard::press(char code) {
    Keyboard& keyboard = Keyboard::get();
    switch (code) {
        case kShift:
            // A second tap on Shift before any letter turns it off again.
            shifted_ = !shifted_;
            relabel();
            return;
        case kBackspace: keyboard.backspace(); return;
        case kSpace: keyboard.key(' '); return;
        case kDone:
            keyboard.returnKey();
            // A tap is a frame of its own: nothing else is pending behind it.
            keyboard.finishPendingEnd();
            return;
        default:
            keyboard.key(shifted_ ? static_cast<char>(std::toupper(static_cast<unsigned char>(code))) : code);
            // Shift holds for one letter; Space and Backspace return earlier and leave it on.
            if (shifted_) {
                shifted_ = false;
                relabel();
            }
    }
}

void OnScreenKeyboard::onEnter() {
    Node::onEnter();
    auto listener = TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch) {
        const Vec2 local = convertToNodeSpace(touch->getLocation());
        // Only the height is tested, so a touch beside the keys is claimed too and does not reach
        // what lies below.
        if (local.y < 0 || local.y > kHeight) return false;
        pressed_ = keyAt(touch->getLocation());
        return true;
    };
    listener->onTouchEnded = [this](Touch* touch) {
        const Key* key = keyAt(touch->getLocation());
        const Key* was = pressed_;
        pressed_ = nullptr;
        // A finger that slides from q to w types nothing, and neither does one that began or ended
        // off the keys.
        if (key && key == was) press(key->code);
    };
    listener_ = Director::get().events().addTouchListener(std::move(listener), this);
}

void OnScreenKeyboard::onExit() {
    // The dispatcher owns the listener and may free it in this call, so the pointer is dropped
    // right after.
    if (listener_) Director::get().events().removeListener(listener_);
    listener_ = nullptr;
    Node::onExit();
}

}  // namespace engine::ime
