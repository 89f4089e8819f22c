/*
 * Builds the nodes, actions and animations that screens are made of, behind one shared instance.
 * Builders configure a node, move it into its parent and hand back a plain pointer, so the parent
 * owns the node and the pointer must not outlive it. Where a parent is asked for and is null, the
 * result is null and nothing stays attached. Label and animation makers that take no parent return
 * ownership to the caller instead. Delayed calls are built as actions and started through the same
 * helper as other actions, so they depend on the node they run on.
 */
#include "game/ui/CDraw.h"

#include <cstring>
#include <string>

namespace {
constexpr size_t kPathBuffer = 256;
}  // namespace

CDraw* CDraw::GetInstance() {
    // Built on the first call and kept until the program ends, so callers may hold the pointer but
    // must not delete it.
    static CDraw instance;
    return &instance;
}

engine::Texture* CDraw::GetTexture(const char* dir, const char* name) {
    if (!dir || !name) return nullptr;
    // At most 255 characters, as the path buffer of the phone build.
    const size_t dirLen = std::strlen(dir), nameLen = std::strlen(name);
    // The sum must leave room for the terminator: with the 13 characters of "pzImage/menu/", a
    // name of 242 makes 255 and passes, while 243 makes 256 and is refused.
    if (dirLen + nameLen >= kPathBuffer) return nullptr;
    // The zero fill supplies the terminator, since neither copy below brings one.
    char path[kPathBuffer] = {};
    std::memcpy(path, dir, dirLen);
    std::memcpy(path + dirLen, name, nameLen);
    return engine::TextureCache::get().addImage(path);
}

void CDraw::PrefetchTexture(const char* dir, const char* name, bool halfSize) {
    if (!dir || !name) return;
    // The two parts are joined without a separator, as in GetTexture, so dir must end in its slash
    // for both to name the same file.
    engine::TextureCache::get().prefetch(std::string(dir) + name, halfSize);
}

engine::Vec2 CDraw::getAnchorPoint(int align) {
    float x = 0, y = 0;
    // The centre bit is tested first on each axis, which is what makes it win: 0x22 gives (0.5,
    // 0.5), 0x11 gives (1, 1), and 0x03 gives x = 0.5.
    if (align & ALIGN_HCENTER)
        x = 0.5f;
    else if (align & ALIGN_RIGHT)
        x = 1.0f;
    if (align & ALIGN_VCENTER)
        y = 0.5f;
    else if (align & ALIGN_TOP)
        y = 1.0f;
    return {x, y};
}

engine::Sprite* CDraw::createSpriteWithTexture(engine::Node* parent, engine::Texture* texture, engine::Rect rect,
                                               int align, int tag, int z_order, bool visible, float scale) {
    auto sprite = engine::Sprite::createWithTexture(texture, rect);
    sprite->setAnchorPoint(getAnchorPoint(align));
    sprite->setVisible(visible);
    if (scale != 1.0f) sprite->setScale(scale);
    if (tag >= 0) sprite->setTag(tag);
    if (z_order >= -998) sprite->setLocalZOrder(z_order);
    // Checked before the move below: without a parent the sprite is still owned here and is
    // released on return.
    if (!parent) return nullptr;
    // addChild sets z-order and tag again; hand it the ones chosen above.
    const int z = sprite->getLocalZOrder(), t = sprite->getTag();
    return parent->addChild(std::move(sprite), z, t);
}

engine::Sprite* CDraw::createSpriteWithTexture(engine::Node* parent, engine::Texture* texture, engine::Rect rect,
                                               engine::Vec2 pos, int align, bool visible, float scale) {
    // Tag -1 and z-order -999 both fall below the limits tested in the other overload, so the
    // sprite keeps its defaults. The position can follow the attaching because nothing is drawn in
    // between.
    engine::Sprite* sprite = createSpriteWithTexture(parent, texture, rect, align, -1, -999, visible, scale);
    if (sprite) sprite->setPosition(pos);
    return sprite;
}

std::unique_ptr<engine::Label> CDraw::DrawText(const char* text, float x, float y, const char* font, int size,
                                               engine::Color4B color, int align) {
    if (!text || !font) return nullptr;
    auto label = engine::Label::createWithTTF(text, font, static_cast<float>(size), {},
                                              engine::TextHAlignment::Left, engine::TextVAlignment::Top);
    if (!label) return nullptr;
    label->setAnchorPoint(getAnchorPoint(align));
    label->setTextColor(color);
    label->setPosition(x, y);
    return label;
}

