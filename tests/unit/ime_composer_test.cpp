// Two-set Hangul composition with the edit box's length limit.
#include <gtest/gtest.h>

#include <string>

#include "engine/ime/HangulComposer.h"
#include "engine/text/TextLayout.h"

namespace {

using engine::ime::HangulComposer;

// Types a script of keys; '<' is a backspace.
void type(HangulComposer& c, const std::string& keys) {
    for (char k : keys) {
        if (k == '<')
            c.backspace();
        else
            c.key(k);
    }
}

bool allHangul(const std::string& s) {
    for (std::string_view cp : engine::text::CodePoints(s))
        if (static_cast<unsigned char>(cp[0]) < 0x80) return false;
    return true;
}

TEST(ImeComposerTest, TwoSetKeysComposeSyllables) {
    const struct {
        const char* keys;
        const char* text;
    } cases[] = {
        {"zmfpdyd", "크레용"}, {"fpffnqnlek", "렐루뷔다"}, {"vhsemm", "폰드ㅡ"}, {"Rk", "까"},
        {"RKrk", "까가"},      {"dhks", "완"},             {"rt", "ㄳ"},       {"zk dk", "카 아"},
        {"gk1", "하1"},
    };
    for (const auto& c : cases) {
        HangulComposer composer;
        type(composer, c.keys);
        composer.flush();
        EXPECT_EQ(composer.text(), c.text) << c.keys;
        EXPECT_EQ(composer.committed(), c.text) << c.keys;
    }
}

TEST(ImeComposerTest, TheSyllableInProgressIsShownAndNoLatinLetterLeaks) {
    HangulComposer composer;
    const char* keys = "zmfpdyd";
    const char* shown[] = {"ㅋ", "크", "클", "크레", "크렝", "크레요", "크레용"};
    for (int i = 0; i < 7; ++i) {
        composer.key(keys[i]);
        EXPECT_EQ(composer.text(), shown[i]) << "after " << i + 1 << " keys";
        EXPECT_TRUE(allHangul(composer.text()));
    }
    EXPECT_EQ(composer.preedit(), "용");
    EXPECT_EQ(composer.committed(), "크레");
}

TEST(ImeComposerTest, BackspaceUndoesAJamoThenWholeSyllables) {
    HangulComposer composer;
    type(composer, "zmfpdyd");
    const char* after[] = {"크레요", "크레ㅇ", "크레", "크", ""};
    for (const char* want : after) {
        composer.backspace();
        EXPECT_EQ(composer.text(), want);
    }
    composer.backspace();  // nothing left: nothing happens
    EXPECT_EQ(composer.text(), "");
    // Composition goes on from a backspaced syllable.
    type(composer, "rkr<s");
    EXPECT_EQ(composer.text(), "간");
}

TEST(ImeComposerTest, TheLimitCountsTheSyllableInProgressAndRefusesTheThirteenth) {
    HangulComposer composer;
    composer.setMaxLength(12);
    for (int i = 0; i < 12; ++i) type(composer, "rk");
    EXPECT_EQ(engine::text::CodePointCount(composer.text()), 12u);
    // A final consonant changes the last syllable, not the count.
    EXPECT_TRUE(composer.key('r'));
    const std::string full = composer.text();
    EXPECT_EQ(engine::text::CodePointCount(full), 12u);
    // The vowel would move ㄱ into a 13th syllable: refused, nothing changes.
    EXPECT_FALSE(composer.key('k'));
    EXPECT_EQ(composer.text(), full);
    EXPECT_FALSE(composer.key('1'));
    EXPECT_FALSE(composer.insert("x"));
    EXPECT_EQ(composer.text(), full);
    // The syllable in progress is intact after the refusal: a backspace takes its ㄱ.
    composer.backspace();
    EXPECT_EQ(composer.text(), std::string(full).replace(full.size() - 3, 3, "가"));
    composer.backspace();
    EXPECT_FALSE(composer.key('s'));  // ㄱ then ㄴ would be two code points
    EXPECT_TRUE(composer.key('k'));
    std::string twelve;
    for (int i = 0; i < 12; ++i) twelve += "가";
    EXPECT_EQ(composer.text(), twelve);
}

TEST(ImeComposerTest, InsertedTextCommitsTheSyllableFirstAndStopsAtTheLimit) {
    HangulComposer composer;
    composer.setMaxLength(5);
    type(composer, "zm");
    EXPECT_FALSE(composer.insert(" 레용\t!!"));
    EXPECT_EQ(composer.text(), "크 레용\t");
    EXPECT_EQ(composer.preedit(), "");
    composer.setMaxLength(0);
    composer.setText("크레용");
    EXPECT_TRUE(composer.insert("  \n"));
    EXPECT_EQ(composer.text(), "크레용  \n");
}

}  // namespace
