// The recording platform side of headless runs, and the driver's platform part:
// every call is listed, no value ever comes back by itself, and the synchronous
// queries answer what options and `answer` set.
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "desktop/Options.h"
#include "desktop/platform/PlatformChoice.h"
#include "desktop/platform/PlatformRecording.h"
#include "game/platform/PPlatformAddon.h"
#include "host/DriverPlatform.h"
#include "host/ScriptDriver.h"
#include "tests/unit/platform_fixture.h"

namespace {

using platformtest::PlatformTest;
using platformtest::received;

// Works like the desktop fixture, but each test builds its own recording side from `options`. The
// data directory is the temporary one, so the default external folder is created inside it and
// removed with it.
class PlatformRecordingTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        app->Load();
        runValueScreen();
        options.dataDir = dir;
    }
    // A test that changes these builds a new side from them; the answers are worked out by
    // answersFromOptions() when it is called.
    Options options;
};

TEST_F(PlatformRecordingTest, EveryCallIsListedAndNoneAnswers) {
    PlatformRecording side(PlatformRecording::answersFromOptions(options));
    side.recordCalls(true);
    side.install();
    using P = PPlatformAddon;
    P::ShowVideoAD(1);
    P::ShowADFront();
    P::setCapturePermission();
    P::googleSave();
    P::googleLoad();
    P::LoadVideoAD(1);
    P::Vibrate(15);
    P::CallCross(4);
    P::CallAppShareWithImage("/tmp/shot 1.jpg");
    P::GetCrossID();
    // Goes through the game's own manager to show that its calls are listed too, under the
    // platform's name ShowBannerAd.
    AppManager::GetInstance()->setBannerAD();
    // Ten seconds of frames, twice the length of the desktop side's video, so a timed answer would
    // have had time to arrive.
    for (int i = 0; i < 600; ++i) engine::Director::get().mainLoopFrame();
    EXPECT_TRUE(received().empty());
    EXPECT_EQ(side.takeCalls(),
              (std::vector<std::string>{"ShowVideoAD(1)", "ShowADFront()", "setCapturePermission()", "googleSave()",
                                        "googleLoad()", "LoadVideoAD(1)", "Vibrate(15)", "CallCross(4)",
                                        "CallAppShareWithImage(/tmp/shot 1.jpg)", "GetCrossID()", "ShowBannerAd()"}));
    // takeCalls() hands the list over and empties it, so a second call returns only what was
    // recorded since.
    EXPECT_TRUE(side.takeCalls().empty());
}

TEST_F(PlatformRecordingTest, AppInfoIsAnsweredInsideTheCallWithTheVersionText) {
    PlatformRecording side(PlatformRecording::answersFromOptions(options));
    side.install();
    PPlatformAddon::CallAppInfo();
    EXPECT_EQ(app->app_info.text[3], std::string("v") + PONDREL_VERSION);
}

TEST_F(PlatformRecordingTest, QueriesAnswerFromTheOptions) {
    PlatformRecording defaults(PlatformRecording::answersFromOptions(options));
    defaults.install();
    EXPECT_TRUE(PPlatformAddon::isLoadedVideo());
    EXPECT_TRUE(PPlatformAddon::isCapturePermission());
    EXPECT_EQ(PPlatformAddon::GetCrossID(), -1);
    EXPECT_EQ(PPlatformAddon::getExternalPath(), dir + "external/");
    EXPECT_TRUE(std::filesystem::is_directory(dir + "external/"));

    // Each setting overturns one default. The cache directory gains its final slash but need not
    // exist, unlike the default folder checked above.
    options.settings = {{"video-none", "1"}, {"capture-refused", "1"}, {"cross-id", "23"}, {"cache-dir", "/no/such"}};
    PlatformRecording set(PlatformRecording::answersFromOptions(options));
    set.install();
    EXPECT_FALSE(PPlatformAddon::isLoadedVideo());
    EXPECT_FALSE(PPlatformAddon::isCapturePermission());
    EXPECT_EQ(PPlatformAddon::GetCrossID(), 23);
    EXPECT_EQ(PPlatformAddon::getExternalPath(), "/no/such/");
}

struct AnswerCase {
    const char* method;
    const char* value;
    bool ok;
};

