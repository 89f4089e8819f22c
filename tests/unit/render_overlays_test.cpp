// The desktop's advertisement overlays: above every scene, modal ones taking
// all input, each done called once, surviving scene changes.
#include "desktop/platform/Overlays.h"
#include "engine/scene/DrawNode.h"
#include "tests/unit/render_fixture.h"

namespace {

using namespace rendertest;

// Counts the touches and key releases that reach the scene, so a test can tell whether an overlay
// swallowed input or let it through. Time advances by frames of a sixtieth of a second, and
// durations in seconds are checked by counting them: 1.0 is 60 frames.
class RenderOverlaysTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        scene = runScene();
        listenOn(scene);
    }
    void listenOn(engine::Scene* s) {
        auto touch = engine::TouchListener::create();
        touch->onTouchBegan = [this](engine::Touch*) {
            ++sceneTouches;
            // Returning true claims the touch for this listener. The count rises on began, so a
            // tap adds one.
            return true;
        };
        engine::Director::get().events().addTouchListener(std::move(touch), s);
        auto keys = engine::KeyListener::create();
        keys->onKeyReleased = [this](engine::KeyCode, engine::KeyEvent*) { ++sceneKeys; };
        engine::Director::get().events().addKeyListener(std::move(keys), s);
    }
    // Input is queued and handled inside the next frame, so a tap also costs one frame of any
    // running overlay's time. Frame totals in the tests must include it.
    static void tap(engine::Vec2 p) {
        engine::Director::get().queueInput([p] {
            engine::Director::get().events().touchBegan(1, p);
            engine::Director::get().events().touchEnded(1, p);
        });
        frames(1);
    }
    // The scene counts the release, not the press, so one call adds at most one to `sceneKeys`.
    // Like a tap, it uses up a frame.
    static void back() {
        engine::Director::get().queueInput([] {
            engine::Director::get().events().keyPressed(engine::KeyCode::Back);
            engine::Director::get().events().keyReleased(engine::KeyCode::Back);
        });
        frames(1);
    }
    engine::Scene* scene = nullptr;
    int sceneTouches = 0, sceneKeys = 0;
};

TEST_F(RenderOverlaysTest, AWatchedVideoAnswersZeroOnceAndTakesAllInputMeanwhile) {
    std::vector<int> answers;
    ShowVideoOverlay([&](int v) { answers.push_back(v); }, 2.0);
    EXPECT_TRUE(IsModalOverlayShown());
    tap({270, 480});
    back();
    EXPECT_EQ(sceneTouches, 0);
    EXPECT_EQ(sceneKeys, 0);
    // The tap and the key press took two frames, so this reaches frame 102 of the video's 120. The
    // next 30 pass its end.
    frames(100);
    EXPECT_TRUE(answers.empty());
    frames(30);
    EXPECT_EQ(answers, std::vector<int>{0});
    EXPECT_FALSE(IsModalOverlayShown());
    frames(120);
    EXPECT_EQ(answers, std::vector<int>{0});
    // The same tap that was swallowed during the video now reaches the scene, so the overlay has
    // let go of input.
    tap({270, 480});
    EXPECT_EQ(sceneTouches, 1);
}

TEST_F(RenderOverlaysTest, ClosingTheVideoEarlyAnswersOneAndNothingAfter) {
    std::vector<int> answers;
    ShowVideoOverlay([&](int v) { answers.push_back(v); }, 2.0);
    frames(30);
    tap({100, 100});  // not the close button
    EXPECT_TRUE(answers.empty());
    tap(VideoOverlayCloseButton());
    EXPECT_EQ(answers, std::vector<int>{1});
    // Runs well past the video's full 120 frames, to show that the original end time doesn't add a
    // second answer of 0.
    frames(200);
    EXPECT_EQ(answers, std::vector<int>{1});
}

