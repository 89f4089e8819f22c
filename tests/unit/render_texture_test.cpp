// The texture cache: one decode per full path, the decoded pixels freed once
// the renderer has its texture, one warning per missing path, and a rectangle
// outside its picture stopping a test build.
#include "engine/scene/Sprite.h"
#include "render_fixture.h"

namespace {

using namespace rendertest;

class RenderTextureTest : public RenderTest {};

TEST_F(RenderTextureTest, EachPictureIsDecodedOnceAndFreedOnceUploaded) {
    const std::string name = quadrants();
    engine::TextureCache& cache = engine::TextureCache::get();
    engine::Texture* t = cache.addImage(name);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(cache.addImage(package + name), t);  // the full path is the key
    EXPECT_EQ(t->getPixelsWide(), 64);
    EXPECT_TRUE(t->hasDecodedPixels());
    engine::Scene* scene = runScene();
    auto sprite = engine::Sprite::createWithTexture(t);
    sprite->setPosition(270, 480);
    scene->addChild(std::move(sprite));
    screen().draw();
    EXPECT_FALSE(t->hasDecodedPixels());
    // Changing the file afterwards changes nothing: it is never read again.
    Picture(64, 64, kBlack).save(package + name);
    screen().draw();
    EXPECT_TRUE(ColorNear(at(270 - 16, 480 + 16), kRed, 30));
}

TEST_F(RenderTextureTest, JpegPicturesLoadToo) {
    Picture p(40, 30, kGreen);
    ASSERT_EQ(IMG_SaveJPG(p.surface(), (package + "pzImage/menu/bg.jpg").c_str(), 95), 0);
    engine::Texture* t = engine::TextureCache::get().addImage("pzImage/menu/bg.jpg");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getContentSize(), engine::Size(40, 30));
}

TEST_F(RenderTextureTest, AMissingPictureWarnsOncePerPathAndGivesAnEmptySprite) {
    ::testing::internal::CaptureStderr();
    engine::TextureCache& cache = engine::TextureCache::get();
    EXPECT_EQ(cache.addImage("pzImage/menu/none.png"), nullptr);
    EXPECT_EQ(cache.addImage("pzImage/menu/none.png"), nullptr);
    EXPECT_EQ(cache.addImage("pzImage/menu/other.png"), nullptr);
    const std::string log = ::testing::internal::GetCapturedStderr();
    size_t warnings = 0;
    for (size_t at = log.find("cannot load picture"); at != std::string::npos; at = log.find("cannot load picture", at + 1))
        ++warnings;
    EXPECT_EQ(warnings, 2u);
    auto sprite = engine::Sprite::create("pzImage/menu/none.png");
    EXPECT_EQ(sprite->getTexture(), nullptr);
    EXPECT_EQ(sprite->getContentSize(), engine::Size(0, 0));
}

#ifdef PONDREL_TEST_BUILD
using RenderTextureDeathTest = RenderTextureTest;

TEST_F(RenderTextureDeathTest, ARectangleOutsideItsPictureFailsLoudly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    engine::Texture* t = engine::TextureCache::get().addImage(quadrants());
    ASSERT_NE(t, nullptr);
    EXPECT_DEATH(engine::Sprite::createWithTexture(t, {60, 0, 10, 10}), "outside");
    EXPECT_DEATH(engine::Sprite::createWithTexture(t, {0, -1, 10, 10}), "outside");
    // The edge itself is inside.
    EXPECT_EQ(engine::Sprite::createWithTexture(t, {32, 32, 32, 32})->getContentSize(), engine::Size(32, 32));
}
#endif

}  // namespace
