// Screen capture for sharing: "screenshot.jpg" in the platform's external
// directory, the scene alone (no desktop overlays) at 540 x 960, and a callback
// that runs exactly once, in the frame after the capture.
#include <unistd.h>

#include <fstream>

#include "engine/render/PictureCodec.h"
#include "engine/scene/DrawNode.h"
#include "game/core/AppManager.h"
#include "game/platform/PlatformResolver.h"
#include "game/platform/ZuUtil.h"
#include "tests/unit/render_fixture.h"

namespace {

using namespace rendertest;

// Drives the capture through real frames and reads the resulting file back from disk. Two
// full-screen fills in different colours, red in the scene and green on the overlay root, let one
// probed pixel tell which layers reached the picture.
class RenderCaptureTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        external = package + "external/";
        std::filesystem::create_directories(external);
        // The lambda captures `this` and reads `external` when it is called, so a test that
        // assigns `external` after SetUp changes the directory the capture gets. The value must
        // end in a slash, because the expected paths are formed by plain concatenation.
        resolver.add("com/rizar/assist/G", "getExternalPath", "()Ljava/lang/String;",
                     TableResolver::StringFn([this] { return external; }));
        SetPlatformResolver(&resolver);
        engine::Scene* scene = runScene();
        auto red = engine::DrawNode::create();
        // 0.9 and 0.1 come out near 230 and 26 as bytes (0.9 x 255 = 229.5), which is the colour
        // the pixel probe expects.
        red->drawSolidRect({0, 0}, {540, 960}, {0.9f, 0.1f, 0.1f, 1});
        scene->addChild(std::move(red));
        auto overlay = engine::DrawNode::create();
        overlay->drawSolidRect({0, 0}, {540, 960}, {0.1f, 0.9f, 0.1f, 1});
        engine::Director::get().overlayRoot()->addChild(std::move(overlay));
    }
    void TearDown() override {
        // The resolver is a member of this fixture, so it is unregistered before the fixture dies
        // and leaves the global pointer dangling.
        SetPlatformResolver(nullptr);
        RenderTest::TearDown();
    }
    std::string external;
    TableResolver resolver;
};

TEST_F(RenderCaptureTest, TheSceneIsWrittenAndTheCallbackComesOnceInTheNextFrame) {
    int calls = 0;
    bool ok = false;
    std::string path;
    ZuUtil::captureScreen([&](bool success, const std::string& p) {
        ++calls;
        ok = success;
        path = p;
    });
    // The first frame takes the picture and the second delivers the callback; five more then show
    // that it isn't repeated.
    frames(1);
    EXPECT_EQ(calls, 0);
    frames(1);
    EXPECT_EQ(calls, 1);
    frames(5);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(ok);
    EXPECT_EQ(path, external + "screenshot.jpg");
    SDL_Surface* shot = IMG_Load(path.c_str());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 540);
    EXPECT_EQ(shot->h, 960);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_ARGB8888, 0);
    // The pitch is in bytes, so dividing by 4 gives pixels per row: with a pitch of 2160, 480 x
    // 2160 / 4 + 270 is pixel 259470, the centre of the picture.
    const uint32_t v = static_cast<const uint32_t*>(rgba->pixels)[480 * rgba->pitch / 4 + 270];
    engine::Color4B c;
    SDL_GetRGBA(v, rgba->format, &c.r, &c.g, &c.b, &c.a);
    // The scene's red, not the overlay's green above it.
    EXPECT_TRUE(ColorNear(c, {230, 26, 26, 255}, 12));
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(shot);

    // The next capture overwrites the file, through AppManager as the screens call it.
    std::filesystem::resize_file(path, 10);
    // The file was just cut to 10 bytes, so a size above 1000 afterwards proves a fresh write, not
    // the first capture's leftover. A null node ties the request to no screen.
    AppManager::GetInstance()->makeCaptureScreen(nullptr, [&](bool success, const std::string&) {
        ++calls;
        ok = success;
    });
    frames(2);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(ok);
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
}

TEST_F(RenderCaptureTest, AFileThatCannotBeWrittenReportsFailureOnce) {
    // This directory is not created, so opening the file must fail. `ok` starts as true so that
    // the false seen below has to come from the callback.
    external = package + "no/such/dir/";
    int calls = 0;
    bool ok = true;
    std::string path;
    ZuUtil::captureScreen([&](bool success, const std::string& p) {
        ++calls;
        ok = success;
        path = p;
    });
    frames(4);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(ok);
    // A failed capture still hands over the path it tried.
    EXPECT_EQ(path, package + "no/such/dir/screenshot.jpg");
}