TEST_F(PlatformRecordingTest, SetAnswerAcceptsOnlyTheFourQueriesWithUsableValues) {
    PlatformRecording side(PlatformRecording::answersFromOptions(options));
    // Names must match in case, and a method that is not a query is refused whatever its value.
    // 99999999999 is a proper number but does not fit a 32-bit int, so it is refused like 3.5.
    const std::vector<AnswerCase> cases = {
        {"isLoadedVideo", "false", true},       {"isLoadedVideo", "0", true},
        {"isLoadedVideo", "yes", false},        {"isCapturePermission", "true", true},
        {"isCapturePermission", "", false},     {"GetCrossID", "-5", true},
        {"GetCrossID", "3.5", false},           {"GetCrossID", "99999999999", false},
        {"getExternalPath", "/a b/c", true},    {"getExternalPath", "", false},
        {"ShowVideoAD", "0", false},            {"isloadedvideo", "true", false},
    };
    // setAnswer() returns an empty string on success and a message otherwise, hence the comparison
    // of empty() with `ok`.
    for (const auto& c : cases) EXPECT_EQ(side.setAnswer(c.method, c.value).empty(), c.ok) << c.method << " " << c.value;
    // The refused 3.5 and 99999999999 came after -5, so this also shows that a refusal leaves the
    // earlier answer standing. The empty path after "/a b/c" is checked the same way below.
    EXPECT_EQ(side.current().GetCrossID, -5);
    EXPECT_EQ(side.current().getExternalPath, "/a b/c/");
}

TEST_F(PlatformRecordingTest, DriverAnswersCommandAndPlatformDumpSections) {
    std::ostringstream out;
    ScriptDriver driver(out);
    RegisterDriverPlatform(driver, InstallPlatformSide(options, true));
    std::string error;
    EXPECT_TRUE(driver.runLine("answer GetCrossID 12", error)) << error;
    // Blanks inside and after a path belong to it: the final one is kept and the slash is added
    // behind it. The extra blank before `false` in the next command does no harm.
    EXPECT_TRUE(driver.runLine("answer getExternalPath /tmp/with blanks ", error)) << error;
    EXPECT_TRUE(driver.runLine("answer isCapturePermission  false", error)) << error;
    // Three ways to be refused: a value that is no boolean, no value at all, and a method that is
    // not a query.
    EXPECT_FALSE(driver.runLine("answer isLoadedVideo maybe", error));
    EXPECT_FALSE(driver.runLine("answer GetCrossID", error));
    EXPECT_FALSE(driver.runLine("answer Vibrate 3", error));

    PPlatformAddon::CallNotice();
    EXPECT_EQ(PPlatformAddon::GetCrossID(), 12);
    const nlohmann::json first = driver.dump();
    EXPECT_EQ(first["answers"]["GetCrossID"], 12);
    EXPECT_EQ(first["answers"]["getExternalPath"], "/tmp/with blanks /");
    EXPECT_EQ(first["answers"]["isCapturePermission"], false);
    EXPECT_EQ(first["answers"]["isLoadedVideo"], true);
    EXPECT_EQ(first["platform"], (nlohmann::json{"CallNotice()", "GetCrossID()"}));
    // Dumping takes the recorded calls with it, so a second dump shows an empty array and not the
    // same calls again.
    EXPECT_EQ(driver.dump()["platform"], nlohmann::json::array());
}

TEST_F(PlatformRecordingTest, SimulatedPlatformAnswersRequestsByItself) {
    std::ostringstream out;
    ScriptDriver driver(out);
    options.platform = "simulated";
    RegisterDriverPlatform(driver, InstallPlatformSide(options, true));
    PPlatformAddon::ShowVideoAD(1);
    PPlatformAddon::setCapturePermission();
    // One frame is enough for both answers, 0 for the video and 1000 for the permission, so the
    // simulated side does not play a video at its real length. The calls are still listed in the
    // dump.
    driver.stepFrames(1);
    EXPECT_EQ(received(), (std::vector<int>{0, 1000}));
    EXPECT_EQ(driver.dump()["platform"], (nlohmann::json{"ShowVideoAD(1)", "setCapturePermission()"}));

    options.platform = "recording";
    // Installing again replaces the simulated side. The count stays at the two earlier values, so
    // neither side answers the new request.
    RegisterDriverPlatform(driver, InstallPlatformSide(options, true));
    PPlatformAddon::ShowVideoAD(1);
    driver.stepFrames(60);
    EXPECT_EQ(received().size(), 2u);
}

}  // namespace
