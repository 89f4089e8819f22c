#pragma once
// Texture loading and node creation for every screen: sprites cut from a
// picture, labels, empty containers, frame animations, filled rectangles and
// delayed calls, always with the same arguments in the same order, so a
// screen's layout reads as its table of numbers.
#include <functional>
#include <memory>
#include <string>

#include "engine/action/Action.h"
#include "engine/action/Animate.h"
#include "engine/base/Geometry.h"
#include "engine/render/Texture.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

// Anchor bits: 0x01 right, 0x02 horizontal centre (wins over right), 0x10 top,
// 0x20 vertical centre (wins over top); no bits = left / bottom.
enum ALIGN_TYPE : int {
    ALIGN_LEFT = 0x00,
    ALIGN_RIGHT = 0x01,
    ALIGN_HCENTER = 0x02,
    ALIGN_BOTTOM = 0x00,
    ALIGN_TOP = 0x10,
    ALIGN_VCENTER = 0x20,
    ALIGN_CENTER = 0x22,
};

// Where the package keeps what the screens load by name.
inline constexpr const char* kMenuDir = "pzImage/menu/";
inline constexpr const char* kCharDir = "pzImage/char/";
inline constexpr const char* kAdsDir = "pzImage/ads/";
inline constexpr const char* kFont = "font/font.ttf";

// The two colours every screen writes in.
inline constexpr engine::Color4B kWhite{255, 255, 255, 255};
inline constexpr engine::Color4B kBlack{0, 0, 0, 255};

class CDraw {
public:
    static CDraw* GetInstance();

    // The picture dir + name from the texture cache (loaded on first use); null
    // when the name is null or the file cannot be loaded.
    engine::Texture* GetTexture(const char* dir, const char* name);
    // Asks for dir + name to be decoded ahead, off the engine's thread, when it fits
    // the texture budget; `halfSize` when it will only be drawn at half size or less.
    void PrefetchTexture(const char* dir, const char* name, bool halfSize = false);

    // The anchor an alignment selects (takes any int, as the screens pass numbers).
    engine::Vec2 getAnchorPoint(int align);

    // A sprite of `rect` of `texture` added to `parent`. The tag is set only when
    // >= 0, the z-order only when >= -998 (-999 keeps the default), the scale only when not 1.
    engine::Sprite* createSpriteWithTexture(engine::Node* parent, engine::Texture* texture, engine::Rect rect,
                                            int align, int tag, int z_order, bool visible, float scale);
    // The same with no tag and no z-order, placed at `pos`.
    engine::Sprite* createSpriteWithTexture(engine::Node* parent, engine::Texture* texture, engine::Rect rect,
                                            engine::Vec2 pos, int align, bool visible, float scale);

    // A label as large as its text, left and top aligned inside, not attached; null
    // when the font cannot be opened.
    std::unique_ptr<engine::Label> DrawText(const char* text, float x, float y, const char* font, int size,
                                            engine::Color4B color, int align);
    // The same label added to `parent`.
    engine::Label* DrawText(engine::Node* parent, const char* text, float x, float y, const char* font, int size,
                            engine::Color4B color, int align);

    // Runs `action` on `node`, `speed` times as fast when `use_speed`.
    engine::Action* makeActionSpeed(engine::Node* node, std::unique_ptr<engine::Action> action, bool use_speed,
                                    float speed);
    // After `delay`, `callback` once. The timer is an action of `node`: it dies
    // with the node and stopping the node's actions cancels it.
    engine::Action* delay_and_callfunc(engine::Node* node, float delay, std::function<void()> callback,
                                       bool use_speed, float speed);

    // An empty sprite (a container) added to `parent` at (x, y). Tag before z-order;
    // each is set only when >= 0.
    engine::Sprite* makeDefaultSprite(engine::Node* parent, float x, float y, bool visible, int tag, int z_order);

    // `count` frames of `frame_w` x `frame_h` cut from a sheet: frame i in row
    // i / columns, column i % columns (0 columns: one row), from (origin_x, origin_y).
    // The sprite keeps the last frame when it ends.
    std::unique_ptr<engine::Animate> eff_make_animate(engine::Texture* texture, int count, int frame_w, int frame_h,
                                                      int columns, int loops, float frame_delay, int origin_x,
                                                      int origin_y);
    // Scales `label` down so its text is at most `max_width` wide; a text that fits
    // keeps scale 1.
    static void fit_width(engine::Label* label, float max_width);
    // Puts the animation's first frame on `sprite` now: an empty sprite about to run
    // it would otherwise show nothing (and have no size) until its first step.
    static void show_first_frame(engine::Sprite* sprite, const engine::Animate* animation);

    // A filled rectangle node (line width 2, no border) added to `parent`.
    engine::DrawNode* make_blind(engine::Node* parent, float x, float y, float width, float height,
                                 engine::Color4F color);

private:
    CDraw() = default;
};
