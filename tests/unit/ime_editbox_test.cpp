// The edit box under the desktop keyboard: delegate order, the end of the
// editing after the frame's keys, the limit, and the on-screen keyboard.
#include "engine/ime/Keyboard.h"
#include "engine/ime/OnScreenKeyboard.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/EditBox.h"
#include "engine/scene/Label.h"
#include "engine/text/Font.h"
#include "tests/unit/render_fixture.h"

namespace {

using namespace rendertest;
using engine::ime::Keyboard;
using engine::ime::OnScreenKeyboard;

// Drives an EditBox through the shared Keyboard and checks what reaches its delegate, its text and
// the screen. Recorder turns each delegate call into one log entry, so a test can compare order
// and content in a single step. The fixture puts one box with a limit of 12 code points into a
// running scene. Input comes either as key letters sent straight to Keyboard or as touches on the
// panel that opens with the editing. A return key only requests the end; finishPendingEnd, called
// once the keys are in, delivers it.
class Recorder : public engine::EditBoxDelegate {
public:
    void editBoxEditingDidBegin(engine::EditBox*) override { log.push_back("begin"); }
    void editBoxTextChanged(engine::EditBox*, const std::string& text) override { log.push_back("change " + text); }
    void editBoxReturn(engine::EditBox*) override { log.push_back("return"); }
    void editBoxEditingDidEnd(engine::EditBox* box) override { log.push_back("end " + box->getText()); }
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

class ImeEditBoxTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // The keyboard outlives each test, so an editing left open by an earlier one has to be
        // dropped before a new box is made.
        Keyboard::get().reset();
        // The picture must be on disk before addImage asks for it a few lines down.
        Picture(30, 30, kWhite).save(package + "pzImage/menu/input_0.png");
        scene = runScene();
        auto made = engine::EditBox::create(
            {300, 36}, engine::Scale9Sprite::create(engine::TextureCache::get().addImage("pzImage/menu/input_0.png")));
        made->setPosition(270, 520);
        made->setFont("font/font.ttf", 28);
        made->setTextHorizontalAlignment(engine::TextHAlignment::Center);
        made->setReturnType(engine::KeyboardReturnType::Done);
        made->setInputMode(engine::EditBoxInputMode::SingleLine);
        made->setInputFlag(engine::EditBoxInputFlag::Sensitive);
        made->setMaxLength(12);
        // The box gets a plain pointer. The recorder is a fixture member, so it is still there
        // when TearDown runs.
        made->setDelegate(&recorder);
        box = scene->addChild(std::move(made), 100);
    }
    void TearDown() override {
        Keyboard::get().reset();
        RenderTest::TearDown();
    }
    static void keys(const std::string& letters) {
        // Goes around the on-screen panel: the letters are key positions of the Korean layout, so
        // "rk" gives ㄱ and ㅏ, which compose to 가.
        for (char k : letters) Keyboard::get().key(k);
    }
    static void tap(engine::Vec2 p) {
        engine::Director::get().events().touchBegan(1, p);
        engine::Director::get().events().touchEnded(1, p);
    }
    // Null when no panel is open, and also when the open one is of another type, so tests assert
    // on it before asking for key centres.
    OnScreenKeyboard* panel() const { return dynamic_cast<OnScreenKeyboard*>(Keyboard::get().onScreenKeyboard()); }

    Recorder recorder;
    engine::Scene* scene = nullptr;
    // Borrowed from the scene, which owns the box once addChild has taken it.
    engine::EditBox* box = nullptr;
};

TEST_F(ImeEditBoxTest, TheDelegateHearsBeginChangesReturnAndEndInThatOrder) {
    box->openKeyboard();
    EXPECT_TRUE(Keyboard::get().isEditing());
    keys("zmf");
    // Nothing is logged yet at this point: the check after the next keys still finds a change as
    // the last entry, and "return" appears only with finishPendingEnd.
    Keyboard::get().returnKey();
    // Keys of the same frame after the return key still count.
    keys("pdyd");
    EXPECT_EQ(recorder.log.back(), "change 크레용");
    Keyboard::get().finishPendingEnd();
    // Seven keys give seven changes. The fifth, ㅇ, first joins 레 as its final consonant (크렝), and
    // the vowel after it pulls it over into the next syllable (크레요).
    EXPECT_EQ(recorder.log, (Log{"begin", "change ㅋ", "change 크", "change 클", "change 크레", "change 크렝",
                                 "change 크레요", "change 크레용", "return", "end 크레용"}));
    EXPECT_FALSE(box->isEditing());
    EXPECT_FALSE(Keyboard::get().isEditing());
    // With the editing over, keys have no box to go to and the text must stay as it was.
    keys("rk");
    EXPECT_EQ(box->getText(), "크레용");
}

