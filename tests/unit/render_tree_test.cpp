// What the tree walk composes: draw order by z (equal z by insertion), the
// node's own picture between its negative and non-negative children,
// visibility, opacity with and without cascading, colour, and the fade's
// black cover over a transition.
#include "engine/scene/DrawNode.h"
#include "engine/scene/Sprite.h"
#include "tests/unit/render_fixture.h"

namespace {

using namespace rendertest;

std::unique_ptr<engine::Sprite> square(engine::Texture* white, engine::Color3B colour, float x, float y) {
    auto s = engine::Sprite::createWithTexture(white, {0, 0, 40, 40});
    s->setColor(colour);
    s->setPosition(x, y);
    return s;
}

class RenderTreeTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        ASSERT_TRUE(Picture(40, 40, kWhite).save(package + "pzImage/menu/white.png"));
        white = engine::TextureCache::get().addImage("pzImage/menu/white.png");
        scene = runScene();
    }
    engine::Texture* white = nullptr;
    engine::Scene* scene = nullptr;
};

TEST_F(RenderTreeTest, HigherZDrawsOverAndEqualZByInsertion) {
    const engine::Color3B red{230, 30, 30}, green{30, 200, 60}, blue{40, 60, 220};
    scene->addChild(square(white, red, 100, 100), 5);
    scene->addChild(square(white, green, 110, 110), 5);   // same z, later: over red
    scene->addChild(square(white, blue, 120, 120), -998);  // below both
    // A parent's own picture lies between its z < 0 and z >= 0 children.
    engine::Sprite* parent = scene->addChild(square(white, red, 300, 300));
    parent->addChild(square(white, blue, 10, 20), -1);
    parent->addChild(square(white, green, 30, 20), 0);
    screen().draw();
    EXPECT_TRUE(ColorNear(at(85, 85), {230, 30, 30, 255}, 4));
    EXPECT_TRUE(ColorNear(at(112, 112), {30, 200, 60, 255}, 4));
    EXPECT_TRUE(ColorNear(at(135, 135), {40, 60, 220, 255}, 4));  // only blue reaches here
    EXPECT_TRUE(ColorNear(at(118, 118), {30, 200, 60, 255}, 4));  // green over blue
    // Parent spans 280..320; its z -1 child is under it, its z 0 child over it.
    EXPECT_TRUE(ColorNear(at(285, 295), {230, 30, 30, 255}, 4));
    EXPECT_TRUE(ColorNear(at(305, 295), {30, 200, 60, 255}, 4));
    EXPECT_TRUE(ColorNear(at(275, 295), {40, 60, 220, 255}, 4));
}

TEST_F(RenderTreeTest, OpacityCascadesOnlyWhereAsked) {
    auto paper = engine::DrawNode::create();
    paper->drawSolidRect({0, 0}, {540, 960}, {1, 1, 1, 1});
    scene->addChild(std::move(paper), -10);
    engine::Node* plain = scene->addChild(engine::Node::create());
    plain->setOpacity(128);
    plain->addChild(square(white, {0, 0, 0}, 100, 100));
    engine::Node* cascading = scene->addChild(engine::Node::create());
    cascading->setOpacity(128);
    cascading->setCascadeOpacityEnabled(true);
    engine::Sprite* child = cascading->addChild(square(white, {0, 0, 0}, 200, 100));
    child->setOpacity(128);
    engine::Sprite* own = scene->addChild(square(white, {0, 0, 0}, 300, 100));
    own->setOpacity(64);
    screen().draw();
    EXPECT_TRUE(ColorNear(at(100, 100), kBlack, 2));                  // the parent's opacity does not reach it
    EXPECT_TRUE(ColorNear(at(200, 100), {191, 191, 191, 255}, 4));    // 0.5 x 0.5 of black over white
    EXPECT_TRUE(ColorNear(at(300, 100), {191, 191, 191, 255}, 4));    // its own 64
}

TEST_F(RenderTreeTest, HiddenNodesHideTheirChildren) {
    engine::Sprite* parent = scene->addChild(square(white, {230, 30, 30}, 100, 100));
    parent->addChild(square(white, {30, 200, 60}, 100, 100));
    parent->setVisible(false);
    screen().draw();
    EXPECT_TRUE(ColorNear(at(100, 100), kBlack, 0));
    EXPECT_TRUE(ColorNear(at(200, 200), kBlack, 0));
    parent->setVisible(true);
    screen().draw();
    EXPECT_TRUE(ColorNear(at(100, 100), {230, 30, 30, 255}, 4));
    EXPECT_TRUE(ColorNear(at(180, 180), {30, 200, 60, 255}, 4));
}

TEST_F(RenderTreeTest, AFadeDarkensTheOutgoingSceneThenLightensTheIncomingOne) {
    auto paper = engine::DrawNode::create();
    paper->drawSolidRect({0, 0}, {540, 960}, {1, 1, 1, 1});
    scene->addChild(std::move(paper));
    auto next = engine::Scene::create();
    auto red = engine::DrawNode::create();
    red->drawSolidRect({0, 0}, {540, 960}, {1, 0, 0, 1});
    next->addChild(std::move(red));
    engine::Director::get().replaceScene(std::move(next), 1.0);
    frames(1);
    frames(15);  // a quarter of the way: the white scene under half black
    auto* fade = dynamic_cast<engine::TransitionFade*>(engine::Director::get().getRunningScene());
    ASSERT_NE(fade, nullptr);
    screen().draw();
    const int keep = 255 - fade->coverOpacity();
    EXPECT_TRUE(ColorNear(at(270, 480), {uint8_t(keep), uint8_t(keep), uint8_t(keep), 255}, 3));
    frames(30);  // three quarters: the red scene coming out of black
    screen().draw();
    const int red255 = 255 - fade->coverOpacity();
    EXPECT_TRUE(ColorNear(at(270, 480), {uint8_t(red255), 0, 0, 255}, 3));
    EXPECT_GT(red255, 64);
    EXPECT_LT(red255, 192);
    frames(30);
    screen().draw();
    EXPECT_TRUE(ColorNear(at(270, 480), {255, 0, 0, 255}, 0));
}

}  // namespace
