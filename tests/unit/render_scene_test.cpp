// One headless frame of a scene holding every kind of picture the screens use,
// written to render_test_scene.png in the build tree and probed pixel by pixel
// (with tolerances, away from edges): a rotated and scaled sprite in a rotated
// parent, a flipped sprite, a wrapped and centred Korean label in fixed
// dimensions, a half-transparent blind, a frame animation on its third frame, a
// nine-slice field and a 512 x 512 back light at scale 2.2 turning through 360°.
#include <cmath>
#include <optional>

#include "engine/action/Action.h"
#include "engine/action/Animate.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "tests/unit/render_fixture.h"
#include "tests/TestPaths.h"

namespace {

using namespace rendertest;
using engine::Vec2;

constexpr engine::Color4B kCells[8] = {{200, 40, 40, 255},  {40, 180, 40, 255},  {40, 40, 200, 255},
                                       {200, 200, 40, 255}, {200, 40, 200, 255}, {40, 200, 200, 255},
                                       {120, 60, 20, 255},  {20, 60, 120, 255}};
constexpr engine::Color4B kFrame{30, 40, 120, 255};
constexpr engine::Color4B kField{250, 240, 200, 255};

// Quadrant colour of a quad picture at a point of its sprite; none near the edges.
std::optional<engine::Color4B> quadrantAt(Vec2 local, float size, bool flipX, float margin) {
    float px = flipX ? size - local.x : local.x;
    const float py = size - local.y;
    const float h = size / 2;
    for (float e : {0.0f, h, size})
        if (std::fabs(px - e) < margin || std::fabs(py - e) < margin) return std::nullopt;
    if (px < 0 || px > size || py < 0 || py > size) return std::nullopt;
    if (py < h) return px < h ? kRed : kGreen;
    return px < h ? kBlue : kYellow;
}

class RenderSceneTest : public RenderTest {
protected:
    // A 512 x 512 light: a disc of radius 80 in four quadrant colours, clear elsewhere.
    std::string backLight() {
        Picture p(512, 512);
        SDL_Surface* s = p.surface();
        for (int y = 0; y < 512; ++y) {
            for (int x = 0; x < 512; ++x) {
                const float dx = static_cast<float>(x) + 0.5f - 256, dy = static_cast<float>(y) + 0.5f - 256;
                if (dx * dx + dy * dy > 80.0f * 80.0f) continue;
                const engine::Color4B c = dy < 0 ? (dx < 0 ? kRed : kGreen) : (dx < 0 ? kBlue : kYellow);
                p.fill(x, y, 1, 1, c);
            }
        }
        (void)s;
        EXPECT_TRUE(p.save(package + "pzImage/menu/back_light.png"));
        return "pzImage/menu/back_light.png";
    }
    std::string sheet() {
        Picture p(160, 80);
        for (int i = 0; i < 8; ++i) p.fill((i % 4) * 40, (i / 4) * 40, 40, 40, kCells[i]);
        EXPECT_TRUE(p.save(package + "pzImage/menu/sheet.png"));
        return "pzImage/menu/sheet.png";
    }
    std::string field() {
        Picture p(30, 30, kFrame);
        p.fill(10, 10, 10, 10, kField);
        EXPECT_TRUE(p.save(package + "pzImage/menu/input_0.png"));
        return "pzImage/menu/input_0.png";
    }

