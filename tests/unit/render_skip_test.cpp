// A window skips drawing a frame that would show nothing new. Every kind of
// change must still be drawn in the frame it happens in: a node property, an
// action step, a label's text, an overlay, the caret and the on-screen
// keyboard of an edit box, a picture becoming ready, an expose or a resize
// (the window invalidates) — and a frame after it with no change is skipped.
// A picture whose file is still on its way (the browser's package) is laid out
// at once, draws nothing, and is drawn in the frame after its file arrives.
#include <functional>

#include "engine/action/Action.h"
#include "engine/ime/Keyboard.h"
#include "engine/scene/EditBox.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "tests/unit/render_fixture.h"

namespace {

using namespace rendertest;
using engine::ime::Keyboard;

class Delegate : public engine::EditBoxDelegate {
public:
    void editBoxReturn(engine::EditBox*) override {}
};

class RenderSkipTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        Keyboard::get().reset();
        Picture(30, 30, kWhite).save(package + "pzImage/menu/input_0.png");
        scene = runScene();
        sprite = scene->addChild(engine::Sprite::createWithTexture(engine::TextureCache::get().addImage(quadrants())));
        sprite->setPosition(100, 100);
        label = scene->addChild(engine::Label::createWithTTF("냥", "font/font.ttf", 28));
        label->setPosition(270, 700);
        auto made = engine::EditBox::create(
            {300, 36}, engine::Scale9Sprite::create(engine::TextureCache::get().addImage("pzImage/menu/input_0.png")));
        made->setPosition(270, 520);
        made->setFont("font/font.ttf", 28);
        made->setDelegate(&delegate);
        box = scene->addChild(std::move(made));
        // The window's way of drawing: only when the frame changed.
        engine::Director::get().setDrawHandler([this](bool) {
            if (screen().renderer().renderFrameIfChanged(true)) ++drawn;
        });
    }
    void TearDown() override {
        Keyboard::get().reset();
        RenderTest::TearDown();
    }
    // Whether the next frame draws.
    bool nextFrameDraws() {
        const int before = drawn;
        frames(1);
        return drawn > before;
    }

public:
    Delegate delegate;
    engine::Scene* scene = nullptr;
    engine::Sprite* sprite = nullptr;
    engine::Label* label = nullptr;
    engine::EditBox* box = nullptr;
    int drawn = 0;
};

TEST_F(RenderSkipTest, EveryKindOfChangeIsDrawnInItsFrameAndStillFramesAreSkipped) {
    struct Change {
        const char* what;
        std::function<void(RenderSkipTest&)> make;
    };
    const Change changes[] = {
        {"a node's position", [](RenderSkipTest& t) { t.sprite->setPosition(120, 100); }},
        {"a node's opacity", [](RenderSkipTest& t) { t.sprite->setOpacity(100); }},
        {"a node's colour", [](RenderSkipTest& t) { t.sprite->setColor({200, 10, 10}); }},
        {"a node's visibility", [](RenderSkipTest& t) { t.sprite->setVisible(false); }},
        {"a node shown again", [](RenderSkipTest& t) { t.sprite->setVisible(true); }},
        {"a texture rectangle", [](RenderSkipTest& t) { t.sprite->setTextureRect({0, 0, 32, 32}); }},
        {"z-order", [](RenderSkipTest& t) { t.sprite->setLocalZOrder(5); }},
        {"a new child", [](RenderSkipTest& t) { t.scene->addChild(engine::Sprite::createWithTexture(t.sprite->getTexture()))->setPosition(400, 400); }},
        {"a label's text", [](RenderSkipTest& t) { t.label->setString("냥이"); }},
        {"an overlay", [](RenderSkipTest& t) {
             engine::Director::get().overlayRoot()->addChild(engine::Sprite::createWithTexture(t.sprite->getTexture()))->setPosition(300, 300);
         }},
        {"the caret and the on-screen keyboard", [](RenderSkipTest& t) {
             Keyboard::get().setOnScreenEnabled(true);
             t.box->openKeyboard();
         }},
        {"a typed letter", [](RenderSkipTest&) { Keyboard::get().key('z'); }},
        {"the end of the editing", [](RenderSkipTest&) { Keyboard::get().returnKey(); Keyboard::get().finishPendingEnd(); }},
        {"an expose or a resize", [](RenderSkipTest&) { screen().renderer().invalidate(); }},
    };
    EXPECT_TRUE(nextFrameDraws());  // the first frame
    EXPECT_FALSE(nextFrameDraws());
    for (const Change& c : changes) {
        c.make(*this);
        EXPECT_TRUE(nextFrameDraws()) << c.what;
        EXPECT_FALSE(nextFrameDraws()) << "after " << c.what;
    }
}

