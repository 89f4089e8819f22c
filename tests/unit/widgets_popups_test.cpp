// Popup frames and their buttons, the title bar and the coin box.
#include "engine/scene/Label.h"
#include "game/core/CZuLayer.h"
#include "tests/unit/widgets_fixture.h"

namespace {

using widgettest::WidgetTest;

class PopupWidgetsTest : public WidgetTest {};

// A hit area in screen points, with y growing upwards, as the comparison with the lower left
// corner of the button's box shows.
struct Area {
    int x_min, x_max, y_min, y_max;
};

// The areas and positions run in the order the buttons are added, and their count is also the
// expected button count.
struct PopupButtonCase {
    int type, first, second;
    std::vector<Area> areas;
    std::vector<engine::Vec2> positions;  // inside the frame
};

TEST_F(PopupWidgetsTest, PopupButtonsLieOnTheirPicturesInScreenPoints) {
    // A first kind of -1 means no buttons, even when a second kind is given; a second of -1 leaves
    // one button in the middle. Kind 0 is a real button. Worked for type 0 with one button: the
    // 448 by 306 frame centred on (270, 476) starts at (46, 323), the 184 by 88 button centred on
    // (224, 88) starts at (132, 44) inside it, so the area begins at (178, 367) and ends at (362,
    // 455).
    const PopupButtonCase cases[] = {
        {0, -1, 3, {}, {}},
        {0, -1, -1, {}, {}},
        {0, 3, -1, {{178, 362, 367, 455}}, {{224, 88}}},
        {0, 5, 9, {{82, 266, 367, 455}, {274, 458, 367, 455}}, {{128, 88}, {320, 88}}},
        {1, 0, -1, {{178, 362, 368, 456}}, {{234, 90}}},
        {1, 5, 12, {{72, 256, 368, 456}, {264, 448, 368, 456}}, {{128, 90}, {320, 90}}},
    };
    for (const PopupButtonCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " kinds " << c.first << ", " << c.second);
        S_SELECT_MENU table{};
        table.pressed_button = -1;
        engine::Sprite* frame = app->make_sprite_pop_default(root, c.type, 0, 0);
        ASSERT_NE(frame, nullptr);
        app->make_popup_button(frame, table, c.first, c.second, c.type);
        ASSERT_EQ(table.button_count, static_cast<int>(c.areas.size()));
        // Both counts are checked before the loop, since table entry i and child i are taken to be
        // the same button.
        ASSERT_EQ(frame->getChildren().size(), c.areas.size()) << "no button without its table entry";
        for (size_t i = 0; i < c.areas.size(); ++i) {
            const TouchButton& b = table.buttons[i];
            EXPECT_EQ(b.x_min, c.areas[i].x_min);
            EXPECT_EQ(b.x_max, c.areas[i].x_max);
            EXPECT_EQ(b.y_min, c.areas[i].y_min);
            EXPECT_EQ(b.y_max, c.areas[i].y_max);
            EXPECT_EQ(b.feedback, 0);
            EXPECT_FLOAT_EQ(b.normal_scale, 1.0f);
            EXPECT_FLOAT_EQ(b.pressed_scale, 0.9f);
            ASSERT_EQ(b.node, frame->getChildren()[i].get());
            EXPECT_EQ(b.node->getPosition(), c.positions[i]);
            // The hit area is the button's own picture on screen.
            const engine::Rect box = b.node->getBoundingBox();
            // The bounding box is in the coordinates of the button's parent, so the frame does the
            // conversion, not the button itself.
            const engine::Vec2 corner = frame->convertToWorldSpace({box.x, box.y});
            EXPECT_FLOAT_EQ(corner.x, static_cast<float>(b.x_min));
            EXPECT_FLOAT_EQ(corner.y, static_cast<float>(b.y_min));
        }
        frame->removeFromParent();
    }
}