// A link planted at the picture's path (to any file the player can write) is
// replaced by the picture; the file it pointed at keeps every byte.
TEST_F(RenderCaptureTest, ALinkPlantedAtThePathIsReplacedAndItsTargetKept) {
    const std::string victim = package + "victim.txt";
    { std::ofstream(victim) << "the player's own notes"; }
    const std::string path = external + "screenshot.jpg";
    // create_symlink fails if something already exists at the path, while remove on an absent file
    // is no error.
    std::filesystem::remove(path);
    std::filesystem::create_symlink(victim, path);
    bool ok = false;
    ZuUtil::captureScreen([&](bool success, const std::string&) { ok = success; });
    frames(4);
    EXPECT_TRUE(ok);
    // is_symlink looks at the path itself, but file_size follows links. Without this check, a
    // picture written through the link into the victim would also pass the size test.
    EXPECT_FALSE(std::filesystem::is_symlink(path));
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
    std::ifstream in(victim);
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Comparing inside EXPECT_TRUE prints just the size on a mismatch, where EXPECT_EQ would dump
    // the whole content, possibly a binary picture.
    EXPECT_TRUE(kept == "the player's own notes") << kept.size() << " bytes there now";
    std::filesystem::remove(victim);
}

// The PNG shots (the driver's `shot`, the window's F12) go the same way.
TEST_F(RenderCaptureTest, APngShotReplacesALinkAtItsPath) {
    const std::string victim = package + "victim-png.txt";
    { std::ofstream(victim) << "kept"; }
    const std::string path = external + "shot.png";
    std::filesystem::remove(path);
    std::filesystem::create_symlink(victim, path);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    // This is EXPECT and not ASSERT, so a failed write still reaches the SDL_FreeSurface below.
    EXPECT_TRUE(engine::WritePNG(surface, path));
    SDL_FreeSurface(surface);
    EXPECT_FALSE(std::filesystem::is_symlink(path));
    SDL_Surface* back = IMG_Load(path.c_str());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->w, 8);
    SDL_FreeSurface(back);
    std::ifstream in(victim);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), "kept");
    std::filesystem::remove(victim);
}

// The screen that asked may leave before the picture is taken; its handler (a
// member function called through `this`) must then never run.
TEST_F(RenderCaptureTest, TheCallbackOfANodeThatHasLeftIsDropped) {
    struct Case {
        const char* what;
        bool leaves;
        int calls;
    };
    // The "stays" case is the control: it shows that four frames are enough for the callback to
    // arrive, so zero calls in "leaves" comes from the removal.
    for (const Case c : {Case{"stays", false, 1}, Case{"leaves", true, 0}}) {
        SCOPED_TRACE(c.what);
        engine::Node* asker = engine::Director::get().getRunningScene()->addChild(engine::Node::create());
        int calls = 0;
        AppManager::GetInstance()->makeCaptureScreen(asker, [&calls](bool, const std::string&) { ++calls; });
        // The node goes before any frame has run, so the request is still pending at that point.
        // `asker` must not be used after this line.
        if (c.leaves) asker->removeFromParent();
        frames(4);
        EXPECT_EQ(calls, c.calls);
    }
}

TEST_F(RenderCaptureTest, AnEmptyExternalPathReportsFailureAndWritesNothing) {
    const std::string cwd = std::filesystem::current_path().string();
    // With an empty directory the joined path would be the relative "screenshot.jpg", which lands
    // in the working directory. Moving to a fresh one makes such a stray file detectable.
    const std::string work = makeTempDir("pondrel-capture-cwd");
    std::filesystem::current_path(work);
    external = "";
    int calls = 0;
    bool ok = true;
    ZuUtil::captureScreen([&](bool success, const std::string&) {
        ++calls;
        ok = success;
    });
    frames(4);
    // The working directory belongs to the whole process, so it is restored before the checks and
    // before `work` is deleted, or later tests would run from a removed directory.
    std::filesystem::current_path(cwd);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(std::filesystem::exists(work + "screenshot.jpg"));
    std::filesystem::remove_all(work);
}

}  // namespace
