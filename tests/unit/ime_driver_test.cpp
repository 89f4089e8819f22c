// The headless driver's typing, shot and sound commands against a scene with
// an edit box: `keys` composes two-set letters, `type` commits text with its
// escapes and blanks kept, both end the editing, and neither acts without one.
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "desktop/Options.h"
#include "engine/audio/Audio.h"
#include "engine/audio/null/NullAudio.h"
#include "engine/ime/Keyboard.h"
#include "engine/scene/EditBox.h"
#include "host/DriverDrawing.h"
#include "host/ScriptDriver.h"
#include "tests/unit/render_fixture.h"

namespace {

using namespace rendertest;

// Logs the delegate calls in order, with the text the box held when editing ended, so one
// comparison covers both the sequence and the result.
class Recorder : public engine::EditBoxDelegate {
public:
    void editBoxReturn(engine::EditBox*) override { log.push_back("return"); }
    void editBoxEditingDidEnd(engine::EditBox* box) override { log.push_back("end " + box->getText()); }
    std::vector<std::string> log;
};

class ImeDriverTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // The keyboard is shared by the whole process, so editing left open by an earlier test
        // must not carry over. `TearDown` clears it again before the base fixture goes.
        engine::ime::Keyboard::get().reset();
        RegisterDriverDrawing(driver, options);
        scene = runScene();
        auto made = engine::EditBox::create({300, 36}, nullptr);
        made->setMaxLength(12);
        made->setDelegate(&recorder);
        made->setPosition(270, 520);
        box = scene->addChild(std::move(made));
    }
    void TearDown() override {
        engine::ime::Keyboard::get().reset();
        RenderTest::TearDown();
    }
    // Returns the driver's error text, empty when the line was accepted.
    std::string run(const std::string& line) {
        std::string error;
        driver.runLine(line, error);
        return error;
    }

    // Declared ahead of `driver`, which is constructed from it.
    std::ostringstream out;
    ScriptDriver driver{out};
    Options options;
    Recorder recorder;
    engine::Scene* scene = nullptr;
    engine::EditBox* box = nullptr;
};

TEST_F(ImeDriverTest, KeysComposeTwoSetLettersAndEnterEndsTheEditing) {
    box->openKeyboard();
    EXPECT_EQ(run("keys zmfpdyd"), "");
    EXPECT_EQ(box->getText(), "크레용");
    EXPECT_TRUE(box->isEditing());
    // The first backspace takes the final consonant, leaving 크레요, and the second the vowel,
    // leaving 크레ㅇ. The new ㅇ cannot join the one before it, so two stand side by side when enter
    // ends the editing.
    EXPECT_EQ(run("keys <bs><bs>d<enter>"), "");
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"return", "end 크레ㅇㅇ"}));
    EXPECT_NE(run("keys rk"), "");  // nothing editing any more
}

TEST_F(ImeDriverTest, EscapeEndsWithoutReturnAndNamedKeysAreChecked) {
    box->openKeyboard();
    // The unknown name fails the whole line before anything is typed: even the valid `rk` ahead of
    // it leaves no text.
    EXPECT_NE(run("keys rk<tab>"), "");
    EXPECT_EQ(box->getText(), "");
    EXPECT_EQ(run("keys rk<space>sk<esc>"), "");
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"end 가 나"}));
}

TEST_F(ImeDriverTest, TypeCommitsTheRestOfTheLineWithEscapesThenEnds) {
    EXPECT_EQ(run("type 크레용"), "type: no edit box is editing");
    box->openKeyboard();
    // After C++ unescaping the driver sees `\n`, `\t` and `\\` as typed escapes. Both pairs of
    // blanks survive, the trailing one included, and the result is 11 code points, within the
    // box's limit of 12.
    EXPECT_EQ(run("type 크레용  \\n\\t\\\\x  "), "");
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"return", "end 크레용  \n\t\\x  "}));
    // An escape it does not know keeps its backslash, and so does a lone one at the end.
    EXPECT_EQ(UnescapeTypedText("a\\rb\\qc\\"), "a\rb\\qc\\");
}

TEST_F(ImeDriverTest, ShotWritesThePictureAndDumpsListMusicAndSounds) {
    const std::string path = package + "shot.png";
    EXPECT_EQ(run("shot " + path), "");
    SDL_Surface* shot = IMG_Load(path.c_str());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 540);
    SDL_FreeSurface(shot);
    EXPECT_NE(run("shot"), "");

    auto backend = std::make_unique<engine::audio::null::NullAudio>();
    // `install` takes the backend over, so this pointer is good only until another is installed at
    // the end of the test.
    engine::audio::null::NullAudio* audio = backend.get();
    engine::audio::install(std::move(backend));
    std::filesystem::create_directories(package + "sounds");
    std::ofstream(package + "sounds/bgm.mp3") << "x";
    std::ofstream(package + "sounds/eff_pop.mp3") << "x";
    audio->playMusic(package + "sounds/bgm.mp3", true);
    audio->playEffect(package + "sounds/eff_pop.mp3", false, 1, 0, 1);
    nlohmann::json first = driver.dump();
    // The dump gives paths relative to the package directory, though the backend was handed full
    // ones.
    EXPECT_EQ(first["music"], "sounds/bgm.mp3");
    EXPECT_EQ(first["sounds"], nlohmann::json::array({"sounds/eff_pop.mp3"}));
    // Sounds are those since the previous dump.
    EXPECT_EQ(driver.dump()["sounds"], nlohmann::json::array());
    // Music is a state that each dump reports until it stops, while the sounds list is emptied by
    // a dump.
    audio->stopMusic();
    EXPECT_TRUE(driver.dump()["music"].is_null());
    // A new backend, so what was recorded here does not reach a later test.
    engine::audio::install(std::make_unique<engine::audio::null::NullAudio>());
}

}  // namespace