// The sheet holds five cells of 184 by 88 to a row. Kind 12 is column 12 % 5 = 2 and row 12 / 5 =
// 2, which gives (368, 176).
TEST_F(PopupWidgetsTest, ButtonKindPicksItsCellOfTheSheet) {
    const struct {
        int kind;
        engine::Rect rect;
    } cases[] = {{0, {0, 0, 184, 88}}, {3, {552, 0, 184, 88}}, {5, {0, 88, 184, 88}}, {12, {368, 176, 184, 88}}};
    for (const auto& c : cases) {
        engine::Sprite* button = app->make_default_button(root, c.kind, 10, 20);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(pictureOf(button), "pzImage/menu/pop_btn.png");
        EXPECT_EQ(rectOf(button), c.rect) << "kind " << c.kind;
        EXPECT_EQ(button->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    }
}

TEST_F(PopupWidgetsTest, FramesSitAtTheirCentrePlusTheOffset) {
    engine::Sprite* small = app->make_sprite_pop_default(root, 0, 0, 0);
    // The offset is added to the frame's own centre: the medium frame rests at (270, 522), so -10
    // and 30 move it to (260, 552). The small one has a different centre, (270, 476).
    engine::Sprite* medium = app->make_sprite_pop_default(root, 1, -10, 30);
    ASSERT_TRUE(small && medium);
    EXPECT_EQ(pictureOf(small), "pzImage/menu/s_pop_back.png");
    EXPECT_EQ(rectOf(small), engine::Rect(0, 0, 448, 306));
    EXPECT_EQ(small->getPosition(), engine::Vec2(270, 476));
    EXPECT_EQ(pictureOf(medium), "pzImage/menu/m_pop_back.png");
    EXPECT_EQ(rectOf(medium), engine::Rect(0, 0, 468, 400));
    EXPECT_EQ(medium->getPosition(), engine::Vec2(260, 552));
    EXPECT_EQ(app->make_sprite_pop_default(root, 2, 0, 0), nullptr) << "no frame outside the table";
}

TEST_F(PopupWidgetsTest, OpeningGrowsFromNothingAndCallsBackAfterPointEightSeconds) {
    engine::Sprite* frame = app->make_sprite_pop_default(root, 1, 0, 0);
    int called = 0;
    app->make_open_ani_pop(frame, [&] { ++called; });
    // The scale must be zero before the first frame runs, or the popup would flash at full size.
    EXPECT_FLOAT_EQ(frame->getScale(), 0.0f);
    frames(47);  // started at t = 0: 0.8 s is frame 48
    EXPECT_EQ(called, 0);
    // Only a lower bound is tested, because an elastic curve swings around its end value before it
    // settles.
    EXPECT_GT(frame->getScale(), 0.9f) << "elastic: already near full size";
    frames(1);
    EXPECT_EQ(called, 1);
    EXPECT_FLOAT_EQ(frame->getScale(), 1.0f);
    // Another second passes to show that the callback fires once and is not repeated.
    frames(60);
    EXPECT_EQ(called, 1);
}

TEST_F(PopupWidgetsTest, TitleBarHasItsTextAndBackButtonOnlyWhenAsked) {
    // Title and back button are independent. Titles 0 to 4 have a text; -1 and 5 lie on either
    // side of that range and still give a bar, just without a label.
    const struct {
        int title;
        bool back;
        const char* text;  // null: no title label
    } cases[] = {{0, true, "냥이 탐색"}, {1, false, "냥이 초대!"}, {2, true, "냥이 도감"}, {3, false, "설정"},
                 {4, true, "목표 달성"}, {-1, true, nullptr},     {5, false, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        engine::Sprite* bar = app->make_top_title(root, c.title, c.back);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(rectOf(bar), engine::Rect(0, 0, 540, 56));
        EXPECT_EQ(bar->getPosition(), engine::Vec2(270, 934));
        engine::Node* label = bar->getChildByTag(1002);
        if (c.text) {
            EXPECT_EQ(textOf(label), c.text);
            // The middle of the 540 by 56 bar.
            EXPECT_EQ(label->getPosition(), engine::Vec2(270, 28));
        } else {
            EXPECT_EQ(label, nullptr);
        }
        // The back button is looked up by its tag, 1001, and must be missing when it was not asked
        // for, whatever the title.
        engine::Node* back = bar->getChildByTag(1001);
        EXPECT_EQ(back != nullptr, c.back);
        if (back) {
            EXPECT_EQ(rectOf(back), engine::Rect(0, 176, 80, 80));
        }
        bar->removeFromParent();
    }
}

TEST_F(PopupWidgetsTest, CoinBoxShowsTheGivenCountOrThePlayersOwn) {
    // This is the player's own count, which a negative argument falls back to. It differs from the
    // other numbers here, so a mix-up would show.
    app->coin() = 777;
    engine::Sprite* box = app->make_coin_box(root, 100, 900, 35);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(rectOf(box), engine::Rect(160, 124, 160, 52));
    engine::Node* number = box->getChildByTag(1000);
    EXPECT_EQ(textOf(number), "35");
    EXPECT_EQ(number->getPosition(), engine::Vec2(100, 26));
    // The update changes the existing label: the number pointer fetched before it is read again
    // afterwards.
    app->update_coin_box(box, -1);
    EXPECT_EQ(textOf(number), "777");
    // Zero is a count to show, not a request for the player's own.
    app->update_coin_box(box, 0);
    EXPECT_EQ(textOf(number), "0");
    // Making a box follows the same rule as updating one, and for negative values other than -1
    // too.
    EXPECT_EQ(textOf(app->make_coin_box(root, 0, 0, -5)->getChildByTag(1000)), "777");
}

}  // namespace
