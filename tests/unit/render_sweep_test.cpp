// A sweep of picture sizes, scales, angles, texture offsets, skews and far-off
// positions through the software renderer. SDL 2.26's software renderer has
// crashed on large rotated geometry; every combination here must draw, and
// draw the right rectangle of its picture where it should.
#include <cmath>

#include "engine/render/sdl/SdlRenderer.h"
#include "engine/scene/Sprite.h"
#include "tests/unit/render_fixture.h"

namespace {

using namespace rendertest;

constexpr engine::Color4B kOutside{20, 20, 200, 255};
constexpr engine::Color4B kInside{240, 120, 20, 255};

class RenderSweepTest : public RenderTest {};

TEST_F(RenderSweepTest, SizesAnglesOffsetsAndSkewsAllDrawTheirRectangle) {
    engine::Scene* scene = runScene();
    const int sizes[] = {1, 3, 64, 127, 128, 129, 300, 512, 1024};
    const float scales[] = {0.01f, 0.5f, 1.0f, 2.2f, 3.0f};
    const float angles[] = {0, 0.004f, 1, 45, 89.99f, 90, 135, 180, 270, 359.9f, -30, 725};
    int drawn = 0, probed = 0;
    for (int size : sizes) {
        // The picture: the outer colour with an inner rectangle the sprite shows.
        const int offset = size >= 8 ? size / 4 : 0;
        const int inner = size >= 8 ? size / 2 : size;
        Picture picture(size, size, kOutside);
        picture.fill(offset, offset, inner, inner, kInside);
        const std::string name = "pzImage/menu/sweep" + std::to_string(size) + ".png";
        ASSERT_TRUE(picture.save(package + name));
        engine::Texture* texture = engine::TextureCache::get().addImage(name);
        ASSERT_NE(texture, nullptr);
        const engine::Rect rect(static_cast<float>(offset), static_cast<float>(offset), static_cast<float>(inner),
                                static_cast<float>(inner));
        for (float scale : scales) {
            // Larger than about 2500 px on screen only measures SDL's temporary surfaces.
            if (static_cast<float>(inner) * scale > 2500) continue;
            for (float angle : angles) {
                for (int skew = 0; skew < 2; ++skew) {
                    for (const engine::Vec2 at0 : {engine::Vec2(270, 480), engine::Vec2(-4000, 9000)}) {
                        auto holder = engine::Node::create();
                        holder->setPosition(at0);
                        if (skew) holder->setScale(1.7f, 0.8f);
                        auto sprite = engine::Sprite::createWithTexture(texture, rect);
                        sprite->setRotation(angle);
                        sprite->setScale(scale);
                        sprite->setFlippedX((size + skew) % 2 == 1);
                        holder->addChild(std::move(sprite));
                        engine::Node* h = scene->addChild(std::move(holder));
                        screen().draw();
                        ++drawn;
                        // Centre of a sprite at least 6 px across: its inner colour.
                        const float across = static_cast<float>(inner) * scale * (skew ? 0.8f : 1.0f);
                        if (at0.x == 270 && across >= 6) {
                            ++probed;
                            ASSERT_TRUE(ColorNear(at(270, 480), kInside, 30))
                                << "size " << size << " scale " << scale << " angle " << angle << " skew " << skew;
                        }
                        if (at0.x != 270) {
                            ASSERT_TRUE(ColorNear(at(270, 480), kBlack, 0)) << "a far-off sprite drew on screen";
                        }
                        h->removeFromParent();
                        engine::Director::get().freeGraveyard();
                    }
                }
            }
        }
    }
    EXPECT_GT(drawn, 800);
    EXPECT_GT(probed, 250);
}

}  // namespace
