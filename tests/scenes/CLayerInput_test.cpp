// The answer input over the quiz: the keyboard opens 0.1 s after it is made, the
// typed word loses only its trailing spaces, tabs, line feeds and vertical tabs,
// and the layer closes once, 0.3 s after the editing ended, whatever ended it.
#include <nlohmann/json.hpp>

#include "engine/ime/Keyboard.h"
#include "engine/scene/EditBox.h"
#include "game/quiz/CLayerInput.h"
#include "tests/scenes/QuizTestSupport.h"
#include "tests/unit/test_pictures.h"

namespace {

using nlohmann::json;

class CLayerInputTest : public QuizSceneTest {
protected:
    CLayerInput* input() const { return screen() ? dynamic_cast<CLayerInput*>(screen()->getChildByTag(38)) : nullptr; }
};

TEST_F(CLayerInputTest, OnlyTrailingSpacesTabsLineFeedsAndVerticalTabsGo) {
    struct Case {
        const char* typed;
        const char* stored;
    };
    const Case cases[] = {
        {"크레용  \n", "크레용"},     {"크레용\t\v ", "크레용"},   {" 크레용", " 크레용"},
        {"크 레용 ", "크 레용"},      {"크레용\r", "크레용\r"},    {"크레용\f", "크레용\f"},
        {"크레용\r \n", "크레용\r"},  {"   ", ""},                {"\n\t\v", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(CLayerInput::TrimAnswer(c.typed), c.stored) << c.typed;
}

TEST_F(CLayerInputTest, TheKeyboardOpensATenthOfASecondAfterTheInputIsMade) {
    startQuiz();
    tapButton(0);
    ASSERT_NE(input(), nullptr);
    EXPECT_EQ(input()->state, 0);
    EXPECT_FALSE(engine::ime::Keyboard::get().isEditing());
    frames(5);
    EXPECT_FALSE(engine::ime::Keyboard::get().isEditing());
    frames(2);
    EXPECT_TRUE(engine::ime::Keyboard::get().isEditing());
    EXPECT_EQ(input()->state, 1);

    const json d = dump();
    EXPECT_EQ(d["popups"], (json{{{"class", "CLayerInput"}, {"tag", 38}, {"state", 1}, {"kind", -1}}}));
    EXPECT_EQ(d["state"], 10);
    EXPECT_NE(std::find(d["sounds"].begin(), d["sounds"].end(), "sounds/eff_popup.mp3"), d["sounds"].end());
    // The larger field: the edit box and its frame at (270, 520), the quiz's field hidden.
    engine::Node* frame = input()->getChildByTag(CLayerInput::kTagFrame);
    ASSERT_NE(frame, nullptr);
    EXPECT_FLOAT_EQ(frame->getPositionX(), 270);
    EXPECT_FLOAT_EQ(frame->getPositionY(), 520);
    EXPECT_FLOAT_EQ(frame->getScale(), 1.05f);
    EXPECT_EQ(frame->getLocalZOrder(), 10000);
    engine::EditBox* box = input()->edit_box;
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getMaxLength(), 12);
    EXPECT_EQ(box->getLocalZOrder(), 100);
    EXPECT_FLOAT_EQ(box->getContentSize().width, 300);
    EXPECT_FALSE(screen()->getChildByTag(CSceneGame::kTagField)->isVisible());
}

TEST_F(CLayerInputTest, TheOldAnswerIsClearedWhenTheEditingBegins) {
    startQuiz();
    app->answer_text = "지난 답";
    tapButton(0);
    EXPECT_EQ(app->answer_text, "지난 답");
    wait(kUntilKeyboard);
    EXPECT_EQ(app->answer_text, "");
}

// What the quiz receives for each way of typing, and its verdict: right answers
// count once, a trimmed-away text gives no verdict at all.
TEST_F(CLayerInputTest, TheQuizTestsWhatTheInputHandsOver) {
    struct Case {
        const char* suffix;   // typed after the right answer (script escapes)
        const char* prefix;   // typed before it
        const char* stored;   // suffix kept in answer_text
        int quizStep;         // after the verdict
        const char* sound;    // verdict sound, null for none
    };
    const Case cases[] = {
        {"  \\n", "", "", 1, "sounds/eff_right.mp3"},
        {"\\t", "", "", 1, "sounds/eff_right.mp3"},
        {"", " ", "", 0, "sounds/eff_wrong.mp3"},
        {"\\r", "", "\r", 0, "sounds/eff_wrong.mp3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("'") + c.prefix + "' + answer + '" + c.suffix + "'");
        TearDown();
        SetUp();
        startQuiz();
        const std::string answer = answerNow();
        typeAnswer(std::string(c.prefix) + answer + c.suffix);
        json d = dump();
        EXPECT_EQ(d["runtime"]["answer_text"], std::string(c.prefix) + answer + c.stored);
        EXPECT_EQ(d["popups"], json::array());
        EXPECT_EQ(d["state"], 10) << "the verdict runs";
        EXPECT_NE(std::find(d["sounds"].begin(), d["sounds"].end(), c.sound), d["sounds"].end());
        wait(kVerdict + 1.0);
        d = dump();
        EXPECT_EQ(d["members"]["quiz_step"], c.quizStep) << "exactly one close, one verdict";
        EXPECT_EQ(d["state"], 1);
    }
}

TEST_F(CLayerInputTest, BlanksOnlyGiveNoVerdict) {
    startQuiz();
    const std::string prompt = promptNow();
    typeAnswer("   \\n");
    const json d = dump();
    EXPECT_EQ(d["runtime"]["answer_text"], "");
    EXPECT_EQ(d["state"], 1) << "ready again at once";
    EXPECT_EQ(d["members"]["quiz_step"], 0);
    for (const json& s : d["sounds"]) {
        EXPECT_NE(s, "sounds/eff_wrong.mp3");
        EXPECT_NE(s, "sounds/eff_pop.mp3") << "no reaction word";
    }
    EXPECT_TRUE(screen()->getChildByTag(CSceneGame::kTagField)->isVisible());
    EXPECT_EQ(d["members"]["quiz_text"], prompt);
}

TEST_F(CLayerInputTest, DismissingTheKeyboardStillHandsTheTextOver) {
    startQuiz();
    tapButton(0);
    wait(kUntilKeyboard);
    run("keys rk<esc>");  // 가, then Escape instead of Done
    EXPECT_FALSE(engine::ime::Keyboard::get().isEditing());
    ASSERT_NE(input(), nullptr);
    EXPECT_EQ(input()->state, 2);
    frames(17);
    EXPECT_NE(input(), nullptr) << "closes 0.3 s after the end, not before";
    frames(2);
    EXPECT_EQ(input(), nullptr);
    EXPECT_EQ(app->answer_text, "가");
}

TEST_F(CLayerInputTest, TheWordBeingTypedShowsBlackOverTheFrame) {
    // On the phone the field being edited is the platform's text view over the game, so the
    // frame made above the edit box never veils the typed word.
    startQuiz();
    tapButton(0);
    wait(kUntilKeyboard);
    run("keys dkdntqo");  // 아웃배, still composing
    const std::string path = shot("input_typing.png");
    testpictures::Surface s = testpictures::loadRgba(path);
    ASSERT_TRUE(s) << path;
    int darkest = 255 * 3;
    for (int y = 508; y <= 532; ++y) {
        for (int x = 220; x <= 320; ++x) {
            const auto* px = static_cast<const uint8_t*>(s->pixels) + (960 - 1 - y) * s->pitch + x * 4;
            darkest = std::min(darkest, px[0] + px[1] + px[2]);
        }
    }
    EXPECT_LE(darkest, 3 * 40) << "the typed word's strokes are not black";
}

TEST_F(CLayerInputTest, TwelveWideCharactersShrinkToFitTheBox) {
    struct Case {
        const char* keys;
        bool shrinks;
    };
    const Case cases[] = {
        {"rkrkrkrk", false},                  // 가가가가: fits as typed
        {"akakakakakakakakakakakak", true},   // 12 syllables of 마
        {"WWWWWWWWWWWW", true},               // 12 wide letters ㅉ
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        TearDown();
        SetUp();
        startQuiz();
        tapButton(0);
        wait(kUntilKeyboard);
        run(std::string("keys ") + c.keys);
        engine::EditBox* box = input()->edit_box;
        ASSERT_NE(box, nullptr);
        engine::Label* text = nullptr;
        for (const auto& child : box->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child.get())) text = label;
        ASSERT_NE(text, nullptr);
        const engine::Rect shown = text->getBoundingBox();
        EXPECT_GE(shown.x, 0.0f);
        EXPECT_LE(shown.x + shown.width, box->getContentSize().width) << "inside the box";
        EXPECT_EQ(text->getScale() < 1.0f, c.shrinks) << text->getContentSize().width;
    }
}

}  // namespace