engine::Label* CDraw::DrawText(engine::Node* parent, const char* text, float x, float y, const char* font, int size,
                               engine::Color4B color, int align) {
    std::unique_ptr<engine::Label> label = DrawText(text, x, y, font, size, color, align);
    // A label built for a null parent is released here instead of leaking.
    if (!label || !parent) return nullptr;
    return parent->addChild(std::move(label));
}

engine::Action* CDraw::makeActionSpeed(engine::Node* node, std::unique_ptr<engine::Action> action, bool use_speed,
                                       float speed) {
    if (!node || !action) return nullptr;
    // Without use_speed the speed argument is ignored, so callers may pass 0 for it.
    if (use_speed) return node->runAction(engine::Speed::create(std::move(action), speed));
    return node->runAction(std::move(action));
}

engine::Action* CDraw::delay_and_callfunc(engine::Node* node, float delay, std::function<void()> callback,
                                          bool use_speed, float speed) {
    auto sequence =
        engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create(std::move(callback)));
    // The speed covers the waiting too: a delay of 1 second at speed 2 calls back after half a
    // second. With a null node the callback is dropped without being called.
    return makeActionSpeed(node, std::move(sequence), use_speed, speed);
}

engine::Sprite* CDraw::makeDefaultSprite(engine::Node* parent, float x, float y, bool visible, int tag,
                                         int z_order) {
    if (!parent) return nullptr;
    engine::Sprite* sprite = parent->addChild(engine::Sprite::create());
    sprite->setPosition(x, y);
    sprite->setVisible(visible);
    // Negative z-orders are ignored here, unlike in createSpriteWithTexture, which accepts them
    // down to -998.
    if (z_order >= 0) sprite->setLocalZOrder(z_order);
    if (tag >= 0) sprite->setTag(tag);
    return sprite;
}

void CDraw::fit_width(engine::Label* label, float max_width) {
    if (!label) return;
    const float width = label->getContentSize().width;
    // A label 300 wide with a limit of 240 gets scale 0.8. Any scale set earlier is overwritten,
    // and the test for a positive width keeps an empty label out of the division.
    label->setScale(width > max_width && width > 0 ? max_width / width : 1.0f);
}

void CDraw::show_first_frame(engine::Sprite* sprite, const engine::Animate* animation) {
    if (!sprite || !animation) return;
    const auto& frames = animation->animation().frames();
    if (!frames.empty()) sprite->setSpriteFrame(frames.front().texture, frames.front().rect);
}

std::unique_ptr<engine::Animate> CDraw::eff_make_animate(engine::Texture* texture, int count, int frame_w,
                                                         int frame_h, int columns, int loops, float frame_delay,
                                                         int origin_x, int origin_y) {
    auto animation = engine::Animation::create();
    for (int i = 0; i < count; ++i) {
        // With 4 columns of 64 x 64 frames and origin (0, 0), frame 5 falls in row 1, column 1 and
        // is cut at (64, 64).
        const int row = columns > 0 ? i / columns : 0;
        const int column = columns > 0 ? i % columns : i;
        animation->addSpriteFrameWithTexture(
            texture, engine::Rect(static_cast<float>(origin_x + column * frame_w),
                                  static_cast<float>(origin_y + row * frame_h), static_cast<float>(frame_w),
                                  static_cast<float>(frame_h)));
    }
    animation->setDelayPerUnit(frame_delay);
    animation->setLoops(loops);
    animation->setRestoreOriginalFrame(false);
    return engine::Animate::create(std::move(animation));
}

engine::DrawNode* CDraw::make_blind(engine::Node* parent, float x, float y, float width, float height,
                                    engine::Color4F color) {
    if (!parent) return nullptr;
    engine::DrawNode* blind = parent->addChild(engine::DrawNode::create(2.0f));
    // The offset is in the corners, not in the node's position, which stays at its default; moving
    // the node later shifts the rectangle from (x, y).
    blind->drawPolygon({{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}}, color, 0, {});
    return blind;
}
