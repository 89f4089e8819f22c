// Toasts: the video result texts, the plate's timing, the deferred toast and
// the queue the dump reads.
#include "engine/scene/Label.h"
#include "tests/unit/widgets_fixture.h"

namespace {

using widgettest::WidgetTest;

class ToastWidgetsTest : public WidgetTest {};

TEST_F(ToastWidgetsTest, VideoResultPicksItsText) {
    // The kind matters for code 0: 1 and 2 have their own texts and other kinds, such as 0 and 5,
    // share a general one. The codes 5, -1 and 1000 have no text and must show nothing.
    const struct {
        int code, kind;
        const char* text;
    } cases[] = {
        {100, 2, "네트워크 연결을 확인하라옹!"}, {10, 1, "동영상을 불러오지 못했습니다."}, {1, 7, "시청이 취소됐다옹!"},
        {0, 1, "재탐색 완료!"},                 {0, 2, "동전 획득!"},                       {0, 0, "비디오시청 완료"},
        {0, 5, "비디오시청 완료"},              {5, 1, nullptr},                            {-1, 2, nullptr},
        {1000, 2, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " kind " << c.kind);
        app->onToast(c.code, c.kind);
        frames(2);
        // Taking the shown texts also empties the queue; without that, a case would still see the
        // toasts of the cases before it.
        const std::vector<std::string> shown = ToastQueue::takeShown();
        if (c.text) {
            EXPECT_EQ(shown, std::vector<std::string>{c.text});
        } else {
            EXPECT_TRUE(shown.empty());
        }
    }
}

TEST_F(ToastWidgetsTest, PlateFadesInHoldsFadesOutAndGoes) {
    // The arguments after the text are the height on screen, the hold time and the delay before
    // the plate appears.
    engine::Sprite* plate = app->showImgToast(root, "안녕", 300, 1.0f, 0.5f);
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(pictureOf(plate), "pzImage/menu/toast.png");
    EXPECT_EQ(plate->getPosition(), engine::Vec2(270, 300));
    EXPECT_EQ(plate->getLocalZOrder(), 90000);
    // The label is a child of the plate, so it fades along with it only while opacity cascades.
    EXPECT_TRUE(plate->isCascadeOpacityEnabled());
    EXPECT_EQ(plate->getOpacity(), 0);
    auto* label = dynamic_cast<engine::Label*>(plate->getChildren().at(0).get());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "안녕");
    EXPECT_EQ(label->getPosition(), engine::Vec2(270, 50));
    // The text box is narrower than the 540 wide plate and centred on it, which leaves 60 points
    // free on either side.
    EXPECT_EQ(label->getDimensions(), engine::Size(420, 48));
    EXPECT_EQ(label->getHorizontalAlignment(), engine::TextHAlignment::Center);
    EXPECT_EQ(label->getVerticalAlignment(), engine::TextVAlignment::Center);

    // In frames: 30 of delay, 12 to fade in, 60 held and 12 to fade out, so the plate goes on
    // frame 114. The text enters the queue when the delay ends, not when the toast is made.
    frames(29);
    EXPECT_TRUE(ToastQueue::takeShown().empty()) << "not shown during its delay";
    frames(1);
    EXPECT_EQ(ToastQueue::takeShown(), std::vector<std::string>{"안녕"});
    frames(12);
    EXPECT_EQ(plate->getOpacity(), 255);
    frames(60);
    EXPECT_EQ(plate->getOpacity(), 255) << "held for 1 s";
    frames(11);
    EXPECT_GT(plate->getOpacity(), 0);
    EXPECT_EQ(root->getChildren().size(), 1u);
    frames(1);
    EXPECT_TRUE(root->getChildren().empty()) << "removed after 0.5 + 0.2 + 1.0 + 0.2 s";
}

TEST_F(ToastWidgetsTest, LongTextWrapsInsideThePlate) {
    engine::Sprite* plate =
        app->showImgToast(root, "아주 긴 토스트 문장이 한 줄에 다 들어가지 못하면 상자 안에서 줄을 바꾼다옹", 260, 1.6f, 0);
    auto* label = dynamic_cast<engine::Label*>(plate->getChildren().at(0).get());
    ASSERT_NE(label, nullptr);
    // Wrapping is read from the label's layout, since the string itself stays unbroken.
    EXPECT_GE(label->layout().lines.size(), 2u);
}

TEST_F(ToastWidgetsTest, DeferredToastAppearsAfterPointFifteenSecondsOnTheRunningScene) {
    app->setToast(0, 2);
    // 0.15 s is 9 frames. The toast must be absent on frame 9 and present by frame 11, which
    // leaves one frame of slack for the plate to start.
    frames(9);
    EXPECT_TRUE(ToastQueue::takeShown().empty());
    frames(2);
    EXPECT_EQ(ToastQueue::takeShown(), std::vector<std::string>{"동전 획득!"});
    bool found = false;
    // The caller gets no pointer to a deferred plate, so it is found among the scene's children by
    // its picture.
    for (const auto& child : root->getChildren()) {
        if (pictureOf(child.get()) == "pzImage/menu/toast.png") {
            found = true;
            EXPECT_EQ(child->getPosition(), engine::Vec2(270, 260));
        }
    }
    EXPECT_TRUE(found);
}

TEST_F(ToastWidgetsTest, DeferredToastOfAReplacedSceneNeverShows) {
    app->setToast(1, 1);
    // The wait belongs to the scene that was running when the toast was set. Thirty frames are
    // well past 0.15 s, so a wait that outlived its scene would show up in the queue.
    engine::Director::get().replaceScene(engine::Scene::create());
    frames(30);
    EXPECT_TRUE(ToastQueue::takeShown().empty());
}

TEST_F(ToastWidgetsTest, TwoToastsAreTwoPlates) {
    app->showImgToast(root, "하나", 260, 1.6f, 0);
    app->showImgToast(root, "둘", 260, 1.6f, 0);
    frames(1);
    // Even with no delay a text is reported on the next frame; the order is that of the calls, and
    // the second toast does not replace the first.
    EXPECT_EQ(ToastQueue::takeShown(), (std::vector<std::string>{"하나", "둘"}));
    EXPECT_EQ(root->getChildren().size(), 2u);
}

}  // namespace