TEST_F(RenderSkipTest, EveryStepOfARunningActionIsDrawnAndItsEndStopsTheDrawing) {
    EXPECT_TRUE(nextFrameDraws());
    sprite->runAction(engine::MoveTo::create(0.1, {200, 100}));
    // 0.1 s is six frames, each a step that moves the sprite.
    int steps = 0;
    while (nextFrameDraws()) ++steps;
    EXPECT_EQ(steps, 6);
    EXPECT_EQ(sprite->getPosition(), engine::Vec2(200, 100));
    // A delay changes nothing on screen.
    sprite->runAction(engine::DelayTime::create(0.2));
    for (int i = 0; i < 14; ++i) EXPECT_FALSE(nextFrameDraws()) << i;
}

TEST_F(RenderSkipTest, TheSkippedFrameLooksLikeTheDrawnOne) {
    EXPECT_TRUE(nextFrameDraws());
    const engine::Color4B before = at(100 - 16, 100 + 16);
    EXPECT_FALSE(nextFrameDraws());
    EXPECT_TRUE(ColorNear(at(100 - 16, 100 + 16), before, 0));
    sprite->setPosition(300, 100);
    EXPECT_TRUE(nextFrameDraws());
    EXPECT_TRUE(ColorNear(at(300 - 16, 100 + 16), kRed, 30));
}

TEST_F(RenderSkipTest, APictureOnItsWayIsLaidOutAtOnceDrawsNothingAndIsDrawnOnceItsFileArrives) {
    engine::TextureCache& cache = engine::TextureCache::get();
    const std::string later = package + "pzImage/menu/later.png";
    // The host's listing knows this picture's size, no other's.
    cache.setPendingHeaders([&](const std::string& full, engine::PictureHeader& out) {
        if (full != later) return false;
        out.width = 40;
        out.height = 30;
        return true;
    });
    struct Unset {
        ~Unset() { engine::TextureCache::get().setPendingHeaders(nullptr); }
    } unset;
    EXPECT_TRUE(nextFrameDraws());
    const engine::Color4B empty = at(400, 800);

    engine::Texture* t = cache.addImage("pzImage/menu/later.png");
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->isPending());
    EXPECT_EQ(t->getContentSize(), engine::Size(40, 30));
    EXPECT_EQ(cache.addImage(later), t);
    EXPECT_EQ(cache.addImage("pzImage/menu/unlisted.png"), nullptr);
    EXPECT_FALSE(cache.prefetch("pzImage/menu/later.png"));
    engine::Sprite* shown = scene->addChild(engine::Sprite::createWithTexture(t));
    shown->setPosition(400, 800);
    EXPECT_EQ(shown->getContentSize(), engine::Size(40, 30));
    EXPECT_TRUE(nextFrameDraws());  // the new child, drawn as nothing
    EXPECT_TRUE(ColorNear(at(400, 800), empty, 0));
    EXPECT_FALSE(nextFrameDraws());
    EXPECT_FALSE(t->hasDecodedPixels());

    // The file lands; until the host says so the texture does not look for it.
    ASSERT_TRUE(Picture(40, 30, kRed).save(later));
    EXPECT_FALSE(nextFrameDraws());
    EXPECT_TRUE(cache.pictureArrived(later));
    EXPECT_FALSE(t->isPending());
    EXPECT_FALSE(cache.pictureArrived(later));
    EXPECT_TRUE(nextFrameDraws());
    EXPECT_TRUE(ColorNear(at(400, 800), kRed, 8));
    EXPECT_FALSE(nextFrameDraws());
    // Without the host's listing a missing picture is no picture at all, as before.
    cache.setPendingHeaders(nullptr);
    EXPECT_EQ(cache.addImage("pzImage/menu/later2.png"), nullptr);
}

}  // namespace