TEST_F(RenderOverlaysTest, OverlaysSurviveASceneChangeAndDrawAboveIt) {
    int closed = 0;
    ShowInterstitialOverlay([&] { ++closed; }, 1.0);
    auto next = engine::Scene::create();
    auto white = engine::DrawNode::create();
    white->drawSolidRect({0, 0}, {540, 960}, {1, 1, 1, 1});
    next->addChild(std::move(white));
    engine::Director::get().replaceScene(std::move(next), 0.3);
    // The 0.3 second fade lasts about 18 frames, so it is over by now while the interstitial is
    // halfway through its 60.
    frames(30);
    EXPECT_TRUE(IsModalOverlayShown());
    screen().draw();
    // The interstitial's cream, not the white scene or the fade's black.
    EXPECT_TRUE(ColorNear(at(270, 150), {245, 237, 219, 255}, 4));
    // 30 + 29 = 59 frames, one short of the full second; the next frame closes it. The scene
    // change neither paused nor restarted the countdown.
    frames(29);
    EXPECT_EQ(closed, 0);
    frames(1);
    EXPECT_EQ(closed, 1);
    frames(60);
    EXPECT_EQ(closed, 1);
    screen().draw();
    EXPECT_TRUE(ColorNear(at(270, 150), kWhite, 0));
}

TEST_F(RenderOverlaysTest, TheBannerIsAStripOverTheBottomThatTakesNoInput) {
    SetBannerVisible(true);
    // Showing the banner twice must not stack: the single hide at the end has to be enough.
    SetBannerVisible(true);
    EXPECT_TRUE(IsBannerShown());
    EXPECT_FALSE(IsModalOverlayShown());
    screen().draw();
    // y runs upwards from the bottom, so 10 falls inside the strip and 70 is already above it,
    // where the empty scene is black.
    EXPECT_TRUE(ColorNear(at(10, 10), {51, 115, 217, 255}, 4));
    EXPECT_TRUE(ColorNear(at(10, 70), kBlack, 0));
    tap({10, 10});
    EXPECT_EQ(sceneTouches, 1);
    SetBannerVisible(false);
    EXPECT_FALSE(IsBannerShown());
}

// The desktop side's notice (nothing will be saved): a strip across the top that
// the game plays on under, and that goes by itself.
TEST_F(RenderOverlaysTest, ANoticeIsAStripOverTheTopThatTakesNoInputAndGoesByItself) {
    ShowNoticeOverlay("데이터 폴더에 쓸 수 없어 게임이 저장되지 않습니다", 1.0);
    EXPECT_TRUE(IsNoticeShown());
    EXPECT_FALSE(IsModalOverlayShown());
    screen().draw();
    // 0.15 x 255 x 0.85 is about 32.5, hence 33.
    EXPECT_TRUE(ColorNear(at(10, 940), {33, 33, 33, 255}, 6));  // 15 % grey at 85 % over black
    EXPECT_TRUE(ColorNear(at(10, 880), kBlack, 0));
    tap({10, 940});
    EXPECT_EQ(sceneTouches, 1);
    // With the tap's frame this makes 63, just past the notice's 60.
    frames(62);
    EXPECT_FALSE(IsNoticeShown());
}

TEST_F(RenderOverlaysTest, ThePresenterUsesTheSettingsDurations) {
    auto presenter = MakeOverlayPresenter(0.5, 0.25);
    std::vector<int> answers;
    presenter->showVideo([&](int v) { answers.push_back(v); });
    // Half a second is 30 frames and a quarter is 15; both waits run one frame over.
    frames(31);
    EXPECT_EQ(answers, std::vector<int>{0});
    // -1 is neither of the video's answers (0 and 1), so one vector can record both callbacks and
    // their order.
    presenter->showInterstitial([&] { answers.push_back(-1); });
    frames(16);
    EXPECT_EQ(answers, (std::vector<int>{0, -1}));
    presenter->setBannerShown(true);
    EXPECT_TRUE(IsBannerShown());
}

}  // namespace
