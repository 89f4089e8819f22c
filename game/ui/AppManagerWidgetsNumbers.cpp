// Numbers drawn from the digit sheet: digits 20 wide advancing by 16, so
// neighbours overlap by 4, after an optional sign picture.
#include <cstdio>

#include "game/core/AppManager.h"
#include "game/ui/CDraw.h"

namespace {

constexpr int kDigitWidth = 20;
// Change this together with the start offsets in make_img_num, which repeat the step as 16 and 32.
constexpr int kDigitAdvance = 16;
constexpr int kDigitHeight = 28;

}  // namespace

// The digits show the magnitude only: a negative value gets no minus of its own, and the picture
// in front depends on sign alone. Values of sign other than 1 and 2 draw none.
engine::Sprite* AppManager::make_img_num(engine::Node* parent, int64_t value, int x, int y, int sign) {
    CDraw* draw = CDraw::GetInstance();
    engine::Sprite* number =
        draw->makeDefaultSprite(parent, static_cast<float>(x), static_cast<float>(y), true, -1, -1);
    if (!number) return nullptr;
    // The holder has no picture, so a fade on it, as in make_ani_img_num, reaches the digits only
    // through this setting.
    number->setCascadeOpacityEnabled(true);
    engine::Texture* sheet = draw->GetTexture(kMenuDir, "num.png");

    int start = 0;
    if (sign == 1) {
        draw->createSpriteWithTexture(number, sheet, engine::Rect(200, 0, 20, kDigitHeight), engine::Vec2(0, 0),
                                      ALIGN_LEFT, true, 1.0f);
        start = 16;
    } else if (sign == 2) {
        draw->createSpriteWithTexture(number, sheet, engine::Rect(220, 0, 40, kDigitHeight), engine::Vec2(0, 0),
                                      ALIGN_LEFT, true, 1.0f);
        start = 32;
    }

    // The magnitude in unsigned arithmetic: the most negative value has no positive twin.
    const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    // The largest 64-bit value has 20 digits, so the text and its terminator fit.
    char digits[24];
    const int count = std::snprintf(digits, sizeof digits, "%llu", static_cast<unsigned long long>(magnitude));
    // For 305 with sign 1 the digits stand at x 16, 32 and 48 and are cut from the sheet at x 60,
    // 0 and 100.
    for (int i = 0; i < count; ++i) {
        const int digit = digits[i] - '0';
        draw->createSpriteWithTexture(number, sheet,
                                      engine::Rect(static_cast<float>(kDigitWidth * digit), 0, kDigitWidth,
                                                   kDigitHeight),
                                      engine::Vec2(static_cast<float>(start + kDigitAdvance * i), 0), ALIGN_LEFT,
                                      true, 1.0f);
    }
    // The last digit counts with its full width: for 305 with sign 1 that is 16 + 48 + 20 - 16 =
    // 68, which is 48 + 20.
    number->setContentSize(
        engine::Size(static_cast<float>(start + kDigitAdvance * count + kDigitWidth - kDigitAdvance), kDigitHeight));
    return number;
}