TEST_F(ImeEditBoxTest, EscapeAndFocusLossEndWithoutReturn) {
    for (auto end : {&Keyboard::escape, &Keyboard::focusLost}) {
        recorder.log.clear();
        // The second pass finds 하 still in the box. As the log was cleared just before, this also
        // checks that setText from code reports no change: the first entry must be "begin".
        box->setText("");
        box->openKeyboard();
        keys("gk");
        (Keyboard::get().*end)();
        Keyboard::get().finishPendingEnd();
        EXPECT_EQ(recorder.log, (Log{"begin", "change ㅎ", "change 하", "end 하"}));
    }
}

TEST_F(ImeEditBoxTest, TypedTextIsCommittedVerbatimUpToTheLimit) {
    box->openKeyboard();
    Keyboard::get().text("크레용  \n");
    EXPECT_EQ(box->getText(), "크레용  \n");
    // The box already holds 6 code points (three syllables, two spaces, a line break), so of these
    // nine only the first six fit. Text that is too long is cut at the limit, not refused whole.
    Keyboard::get().text("가나다라마바사아자");
    EXPECT_EQ(box->getText(), "크레용  \n가나다라마바");
    Keyboard::get().backspace();
    EXPECT_EQ(box->getText(), "크레용  \n가나다라마");
}

TEST_F(ImeEditBoxTest, TheTwelveCodePointLimitRefusesTheThirteenth) {
    box->openKeyboard();
    keys("rkskekfkakqktkdkwkckzkxk");  // 가나다라마바사아자차카타: twelve
    // Each new consonant first sits under the syllable before it and moves on with its vowel, so
    // the count goes from eleven to twelve only at the last key.
    EXPECT_EQ(box->getText(), "가나다라마바사아자차카타");
    const size_t changes = recorder.log.size();
    keys("h");  // ㅗ would start a thirteenth
    EXPECT_EQ(box->getText(), "가나다라마바사아자차카타");
    // A refused key must not reach the delegate either, hence the count taken before it.
    EXPECT_EQ(recorder.log.size(), changes);
}

TEST_F(ImeEditBoxTest, TheOnScreenKeyboardComposesFromTaps) {
    box->openKeyboard();
    ASSERT_NE(panel(), nullptr);
    // Ten taps make four syllables; ㅜ and ㅣ combine into the one vowel ㅟ of 뷔.
    for (char k : std::string("fpffnqnlek")) tap(panel()->keyCenter(k));
    EXPECT_EQ(box->getText(), "렐루뷔다");
    // Shift doubles one consonant, then lets go.
    tap(panel()->keyCenter(OnScreenKeyboard::kSpace));
    tap(panel()->keyCenter(OnScreenKeyboard::kShift));
    EXPECT_TRUE(panel()->isShifted());
    tap(panel()->keyCenter('r'));
    EXPECT_FALSE(panel()->isShifted());
    tap(panel()->keyCenter('k'));
    tap(panel()->keyCenter('r'));
    // The second ㄱ had turned 까 into 깍. Backspace takes back just that consonant while the
    // syllable is still being composed.
    tap(panel()->keyCenter(OnScreenKeyboard::kBackspace));
    EXPECT_EQ(box->getText(), "렐루뷔다 까");
    tap(panel()->keyCenter(OnScreenKeyboard::kDone));
    // No finishPendingEnd is called here: the Done cap must have ended the editing by the time the
    // tap returns.
    EXPECT_EQ(recorder.log.back(), "end 렐루뷔다 까");
    EXPECT_EQ(recorder.log[recorder.log.size() - 2], "return");
    // The panel goes away with the editing (at the end of the frame).
    EXPECT_EQ(Keyboard::get().onScreenKeyboard(), nullptr);
    frames(1);
}

TEST_F(ImeEditBoxTest, TheOnScreenKeyboardIsOnePictureRedrawnOnlyWhenACapChanges) {
    auto ground = engine::DrawNode::create();
    ground->drawSolidRect({0, 0}, {540, 960}, {0.2f, 0.5f, 0.3f, 1});
    scene->addChild(std::move(ground), -1);
    box->openKeyboard();
    ASSERT_NE(panel(), nullptr);
    auto& r = screen().renderer();
    // The panel as drawn now, from its picture or from its parts.
    auto drawn = [&](bool picture) {
        // True draws the panel from its kept picture, false from its parts. The switch goes back
        // to true right after the draw, so each call starts from the same setting.
        r.setSoftwarePaths(picture);
        screen().draw();
        r.setSoftwarePaths(true);
        std::vector<engine::Color4B> out;
        for (int y = 2; y < 256; y += 2)
            for (int x = 1; x < 540; x += 2) out.push_back(at(static_cast<float>(x), static_cast<float>(y)));
        return out;
    };
    auto expectSame = [](const std::vector<engine::Color4B>& a, const std::vector<engine::Color4B>& b) {
        int far = 0;
        // A difference of up to 2 per sample is accepted as rounding between the two ways of
        // drawing.
        for (size_t i = 0; i < a.size(); ++i) far += channelDistance(a[i], b[i]) > 2;
        EXPECT_EQ(far, 0);
    };
    r.resetPathCounts();
    const std::vector<engine::Color4B> first = drawn(true);
    drawn(true);
    drawn(true);
    EXPECT_EQ(r.pathCounts().composite, 3);
    EXPECT_EQ(r.pathCounts().composed, 1) << "drawn once, then reused";
    expectSame(first, drawn(false));

    // Shift relabels the caps (ㄱ becomes ㄲ): the picture must follow.
    tap(panel()->keyCenter(OnScreenKeyboard::kShift));
    r.resetPathCounts();
    const std::vector<engine::Color4B> shifted = drawn(true);
    EXPECT_EQ(r.pathCounts().composed, 1);
    expectSame(shifted, drawn(false));
    int changed = 0;
    // Counts only clear differences, above 40, so that rounding cannot pass for a changed letter.
    for (size_t i = 0; i < first.size(); ++i) changed += channelDistance(first[i], shifted[i]) > 40;
    EXPECT_GT(changed, 20) << "the shifted caps show other letters";
}

