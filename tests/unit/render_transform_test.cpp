// The SDL backend draws every picture where the node transform says it is:
// each case renders one sprite of a four-colour picture and probes a grid of
// screen points through the inverse of the sprite's world transform.
#include <cmath>
#include <optional>

#include "engine/render/sdl/SdlRenderer.h"
#include "engine/scene/Sprite.h"
#include "tests/unit/render_fixture.h"

namespace {

using namespace rendertest;
using engine::Vec2;

// One sprite under one parent: the parent's rotation and scale apply on top of the sprite's own,
// and path is the drawing path whose counter must move for that combination.
struct TransformCase {
    const char* name;
    float parentRotation, parentScaleX, parentScaleY;
    float rotation, scaleX, scaleY;
    bool flipX, flipY;
    Vec2 anchor;
    // The drawing path the backend should take (the headless renderer is software,
    // so turned pictures take its own resampling, and scaled or mirrored ones are
    // copied from a picture scaled ahead).
    enum Path { Copy, Prescaled, Geometry, Turned } path;
};

// Uniform parent scale keeps a turn a turn: 20 and 25 degrees under scale 1.2 act as 45 degrees at
// scale 1.8. A parent scaled 2 by 1 over a child turned 30 degrees leaves the picture's sides no
// longer perpendicular, so those rows expect Geometry. A negative scale expects Turned even
// unrotated, unlike the flip flags, which expect Prescaled.
const TransformCase kCases[] = {
    {"unscaled", 0, 1, 1, 0, 1, 1, false, false, {0.5f, 0.5f}, TransformCase::Copy},
    {"plain", 0, 1, 1, 0, 2, 2, false, false, {0.5f, 0.5f}, TransformCase::Prescaled},
    {"flip x", 0, 1, 1, 0, 2, 2, true, false, {0.5f, 0.5f}, TransformCase::Prescaled},
    {"flip y", 0, 1, 1, 0, 2, 2, false, true, {0.5f, 0.5f}, TransformCase::Prescaled},
    {"flip both", 0, 1, 1, 0, 2, 2, true, true, {0.5f, 0.5f}, TransformCase::Prescaled},
    {"unscaled flip x", 0, 1, 1, 0, 1, 1, true, false, {0.5f, 0.5f}, TransformCase::Prescaled},
    {"bottom-left anchor", 0, 1, 1, 0, 1.5f, 1.5f, false, false, {0, 0}, TransformCase::Prescaled},
    {"shrunk", 0, 1, 1, 0, 0.7f, 0.9f, false, true, {0.5f, 0.5f}, TransformCase::Prescaled},
    {"rotated", 0, 1, 1, 37, 2, 2, false, false, {0.5f, 0.5f}, TransformCase::Turned},
    {"rotated in rotated parent", 20, 1.2f, 1.2f, 25, 1.5f, 1.5f, false, false, {0.5f, 0.5f},
     TransformCase::Turned},
    {"rotated and flipped", 0, 1, 1, -70, 2, 1.5f, true, false, {0.2f, 0.7f}, TransformCase::Turned},
    {"negative scale", 0, 1, 1, 0, -2, 2, false, false, {0.5f, 0.5f}, TransformCase::Turned},
    {"negative scale rotated", 0, 1, 1, 120, 2, -2, false, false, {0.5f, 0.5f}, TransformCase::Turned},
    {"upside down", 0, 1, 1, 180, 2, 2, false, false, {0.5f, 0.5f}, TransformCase::Turned},
    {"stretched unrotated", 0, 1, 1, 0, 3, 1, false, false, {0.5f, 0.5f}, TransformCase::Prescaled},
    {"skew: rotated child of a stretched parent", 0, 2, 1, 30, 1.5f, 1.5f, false, false, {0.5f, 0.5f},
     TransformCase::Geometry},
    {"skew and flip", 10, 1, 2.5f, 45, 1, 1, true, true, {0.5f, 0.5f}, TransformCase::Geometry},
};

// GoogleTest finds this overload by argument lookup, so failures print the case's name instead of
// its raw bytes.
void PrintTo(const TransformCase& c, std::ostream* os) { *os << c.name; }

// The colour the quadrant picture shows at a point of the sprite, or nothing
// within `margin` of an edge between colours.
std::optional<engine::Color4B> quadrantAt(Vec2 local, bool flipX, bool flipY, float margin) {
    // Node space counts y upwards and picture rows count down: local (16, 48) gives px 16, py 16,
    // which is red; with flipX px becomes 48, which is green.
    float px = local.x, py = 64 - local.y;
    if (flipX) px = 64 - px;
    if (flipY) py = 64 - py;
    // Tested before the bounds, so points just outside the picture are skipped too, and the
    // comparisons below never decide a point near an edge.
    for (float edge : {0.0f, 32.0f, 64.0f}) {
        if (std::fabs(px - edge) < margin || std::fabs(py - edge) < margin) return std::nullopt;
    }
    if (px < 0 || px > 64 || py < 0 || py > 64) return kBlack;
    if (py < 32) return px < 32 ? kRed : kGreen;
    return px < 32 ? kBlue : kYellow;
}

class RenderTransformTest : public RenderTest, public ::testing::WithParamInterface<TransformCase> {};

TEST_P(RenderTransformTest, PicturesLandWhereTheNodeTransformPutsThem) {
    const TransformCase& c = GetParam();
    engine::Scene* scene = runScene();
    auto parentNode = engine::Node::create();
    parentNode->setPosition(270, 480);
    parentNode->setRotation(c.parentRotation);
    parentNode->setScale(c.parentScaleX, c.parentScaleY);
    engine::Node* parent = scene->addChild(std::move(parentNode));
    auto sprite = engine::Sprite::createWithTexture(engine::TextureCache::get().addImage(quadrants()));
    sprite->setAnchorPoint(c.anchor);
    sprite->setRotation(c.rotation);
    sprite->setScale(c.scaleX, c.scaleY);
    sprite->setFlippedX(c.flipX);
    sprite->setFlippedY(c.flipY);
    // The scene owns both nodes after the moves; parent and s only borrow them and stay usable
    // while the scene holds them.
    engine::Sprite* s = parent->addChild(std::move(sprite));

    auto& r = screen().renderer();
    // Cleared right before the draw, so the counts below belong to this one sprite.
    r.resetPathCounts();
    screen().draw();
    const auto counts = r.pathCounts();
    const bool copied = c.path == TransformCase::Copy || c.path == TransformCase::Prescaled;
    // A prescaled picture is finally drawn by a copy, so it counts under both copy and prescaled.
    EXPECT_EQ(counts.copy, copied ? 1 : 0);
    EXPECT_EQ(counts.prescaled, c.path == TransformCase::Prescaled ? 1 : 0);
    EXPECT_EQ(counts.copyEx, 0);
    EXPECT_EQ(counts.geometry, c.path == TransformCase::Geometry ? 1 : 0);
    EXPECT_EQ(counts.turned, c.path == TransformCase::Turned ? 1 : 0);

    // The inverse includes the parent's transform and any negative scale but not the flips, which
    // quadrantAt therefore applies itself.
    const engine::AffineTransform toLocal = s->nodeToWorldTransform().inverse();
    int probed = 0;
    for (float y = 280; y <= 680; y += 7) {
        for (float x = 70; x <= 470; x += 7) {
            // Pixel centres, as the rasteriser samples them.
            const Vec2 p(x + 0.5f, y + 0.5f);
            // The margin is in picture units and widens as the sprite shrinks: scale 2 by 2 gives
            // 1, while 0.7 by 0.9 gives about 6.3.
            const auto want = quadrantAt(toLocal.apply(p), c.flipX, c.flipY, 4.0f / std::fabs(c.scaleX * c.scaleY));
            if (!want) continue;
            ++probed;
            // ASSERT stops at the first wrong point rather than reporting thousands.
            ASSERT_TRUE(ColorNear(at(p.x, p.y), *want, 40)) << c.name << " at (" << p.x << ", " << p.y << ")";
        }
    }
    // The grid has 58 by 58 points, 3364 in all; this keeps a case from passing because nearly
    // everything was skipped.
    EXPECT_GT(probed, 1000);
}

INSTANTIATE_TEST_SUITE_P(Cases, RenderTransformTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TransformCase>& test) {
                             std::string n = test.param.name;
                             // GoogleTest accepts only letters, digits and underscores here, so
                             // "flip x" becomes "flip_x"; case names must stay distinct after this
                             // replacement.
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

}  // namespace