    // Ink (dark pixels) of one band of rows: leftmost and rightmost x, or none.
    static std::optional<std::pair<float, float>> inkSpan(float yLow, float yHigh, float xLow, float xHigh) {
        std::optional<std::pair<float, float>> span;
        for (float y = yLow; y < yHigh; y += 1) {
            for (float x = xLow; x < xHigh; x += 1) {
                const engine::Color4B c = at(x + 0.5f, y + 0.5f);
                if (c.r + c.g + c.b > 3 * 110) continue;
                if (!span) span = std::make_pair(x, x);
                span->first = std::min(span->first, x);
                span->second = std::max(span->second, x);
            }
        }
        return span;
    }
};

TEST_F(RenderSceneTest, EveryKindOfPictureDrawsWhereItShould) {
    engine::TextureCache& cache = engine::TextureCache::get();
    engine::Scene* scene = runScene();

    auto paper = engine::DrawNode::create();
    paper->drawSolidRect({0, 0}, {540, 960}, {1, 1, 1, 1});
    scene->addChild(std::move(paper), -10);

    // A rotated and scaled sprite inside a rotated, scaled parent.
    auto parentNode = engine::Node::create();
    parentNode->setPosition(130, 820);
    parentNode->setRotation(20);
    parentNode->setScale(1.2f);
    engine::Node* parent = scene->addChild(std::move(parentNode));
    // Written once: rewriting a picture while the decode worker reads it is not a case the game has.
    const std::string quad = quadrants();
    auto turned = engine::Sprite::createWithTexture(cache.addImage(quad));
    turned->setRotation(25);
    turned->setScale(1.5f);
    engine::Sprite* turnedSprite = parent->addChild(std::move(turned));

    // A flipped sprite.
    auto flipped = engine::Sprite::createWithTexture(cache.addImage(quad));
    flipped->setPosition(410, 820);
    flipped->setScale(1.5f);
    flipped->setFlippedX(true);
    engine::Sprite* flippedSprite = scene->addChild(std::move(flipped));

    // A wrapped, centred Korean label in fixed dimensions (the purchase popup's message).
    auto label = engine::Label::createWithTTF("냥이 여덟 마리를 모으면 공원을 살 수 있다옹!", "font/font.ttf", 24,
                                              {380, 150}, engine::TextHAlignment::Center,
                                              engine::TextVAlignment::Center);
    ASSERT_NE(label, nullptr);
    label->setLineHeight(28);
    label->setTextColor({0, 0, 0, 255});
    label->setPosition(270, 640);
    engine::Label* message = scene->addChild(std::move(label));

    // A half-transparent blind.
    auto blind = engine::DrawNode::create();
    blind->drawPolygon({{20, 450}, {250, 450}, {250, 530}, {20, 530}}, {0, 0, 0, 0.5f}, 0, {});
    scene->addChild(std::move(blind));

    // A frame animation of a 4-column sheet, 0.1 s a frame.
    engine::Texture* sheetTexture = cache.addImage(sheet());
    auto animated = engine::Sprite::createWithTexture(sheetTexture, {0, 0, 40, 40});
    animated->setPosition(400, 490);
    animated->setScale(1.5f);
    engine::Sprite* animatedSprite = scene->addChild(std::move(animated));
    auto animation = engine::Animation::create();
    for (int i = 0; i < 8; ++i)
        animation->addSpriteFrameWithTexture(sheetTexture, {float(i % 4) * 40, float(i / 4) * 40, 40, 40});
    animation->setDelayPerUnit(0.1f);
    animatedSprite->runAction(engine::Animate::create(std::move(animation)));

    // A nine-slice field, 300 x 36, from a 30 x 30 picture with 10 px caps.
    auto fieldNode = engine::Scale9Sprite::create(cache.addImage(field()));
    fieldNode->setPreferredSize({300, 36});
    fieldNode->setPosition(270, 400);
    scene->addChild(std::move(fieldNode));

    // The back light, turning once every 4 s.
    auto light = engine::Sprite::createWithTexture(cache.addImage(backLight()));
    light->setPosition(270, 170);
    light->setScale(2.2f);
    engine::Sprite* lightSprite = scene->addChild(std::move(light), -5);
    lightSprite->runAction(engine::RepeatForever::create(engine::RotateBy::create(4.0, 360)));

    // 0.25 s: the third frame (index 2) of the animation is showing; the light has turned 22.5°.
    frames(15);
    EXPECT_EQ(animatedSprite->getTextureRect(), engine::Rect(80, 0, 40, 40));
    screen().draw();
    ASSERT_TRUE(screen().savePNG(testpaths::binaryDir() + "/render_test_scene.png"));

    // Sprites: probe a grid through each sprite's inverse transform.
    for (auto [sprite, flip] : {std::pair{turnedSprite, false}, std::pair{flippedSprite, true}}) {
        const engine::AffineTransform toLocal = sprite->nodeToWorldTransform().inverse();
        int probed = 0;
        for (float y = 740; y <= 900; y += 5) {
            for (float x = sprite == turnedSprite ? 40.0f : 340.0f; x <= (sprite == turnedSprite ? 230 : 480); x += 5) {
                const auto want = quadrantAt(toLocal.apply({x + 0.5f, y + 0.5f}), 64, flip, 3);
                if (!want) continue;
                ++probed;
                ASSERT_TRUE(ColorNear(at(x + 0.5f, y + 0.5f), *want, 40)) << "at " << x << ", " << y;
            }
        }
        EXPECT_GT(probed, 200);
    }

    // Label: several lines, each centred on x = 270, the block centred in the box.
    const auto& lines = message->layout().lines;
    ASSERT_GE(lines.size(), 2u);
    const float boxTop = 640 + 75;
    const float blockTop = boxTop - (150 - 28.0f * static_cast<float>(lines.size())) / 2;
    for (size_t i = 0; i < lines.size(); ++i) {
        const float top = blockTop - 28.0f * static_cast<float>(i);
        const auto span = inkSpan(top - 24, top - 4, 80, 460);
        ASSERT_TRUE(span) << "line " << i << " has no ink";
        EXPECT_NEAR((span->first + span->second) / 2, 270, 4) << "line " << i;
        EXPECT_LE(span->second - span->first, 380) << "line " << i;
    }
    EXPECT_FALSE(inkSpan(blockTop + 2, boxTop, 80, 460)) << "ink above the centred block";
    EXPECT_FALSE(inkSpan(boxTop - 150, blockTop - 28.0f * static_cast<float>(lines.size()) - 2, 80, 460))
        << "ink below the centred block";

    // Blind: white under half-transparent black.
    EXPECT_TRUE(ColorNear(at(135, 490), {128, 128, 128, 255}, 3));
    EXPECT_TRUE(ColorNear(at(300, 490), kWhite, 3)) << "the blind reaches beyond its rectangle";

    // Animation: the third cell's colour.
    EXPECT_TRUE(ColorNear(at(400, 490), kCells[2], 10));

    // Nine-slice: the 10 px caps keep their size; the middle stretches.
    EXPECT_TRUE(ColorNear(at(120 + 4, 400), kFrame, 20));
    EXPECT_TRUE(ColorNear(at(120 + 16, 400), kField, 20));
    EXPECT_TRUE(ColorNear(at(420 - 4, 400), kFrame, 20));
    EXPECT_TRUE(ColorNear(at(270, 382 + 4), kFrame, 20));
    EXPECT_TRUE(ColorNear(at(270, 400), kField, 20));

    // Back light: through a whole turn, probe its disc at the angles it reaches.
    for (int step = 0; step < 16; ++step) {
        if (step > 0) frames(15);
        screen().draw();
        const engine::AffineTransform toLocal = lightSprite->nodeToWorldTransform().inverse();
        int probed = 0;
        for (float r = 40; r <= 160; r += 40) {
            for (float deg = 10; deg < 360; deg += 20) {
                const float rad = deg * static_cast<float>(M_PI) / 180.0f;
                const Vec2 p(270 + r * std::cos(rad), 170 + r * std::sin(rad));
                const auto want = quadrantAt(toLocal.apply(p) - Vec2(256 - 80, 256 - 80), 160, false, 4);
                if (!want) continue;
                ++probed;
                ASSERT_TRUE(ColorNear(at(p.x, p.y), *want, 40))
                    << "rotation " << lightSprite->getRotation() << " at " << p.x << ", " << p.y;
            }
        }
        EXPECT_GT(probed, 40);
    }
}

}  // namespace