TEST_F(ImeEditBoxTest, TheOnScreenKeyboardSwallowsTouchesOnItsPanelOnly) {
    int sceneTouches = 0;
    auto listener = engine::TouchListener::create();
    listener->onTouchBegan = [&](engine::Touch*) {
        ++sceneTouches;
        return true;
    };
    engine::Director::get().events().addTouchListener(std::move(listener), scene);
    box->openKeyboard();
    tap({270, 100});
    tap({5, 250});
    EXPECT_EQ(sceneTouches, 0);
    tap({270, 800});
    EXPECT_EQ(sceneTouches, 1);
}

TEST_F(ImeEditBoxTest, TappingTheBoxOpensTheKeyboardAndLeavingTheTreeLetsGo) {
    // The box is 300 by 36 around (270, 520), so 140 and 15 off its centre is still inside, close
    // to a corner.
    tap({270 + 140, 520 + 15});
    EXPECT_TRUE(box->isEditing());
    EXPECT_EQ(recorder.log, Log{"begin"});
    keys("rk");
    // From here on the test asks only the keyboard and the recorder, no longer the box.
    box->removeFromParent();
    EXPECT_FALSE(Keyboard::get().isEditing());
    keys("rk");
    frames(2);
    // Leaving the tree reports no "end", and the keys typed afterwards change nothing.
    EXPECT_EQ(recorder.log.back(), "change 가");
}

TEST_F(ImeEditBoxTest, TheBoxShowsItsTextCentred) {
    auto paper = engine::DrawNode::create();
    paper->drawSolidRect({0, 0}, {540, 960}, {1, 1, 1, 1});
    scene->addChild(std::move(paper), -10);
    box->openKeyboard();
    keys("zmfpdyd");
    Keyboard::get().returnKey();
    Keyboard::get().finishPendingEnd();
    screen().draw();
    // Start values the wrong way round: if no dark pixel is found, left stays above right and the
    // assertion below fails.
    float left = 540, right = 0;
    for (float y = 510; y < 530; y += 1) {
        for (float x = 130; x < 410; x += 1) {
            const engine::Color4B c = at(x + 0.5f, y + 0.5f);
            // Keeps only pixels whose channels average 110 or less, which on white means the
            // strokes of the text.
            if (c.r + c.g + c.b > 3 * 110) continue;
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    ASSERT_LT(left, right);
    EXPECT_NEAR((left + right) / 2, 270, 4);
    EXPECT_GT(right - left, 60);
}

// Every key cap is drawn by the game's font: a sign it lacks shows as an empty box.
void collectLabels(const engine::Node* node, std::vector<const engine::Label*>& out) {
    if (const auto* label = dynamic_cast<const engine::Label*>(node)) out.push_back(label);
    for (const auto& child : node->getChildren()) collectLabels(child.get(), out);
}

TEST_F(ImeEditBoxTest, EveryKeyCapIsInTheFont) {
    box->openKeyboard();
    ASSERT_NE(panel(), nullptr);
    std::vector<const engine::Label*> labels;
    collectLabels(panel(), labels);
    tap(panel()->keyCenter(OnScreenKeyboard::kShift));
    collectLabels(panel(), labels);  // the shifted caps too
    ASSERT_FALSE(labels.empty());
    TTF_Font* font = engine::text::FontCache::get().font(package + "font/font.ttf", 20);
    ASSERT_NE(font, nullptr);
    for (const engine::Label* label : labels) {
        const std::string& text = label->getString();
        for (size_t i = 0; i < text.size();) {
            const auto b = static_cast<unsigned char>(text[i]);
            const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
            uint32_t cp = n == 1 ? b : b & (0x7F >> n);
            // Each further byte adds six bits. ㄲ is E3 84 B2: the lead byte leaves 3, then 0xC4,
            // then 0x3132. The size check stops a cut-off sequence from reading past the end.
            for (int k = 1; k < n && i + k < text.size(); ++k) cp = (cp << 6) | (text[i + k] & 0x3F);
            EXPECT_TRUE(TTF_GlyphIsProvided32(font, cp)) << "key cap \"" << text << "\": U+" << std::hex << cp;
            i += static_cast<size_t>(n);
        }
    }
}

}  // namespace
