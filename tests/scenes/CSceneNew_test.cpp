// The first-run intro: its script runs on exact frames, the answers are typed a
// letter at a time, skip and back work only once it is ready, and it always ends
// on the title screen, once.
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/scene/Label.h"
#include "game/core/AppManager.h"
#include "game/scenes/CSceneNew.h"
#include "tests/scenes/PeripheralKit.h"
#include "tests/scenes/SceneFixture.h"

namespace {

using nlohmann::json;

class CSceneNewTest : public SceneTest {
protected:
    CSceneNew* intro() const { return dynamic_cast<CSceneNew*>(screen()); }
    int step() const { return intro() ? intro()->step : -1; }
    std::string typed() const {
        engine::Node* box = intro()->getChildByTag(CSceneNew::kTagAnswerBox);
        auto* label = box ? dynamic_cast<engine::Label*>(box->getChildByTag(CSceneNew::kTagTyped)) : nullptr;
        return label ? label->getString() : std::string("<none>");
    }
    bool visible(int tag) const {
        engine::Node* node = intro()->getChildByTag(tag);
        return node && node->isVisible();
    }
    int frame = 0;
    void toFrame(int f) {
        frames(f - frame);
        frame = f;
    }
};

TEST_F(CSceneNewTest, TheScriptRunsOnItsTimetableWithItsSounds) {
    start("CSceneNew");
    EXPECT_EQ(dump()["sounds"], json{"sounds/eff_cat1.mp3"});
    // (frame the step runs, step after it, sound it plays or "")
    struct Row {
        int frame;
        const char* sound;
    };
    const Row rows[] = {
        {60, "sounds/eff_pop.mp3"},     // 1.0 s  balloon 0
        {123, "sounds/eff_typing.mp3"}, // 2.05 s first answer
        {198, "sounds/eff_right.mp3"},  // 3.3 s  tick
        {273, ""},                      // 4.55 s all hidden
        {318, "sounds/eff_pop.mp3"},    // 5.3 s  balloon 1
        {381, "sounds/eff_typing.mp3"}, // 6.35 s second answer
        {456, "sounds/eff_right.mp3"},  // 7.6 s  tick
        {531, ""},                      // 8.85 s all hidden
        {576, "sounds/eff_invite_wow.mp3"},  // 9.6 s the heart
        {684, ""},                      // 11.4 s the cat runs off
    };
    for (int s = 0; s < 10; ++s) {
        toFrame(rows[s].frame - 1);
        EXPECT_EQ(step(), s) << "one frame before step " << s;
        dump();
        toFrame(rows[s].frame);
        EXPECT_EQ(step(), s + 1) << "at frame " << rows[s].frame;
        const json sounds = dump()["sounds"];
        if (*rows[s].sound)
            EXPECT_EQ(sounds, json{rows[s].sound}) << "step " << s;
        else
            EXPECT_EQ(sounds, json::array()) << "step " << s;
    }
    toFrame(743);
    EXPECT_EQ(step(), 10);
    toFrame(744);  // 12.4 s: the white flash
    EXPECT_EQ(step(), CSceneNew::kStepEnding);
    toFrame(923);
    EXPECT_EQ(dump()["transition"], false);
    toFrame(924);  // 15.4 s: the title is asked for, through a 0.5 s fade
    json d = dump();
    EXPECT_EQ(d["transition"], true);
    EXPECT_EQ(d["scene"], "CSceneStart");
    toFrame(924 + 30);
    d = dump();
    EXPECT_EQ(d["transition"], false);
    EXPECT_EQ(d["scene"], "CSceneStart");
}

TEST_F(CSceneNewTest, WhatTheScriptShowsAndHides) {
    start("CSceneNew");
    // (frame, balloon, answer box, tick mark)
    struct Row {
        int frame;
        bool balloon, box, mark;
    };
    const Row rows[] = {
        {59, false, false, false},  {61, true, false, false},  {124, true, true, false}, {199, true, true, true},
        {274, false, false, false}, {319, true, false, false}, {457, true, true, true},  {532, false, false, false},
        {577, true, false, false},  {685, false, false, false},
    };
    for (const Row& r : rows) {
        toFrame(r.frame);
        EXPECT_EQ(visible(CSceneNew::kTagBalloon), r.balloon) << "frame " << r.frame;
        EXPECT_EQ(visible(CSceneNew::kTagAnswerBox), r.box) << "frame " << r.frame;
        EXPECT_EQ(visible(CSceneNew::kTagMark), r.mark) << "frame " << r.frame;
    }
    // After the heart the cat runs off unmirrored and is off the right edge 1 s later.
    toFrame(684 + 61);
    engine::Node* cat = intro()->getChildByTag(CSceneNew::kTagCat);
    ASSERT_NE(cat, nullptr);
    EXPECT_FLOAT_EQ(cat->getPositionX(), 630);
    EXPECT_FLOAT_EQ(cat->getPositionY(), 420);
}

TEST_F(CSceneNewTest, TheAnswersAreTypedALetterEveryTenthOfASecond) {
    start("CSceneNew");
    const std::vector<std::string> first = {"ㅍ", "포", "폰", "폰ㄷ", "폰드"};
    const std::vector<std::string> second = {"ㄹ",    "레",     "렐",     "렐ㄹ",     "렐루",
                                             "렐루ㅂ", "렐루부", "렐루뷔", "렐루뷔ㄷ", "렐루뷔다"};
    struct Answer {
        int frame;  // the box is shown
        const std::vector<std::string>& texts;
    };
    for (const Answer& a : {Answer{123, first}, Answer{381, second}}) {
        for (size_t i = 0; i < a.texts.size(); ++i) {
            toFrame(a.frame + static_cast<int>(i) * 6);
            EXPECT_EQ(typed(), a.texts[i]) << "frame " << i << " after " << a.frame;
            if (i == 4 && a.texts.size() == 10) {
                const std::string path = shot("intro-typing.png");
                peripheral::keepShot(path, "intro-typing.png");
                peripheral::expectPixels(path, {
                                                   {180, 348, 240, 222, 203, "the answer box's face"},
                                                   {110, 686, 255, 252, 245, "the balloon"},
                                                   {30, 900, 255, 243, 203, "the search background's wall"},
                                                   {470, 24, 154, 123, 196, "the skip button, shown"},
                                                   {100, 200, 231, 198, 165, "the floor"},
                                               });
            }
        }
        toFrame(a.frame + static_cast<int>(a.texts.size()) * 6 + 12);
        EXPECT_EQ(typed(), a.texts.back()) << "the whole word stays";
    }
}

TEST_F(CSceneNewTest, SkipAndBackLeaveForTheTitleOnlyOnceReady) {
    struct Case {
        const char* input;  // "skip", "back", "touch" (a touch away from the skip button)
        double at;          // seconds after creation
        bool leaves;
    };
    const Case cases[] = {
        {"skip", 0.2, false}, {"back", 0.2, false}, {"skip", 0.6, true},  {"back", 0.6, true},
        {"touch", 3.0, false}, {"skip", 7.0, true}, {"back", 13.0, true}, {"skip", 15.1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.input) + " at " + std::to_string(c.at));
        TearDown();
        SetUp();
        frame = 0;
        start("CSceneNew");
        wait(c.at);
        dump();
        const int step_before = step();
        if (std::string(c.input) == "skip") tap(470, 42);
        if (std::string(c.input) == "back") back();
        if (std::string(c.input) == "touch") tap(270, 600);
        json d = dump();
        if (!c.leaves) {
            EXPECT_EQ(d["transition"], false);
            EXPECT_EQ(d["scene"], "CSceneNew");
            EXPECT_EQ(d["state"], c.at < 0.5 ? 0 : 1);
            EXPECT_EQ(d["sounds"], json::array()) << "no button sound";
            EXPECT_GE(step(), step_before) << "the script runs on";
            continue;
        }
        EXPECT_EQ(d["transition"], true) << "a 0.5 s fade";
        EXPECT_EQ(d["scene"], "CSceneStart");
        EXPECT_EQ(d["sounds"].size(), 1u);
        EXPECT_EQ(d["sounds"][0], "sounds/eff_button.mp3");
        wait(0.5);
        d = dump();
        EXPECT_EQ(d["transition"], false);
        json calls = d["platform"];
        // The flash that was running ends in the fade; the title still comes once.
        wait(4.0);
        d = dump();
        EXPECT_EQ(d["scene"], "CSceneStart");
        for (const auto& call : d["platform"]) calls.push_back(call);
        int logins = 0;
        for (const auto& call : calls) logins += call == "GoogleLogin()";
        EXPECT_EQ(logins, 1) << calls.dump();
    }
}

}  // namespace
