// The desktop platform side: what each method does, and its two rules — only
// the five requesting methods ever answer through the value callback, each
// exactly once and never inside the call; CallAppInfo answers inside it.
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "desktop/Options.h"
#include "desktop/platform/Overlays.h"
#include "desktop/platform/PlatformDesktop.h"
#include "engine/base/Clock.h"
#include "game/platform/PPlatformAddon.h"
#include "tests/unit/platform_fixture.h"
#include "tests/unit/test_timeout.h"

namespace {

namespace fs = std::filesystem;
using platformtest::listDir;
using platformtest::PlatformTest;
using platformtest::readBytes;
using platformtest::received;
using platformtest::receivedPhases;
using platformtest::writeBytes;

// Each test gets a loaded game and a running screen that records the values it is sent, then
// builds a platform side through start() and moves time on with frames(). The base TearDown clears
// the platform resolver before the fixture's own members, and with them `side`, are destroyed.
class PlatformDesktopTest : public PlatformTest {
protected:
    // The base set-up comes first because it resets the engine and points the writable path at the
    // fresh directory that Load() then works in. Cloud tests read a whole save file without
    // writing one themselves, so one must exist once this is done.
    void SetUp() override {
        PlatformTest::SetUp();
        app->Load();
        runValueScreen();
    }

    // The three folders sit inside the test's own directory and are only named here, not created.
    // Each path ends in a slash because file names are appended to it directly. With `instant`
    // true an answer is due in the next frame; with false, advertisements take their real length.
    DesktopPlatformSettings settings(bool instant) const {
        DesktopPlatformSettings s;
        s.cloudDir = dir + "cloud/";
        s.cacheDir = dir + "cache/";
        s.picturesDir = dir + "pictures/";
        s.instant = instant;
        return s;
    }

    // Values the game was sent: those its screen got, and the successful loads,
    // which the game catches before any screen sees them.
    size_t answered() const { return received().size() + static_cast<size_t>(app->cloud_requests.loads()); }

    // Can be called again in one test to switch settings. The assignment destroys the previous
    // side, so a reference returned by an earlier start() must not be used afterwards.
    PlatformDesktop& start(DesktopPlatformSettings s) {
        side = std::make_unique<PlatformDesktop>(std::move(s));
        side->install();
        return *side;
    }

    // Frames until `n` values have arrived or `seconds` have passed; the frames it took.
    int framesUntilValues(size_t n, double seconds) {
        // Time is counted in frames at 60 a second, so a limit of 6 seconds is 360 frames.
        const int limit = static_cast<int>(seconds * 60);
        for (int i = 1; i <= limit; ++i) {
            // A frame runs before the first look, so the smallest result is 1. Values already in
            // received() count towards `n`; callers clear the list first when they want only new
            // ones.
            frames(1);
            if (received().size() >= n) return i;
        }
        // Too few values came in time. The callers' range checks on the frame count fail on -1, so
        // a missing answer cannot pass as a quick one.
        return -1;
    }

    std::unique_ptr<PlatformDesktop> side;
};

// Every platform method, and whether it asks for a value.
struct Method {
    const char* name;
    // True for exactly five entries below: ShowADFront, ShowVideoAD, googleSave, googleLoad and
    // setCapturePermission. The loops count their expected answers from this flag.
    bool requests;
    std::function<void()> call;
};

std::vector<Method> everyMethod() {
    using P = PPlatformAddon;
    // The timed loop compares these names as text to work out the codes it expects, so a renamed
    // entry must be renamed there too. The shared picture's path does not exist, so that call has
    // nothing to copy.
    return {
        {"CallAppInfo", false, [] { P::CallAppInfo(); }},
        {"Vibrate", false, [] { P::Vibrate(20); }},
        {"CallMorePage", false, [] { P::CallMorePage(); }},
        {"CallMarketBrowser", false, [] { P::CallMarketBrowser(); }},
        {"CallPrivacy", false, [] { P::CallPrivacy(); }},
        {"CallCross", false, [] { P::CallCross(3); }},
        {"GetCrossID", false, [] { P::GetCrossID(); }},
        {"CallAppShareWithImage", false, [] { P::CallAppShareWithImage("/nonexistent/screenshot.jpg"); }},
        {"getExternalPath", false, [] { P::getExternalPath(); }},
        {"LoadADFront", false, [] { P::LoadADFront(); }},
        {"ShowADFront", true, [] { P::ShowADFront(); }},
        {"ShowVideoAD", true, [] { P::ShowVideoAD(1); }},
        {"LoadVideoAD", false, [] { P::LoadVideoAD(1); }},
        {"isLoadedVideo", false, [] { P::isLoadedVideo(); }},
        {"CallNotice", false, [] { P::CallNotice(); }},
        {"GoogleLogin", false, [] { P::GoogleLogin(); }},
        {"ShowBannerAd", false, [] { P::ShowBannerAD(); }},
        {"HideBannerAd", false, [] { P::HideBannerAD(); }},
        {"googleSave", true, [] { P::googleSave(); }},
        {"googleLoad", true, [] { P::googleLoad(); }},
        {"isCapturePermission", false, [] { P::isCapturePermission(); }},
        {"setCapturePermission", true, [] { P::setCapturePermission(); }},
        {"StartFireBase", false, [] { P::StartFireBase(); }},
        {"CreateAds", false, [] { P::CreateAds(1); }},
        {"AppManager::setRequestAD", false, [] { AppManager::GetInstance()->setRequestAD(); }},
        {"AppManager::setBannerAD", false, [] { AppManager::GetInstance()->setBannerAD(); }},
        {"AppManager::hideBannerAD", false, [] { AppManager::GetInstance()->hideBannerAD(); }},
    };
}

// A fixed, well-mixed order of method indices.
std::vector<size_t> scriptedOrder(size_t methods, size_t length) {
    std::vector<size_t> order;
    // A fixed seed makes a failing run repeat exactly. The unsigned arithmetic wraps at 32 bits by
    // definition, so the order is the same on each machine.
    uint32_t x = 12345;
    for (size_t i = 0; i < length; ++i) {
        x = x * 1103515245u + 12345u;
        // The low bits of such a generator repeat after short periods, so the upper half is used.
        // The first step gives x = 3554416254, x >> 16 = 54236, and with the 27 methods above
        // 54236 % 27 = 20, which is isCapturePermission.
        order.push_back((x >> 16) % methods);
    }
    return order;
}

TEST_F(PlatformDesktopTest, InstantLoopAnswersEachRequestOnceInTheNextFrameAndNothingElseAnswers) {
    start(settings(true));
    const std::vector<Method> methods = everyMethod();
    size_t requests = 0;
    for (size_t index : scriptedOrder(methods.size(), 400)) {
        const Method& m = methods[index];
        // Counted afresh for each call, so one wrong answer is reported at the method that caused
        // it and does not fail the steps after it.
        const size_t before = answered();
        m.call();
        EXPECT_EQ(answered(), before) << m.name << " answered inside the call";
        frames(1);
        if (m.requests) ++requests;
        EXPECT_EQ(answered(), before + (m.requests ? 1 : 0)) << "after " << m.name;
        // Two more frames catch a second answer, or one that a method should not have given at
        // all, before the next call could hide it.
        frames(2);
        EXPECT_EQ(answered(), before + (m.requests ? 1 : 0)) << "late value after " << m.name;
    }
    // Ten more seconds of frames, to show that nothing was still waiting to be sent.
    frames(600);
    // Guards the script itself: 5 of 27 methods ask for a value, so 400 steps should hold about 74
    // requests. Without this check an order with hardly any requests would pass while proving
    // little.
    EXPECT_GT(requests, 40u);
    EXPECT_EQ(answered(), requests);
    EXPECT_TRUE(TakeDroppedValues().empty());
}

TEST_F(PlatformDesktopTest, TimedLoopDeliversOneValuePerRequestWithTheRightCodes) {
    start(settings(false));
    const std::vector<Method> methods = everyMethod();
    // Codes other than the advertisements' are known at the call; a video asked
    // for while another plays answers 10, so videos give 0 or 10.
    std::vector<int> expected;
    size_t ads = 0;
    // The cloud folder starts out absent, so loads before the first googleSave expect -202 and
    // those after it expect 200.
    bool cloudHasSave = false;
    uint32_t x = 777;
    for (size_t index : scriptedOrder(methods.size(), 300)) {
        const Method& m = methods[index];
        const size_t before = answered();
        m.call();
        EXPECT_EQ(answered(), before) << m.name << " answered inside the call";
        const std::string name = m.name;
        // Only counted, because whether an advertisement gives 0 or 10 depends on what is still
        // playing when it is asked for.
        if (name == "ShowADFront" || name == "ShowVideoAD") ++ads;
        if (name == "setCapturePermission") expected.push_back(1000);
        if (name == "googleSave") {
            expected.push_back(100);
            cloudHasSave = true;
        }
        if (name == "googleLoad") expected.push_back(cloudHasSave ? 200 : -202);
        x = x * 1103515245u + 12345u;
        // A gap of 0 to 39 frames is much shorter than a video's 300, so requests regularly arrive
        // while an earlier one is still open. With a gap of 0 two calls share a frame.
        frames(static_cast<int>((x >> 16) % 40));
    }
    frames(600);  // longer than any video
    // Checked on the total first: a lost or doubled answer shows here, before the codes are
    // compared.
    ASSERT_EQ(answered(), expected.size() + ads);
    // Every value comes in phase (b), after the frame's input, like every other platform result.
    for (size_t i = 0; i < receivedPhases().size(); ++i)
        EXPECT_EQ(receivedPhases()[i], engine::FramePhase::Input) << "value " << received()[i];
    std::vector<int> got = received();
    // Successful loads do not reach the screen, so they are put back as 200 to compare with the
    // codes noted at the calls.
    got.insert(got.end(), static_cast<size_t>(app->cloud_requests.loads()), 200);
    std::vector<int> others;
    size_t adCodes = 0;
    for (int v : got) {
        // Nobody closes an overlay in this loop, so an advertisement should give only 0 or 10. A
        // stray 1 would land among the others and fail the comparison below.
        if (v == 0 || v == 10)
            ++adCodes;
        else
            others.push_back(v);
    }
    EXPECT_EQ(adCodes, ads);
    // Advertisements answer late and the loads were appended at the end, so arrival order means
    // nothing here. Sorting compares which codes came and how often.
    std::sort(others.begin(), others.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(others, expected);
}

// The refused request must answer at once without disturbing the one that is playing. For videos
// the codes tell the two apart; both interstitials give 0, so there only the count and the timing
// do.
TEST_F(PlatformDesktopTest, OneAdvertisementAtATimeAndEveryRequestStillAnswers) {
    start(settings(false));
    PPlatformAddon::ShowVideoAD(1);
    frames(10);
    PPlatformAddon::ShowVideoAD(1);  // while the first plays
    frames(1);
    EXPECT_EQ(received(), std::vector<int>{10});
    // The first video has had 11 of its 300 frames by now, which leaves about 289. The 10 already
    // received counts as the first of the two values.
    EXPECT_NEAR(framesUntilValues(2, 6), 290, 2);
    EXPECT_EQ(received(), (std::vector<int>{10, 0}));

    received().clear();
    PPlatformAddon::ShowADFront();
    PPlatformAddon::ShowADFront();
    frames(1);
    EXPECT_EQ(received(), std::vector<int>{0});
    framesUntilValues(2, 2);
    EXPECT_EQ(received(), (std::vector<int>{0, 0}));
    // Two further seconds, twice an interstitial's length, show that the refused request does not
    // open one of its own later.
    frames(120);
    EXPECT_EQ(received().size(), 2u);
}

// No frame runs between the call and the checks, so the texts can only have been filled in during
// the call.
TEST_F(PlatformDesktopTest, AppInfoIsThereAsSoonAsTheCallReturns) {
    start(settings(false));
    PPlatformAddon::CallAppInfo();
    EXPECT_EQ(app->app_info.text[3], std::string("v") + PONDREL_VERSION);
    EXPECT_FALSE(app->app_info.text[0].empty());
    EXPECT_TRUE(received().empty());
}

TEST_F(PlatformDesktopTest, VideoAnswersWatchedAfterItsLengthOrTenWhenThereIsNone) {
    start(settings(false));
    PPlatformAddon::ShowVideoAD(1);
    // The limit of 600 frames is twice the video's length, so a late answer is reported with its
    // frame count and not merely as missing.
    const int took = framesUntilValues(1, 10);
    EXPECT_EQ(received(), std::vector<int>{0});
    EXPECT_GE(took, 300);  // the whole five seconds
    EXPECT_LE(took, 302);

    received().clear();
    DesktopPlatformSettings none = settings(false);
    // With no video to show there is nothing to wait for: 10 comes in the very next frame even
    // though the timed settings are in use.
    none.videoNone = true;
    start(none);
    PPlatformAddon::LoadVideoAD(1);
    PPlatformAddon::ShowVideoAD(1);
    EXPECT_EQ(framesUntilValues(1, 1), 1);
    EXPECT_EQ(received(), std::vector<int>{10});
    // Loading normally takes about 60 frames, so after 120 a false shows that the video is not
    // coming, not that it is still on its way.
    frames(120);
    EXPECT_FALSE(PPlatformAddon::isLoadedVideo());
}

TEST_F(PlatformDesktopTest, ClosingTheVideoOverlayEarlyAnswersOne) {
    start(settings(false));
    PPlatformAddon::ShowVideoAD(1);
    frames(30);
    EXPECT_TRUE(IsModalOverlayShown());
    // The touch begins and ends on the same point. The overlay goes away during the touch itself,
    // but the value still waits for the next frame.
    const engine::Vec2 close = VideoOverlayCloseButton();
    engine::Director::get().events().touchBegan(1, close);
    engine::Director::get().events().touchEnded(1, close);
    EXPECT_FALSE(IsModalOverlayShown());
    frames(1);
    EXPECT_EQ(received(), std::vector<int>{1});
    // Longer than the whole 300-frame video: the end that was due later must not send a 0 after
    // the 1.
    frames(400);
    EXPECT_EQ(received(), std::vector<int>{1});
    // The next video plays again.
    PPlatformAddon::ShowVideoAD(1);
    EXPECT_TRUE(IsModalOverlayShown());
}

TEST_F(PlatformDesktopTest, VideoIsLoadedAShortWhileAfterLoadVideoAD) {
    start(settings(false));
    EXPECT_FALSE(PPlatformAddon::isLoadedVideo());
    PPlatformAddon::LoadVideoAD(1);
    // Brackets the loading time at about one second: not ready after 55 frames, ready after 65.
    // isLoadedVideo() is the only way to learn of it, as loading sends no value.
    frames(55);
    EXPECT_FALSE(PPlatformAddon::isLoadedVideo());
    frames(10);
    EXPECT_TRUE(PPlatformAddon::isLoadedVideo());
    EXPECT_TRUE(received().empty());
}

TEST_F(PlatformDesktopTest, InterstitialAnswersZeroWhenItCloses) {
    start(settings(false));
    PPlatformAddon::LoadADFront();
    // Loading alone must neither show an interstitial nor answer, even after two seconds.
    frames(120);
    EXPECT_TRUE(received().empty());
    PPlatformAddon::ShowADFront();
    const int took = framesUntilValues(1, 3);
    // An interstitial stays for one second, 60 frames, with two frames of slack for when it starts
    // and when its value is delivered.
    EXPECT_GE(took, 60);
    EXPECT_LE(took, 62);
    EXPECT_EQ(received(), std::vector<int>{0});
}

TEST_F(PlatformDesktopTest, CapturePermissionIsGrantedUnlessRefused) {
    start(settings(true));
    EXPECT_TRUE(PPlatformAddon::isCapturePermission());
    PPlatformAddon::setCapturePermission();
    frames(1);
    EXPECT_EQ(received(), std::vector<int>{1000});

    received().clear();
    DesktopPlatformSettings refused = settings(true);
    refused.captureRefused = true;
    start(refused);
    EXPECT_FALSE(PPlatformAddon::isCapturePermission());
    PPlatformAddon::setCapturePermission();
    frames(1);
    ASSERT_EQ(received().size(), 1u);
    // Any code but 1000 counts as a refusal here. The size is asserted first because indexing an
    // empty list would be undefined.
    EXPECT_NE(received()[0], 1000);
}

TEST_F(PlatformDesktopTest, BannerFollowsShowAndHideUnlessSwitchedOff) {
    PlatformDesktop& p = start(settings(true));
    PPlatformAddon::ShowBannerAD();
    EXPECT_TRUE(p.isBannerShown());
    PPlatformAddon::HideBannerAD();
    EXPECT_FALSE(p.isBannerShown());
    DesktopPlatformSettings off = settings(true);
    off.banner = false;
    // From here `p` refers to a destroyed side, so the remaining check goes through `q`.
    PlatformDesktop& q = start(off);
    PPlatformAddon::ShowBannerAD();
    EXPECT_FALSE(q.isBannerShown());
}

TEST_F(PlatformDesktopTest, ExternalPathIsAnExistingDirectoryEndingInASlash) {
    start(settings(true));
    const std::string path = PPlatformAddon::getExternalPath();
    EXPECT_EQ(path, dir + "cache/");
    // Neither settings() nor this test creates the folder, so the platform side has to do it
    // before handing out the path.
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_EQ(PPlatformAddon::GetCrossID(), -1);
}

// --- Cloud folder ---------------------------------------------------------------------

TEST_F(PlatformDesktopTest, CloudSaveCopiesTheSaveFileAndLoadBringsItBack) {
    PlatformDesktop& p = start(settings(true));
    const std::vector<uint8_t> saved = readBytes(savePath());
    // A whole save file is exactly 5444 bytes, the size the cloud tests below are built around.
    // Stopping here keeps a missing local save from looking like a fault in copying.
    ASSERT_EQ(saved.size(), 5444u);
    PPlatformAddon::googleSave();
    frames(1);
    EXPECT_EQ(received(), std::vector<int>{100});
    EXPECT_EQ(readBytes(dir + "cloud/uCPondrel.101"), saved);
    // The listing holds the copy alone, so no temporary file was left beside it.
    EXPECT_EQ(listDir(dir + "cloud/"), std::vector<std::string>{"uCPondrel.101"});

    // Another game is played locally; loading replaces it with the cloud's copy.
    app->coin() = 999;
    app->Save();
    // Makes sure the local file really differs from the cloud's copy; otherwise the later
    // comparison would hold even if loading did nothing.
    ASSERT_NE(readBytes(savePath()), saved);
    PPlatformAddon::googleLoad();
    frames(1);
    EXPECT_EQ(received(), std::vector<int>{100}) << "a successful load is caught before any screen sees it";
    EXPECT_TRUE(app->cloud_requests.loaded());
    // After a load the file holds the cloud's game while memory still holds the one with 999
    // coins, and the save gate is expected to be shut in that state.
    EXPECT_FALSE(app->isSaveGateOpen());
    EXPECT_EQ(readBytes(savePath()), saved);
    EXPECT_EQ(app->coin(), 999);  // the game in memory is not reloaded
    // Called directly, the load returns its code to the caller, which shows the 200 that the
    // screen does not get to see.
    EXPECT_EQ(p.loadFromCloud(), 200);
}

struct CloudLoadCase {
    const char* what;
    // Receives the path of the cloud's entry in a newly emptied folder and puts there what the
    // case needs, or nothing.
    std::function<void(const std::string& cloudFile)> prepare;
    int code;
};

TEST_F(PlatformDesktopTest, CloudLoadRefusesAnythingButAWholeSaveFile) {
    PlatformDesktop& p = start(settings(true));
    // -202 means there is no entry, -201 that there is one which cannot be used. The sizes 5443
    // and 5445 lie one byte either side of a whole save, so a check for "at least" or "at most"
    // 5444 would be caught.
    const std::vector<CloudLoadCase> cases = {
        {"nothing saved", [](const std::string&) {}, -202},
        {"a short file", [](const std::string& f) { writeBytes(f, std::vector<uint8_t>(5443, 7)); }, -201},
        {"a long file", [](const std::string& f) { writeBytes(f, std::vector<uint8_t>(5445, 7)); }, -201},
        {"an empty file", [](const std::string& f) { writeBytes(f, {}); }, -201},
        {"a directory", [](const std::string& f) { fs::create_directories(f); }, -201},
    };
    const std::vector<uint8_t> local = readBytes(savePath());
    for (const auto& c : cases) {
        std::error_code ec;
        // The whole folder is removed, since the entry may be a file or a directory. The
        // error_code form does not throw when there is no folder yet.
        fs::remove_all(dir + "cloud/", ec);
        fs::create_directories(dir + "cloud/");
        c.prepare(dir + "cloud/uCPondrel.101");
        EXPECT_EQ(p.loadFromCloud(), c.code) << c.what;
        EXPECT_EQ(readBytes(savePath()), local) << c.what;
    }
    // Looks for temporary copies next to the local save: a refused load must not leave one in the
    // data directory.
    for (const auto& name : listDir(dir)) EXPECT_EQ(name.find(".uCPondrel.101."), std::string::npos) << name;
}

// A link as the cloud's entry would make any file of the player's the local save,
// and the next cloud save would write the save over it: the entry must be a file
// of its own. Links to the folders themselves are how synced folders are made.
TEST_F(PlatformDesktopTest, ACloudEntryThatIsALinkIsRefusedButLinkedFoldersWork) {
    const std::vector<uint8_t> local = readBytes(savePath());
    ASSERT_EQ(local.size(), 5444u);
    const std::string victim = dir + "player-notes.bin";
    // Exactly as long as a save file, so the size check alone would accept it and only the check
    // for a link can refuse it.
    const std::vector<uint8_t> notes(5444, 0x42);
    writeBytes(victim, notes);
    fs::create_directories(dir + "cloud/");
    fs::create_symlink(victim, dir + "cloud/uCPondrel.101");

    PlatformDesktop& p = start(settings(true));
    EXPECT_EQ(p.loadFromCloud(), -201);
    EXPECT_EQ(readBytes(savePath()), local);
    EXPECT_EQ(p.saveToCloud(), 100);
    // The save must replace the link with a file of its own. Had it written through the link, the
    // entry would still be a link and the notes would hold the save.
    EXPECT_FALSE(fs::is_symlink(dir + "cloud/uCPondrel.101"));
    EXPECT_EQ(readBytes(dir + "cloud/uCPondrel.101"), local);
    EXPECT_EQ(readBytes(victim), notes);

    // A linked cloud folder and a linked data directory.
    fs::create_directories(dir + "synced/");
    fs::create_symlink(dir + "synced", dir + "cloud-link");
    fs::create_symlink(dir, dir + "data-link");
    DesktopPlatformSettings linked = settings(true);
    linked.cloudDir = dir + "cloud-link/";
    // `dir` and the link name the same folder, so savePath() still finds the file that the
    // platform side now reaches through the link.
    engine::FileUtils::get().setWritablePath(dir + "data-link/");
    PlatformDesktop& q = start(linked);
    EXPECT_EQ(q.saveToCloud(), 100);
    EXPECT_EQ(readBytes(dir + "synced/uCPondrel.101"), local);
    EXPECT_EQ(q.loadFromCloud(), 200);
    EXPECT_EQ(readBytes(savePath()), local);
    // Loading must replace the save inside the folder and leave the link that leads there as it
    // was.
    EXPECT_TRUE(fs::is_symlink(dir + "data-link"));
    engine::FileUtils::get().setWritablePath(dir);
}

// A FIFO must not hang either request in open(), and a file of gigabytes must be
// refused by its size, not read first.
TEST_F(PlatformDesktopTest, CloudFilesThatAreNoSaveFilesNeverHangOrFillTheMemory) {
    PlatformDesktop& p = start(settings(true));
    const std::vector<uint8_t> local = readBytes(savePath());
    struct Case {
        const char* what;
        std::function<void()> prepare;
        std::function<int()> request;
        int code;
    };
    const std::string remote = dir + "cloud/uCPondrel.101";
    // The case that replaces the local save stands last: the loop empties only the cloud folder
    // between cases, and the save is put back after the loop.
    const std::vector<Case> cases = {
        {"a FIFO in the cloud", [&] { ASSERT_EQ(::mkfifo(remote.c_str(), 0644), 0); }, [&] { return p.loadFromCloud(); },
         -201},
        {"4 GiB in the cloud",
         [&] {
             // Begins at the right length and is then stretched to 4 GiB. Many file systems store
             // the added part as a hole, so this takes little time or disk space.
             writeBytes(remote, std::vector<uint8_t>(5444, 1));
             fs::resize_file(remote, uint64_t{4} << 30);
         },
         [&] { return p.loadFromCloud(); }, -201},
        {"a FIFO as the local save",
         [&] {
             fs::remove(savePath());
             ASSERT_EQ(::mkfifo(savePath().c_str(), 0644), 0);
         },
         [&] { return p.saveToCloud(); }, -101},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::error_code ec;
        fs::remove_all(dir + "cloud/", ec);
        fs::create_directories(dir + "cloud/");
        c.prepare();
        // Opening a FIFO can wait for ever for its other end. The request therefore runs in a
        // child with five seconds to live, and the half-second limit inside also catches one that
        // finishes but is slow.
        const auto outcome = testfiles::runInChildWithin(5, [&] {
            const auto t0 = std::chrono::steady_clock::now();
            EXPECT_EQ(c.request(), c.code);
            EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(), 0.5);
        });
        EXPECT_EQ(outcome, testfiles::ChildOutcome::Passed);
    }
    // The FIFO has to go first: opening it for writing would wait for a reader instead of
    // restoring the file.
    fs::remove(savePath());
    writeBytes(savePath(), local);
}

TEST_F(PlatformDesktopTest, CloudSaveFailsWithoutAWholeLocalSaveAndDoesNotRunWithoutAFolder) {
    PlatformDesktop& p = start(settings(true));
    fs::remove(savePath());
    EXPECT_EQ(p.saveToCloud(), -101);
    // A save of 100 bytes is refused like a missing one, and neither attempt may leave an entry in
    // the cloud.
    writeBytes(savePath(), std::vector<uint8_t>(100, 1));
    EXPECT_EQ(p.saveToCloud(), -101);
    EXPECT_FALSE(fs::exists(dir + "cloud/uCPondrel.101"));

    // A file where the cloud folder should be: the request cannot run at all.
    DesktopPlatformSettings blocked = settings(true);
    blocked.cloudDir = dir + "blocked/";
    writeBytes(dir + "blocked", {1});
    // Puts a whole local save back, so that the -100 below can come only from the blocked folder
    // and not from the short file.
    app->Save();
    PlatformDesktop& q = start(blocked);
    EXPECT_EQ(q.saveToCloud(), -100);
}

// --- Sharing ------------------------------------------------------------------------

TEST_F(PlatformDesktopTest, ShareCopiesTheScreenshotIntoPicturesWithATimeStampedName) {
    PlatformDesktop& p = start(settings(true));
    const std::string shot = dir + "screenshot.jpg";
    writeBytes(shot, {0xFF, 0xD8, 0xFF, 0xE0, 1, 2, 3});
    const std::string first = p.shareImage(shot);
    ASSERT_FALSE(first.empty());
    // parent_path() drops the final slash, so it is added again for the comparison.
    EXPECT_EQ(fs::path(first).parent_path().string() + "/", dir + "pictures/");
    // rfind with position 0 can match only at the start, so 0 means that the name begins with this
    // prefix.
    EXPECT_EQ(fs::path(first).filename().string().rfind("pondrel-", 0), 0u);
    EXPECT_EQ(fs::path(first).extension(), ".jpg");
    EXPECT_EQ(readBytes(first), readBytes(shot));
    // A second share in the same second keeps the first picture.
    const std::string second = p.shareImage(shot);
    ASSERT_FALSE(second.empty());
    EXPECT_NE(second, first);
    EXPECT_EQ(listDir(dir + "pictures/").size(), 2u);
    EXPECT_EQ(p.shareImage(dir + "missing.jpg"), "");
    EXPECT_TRUE(received().empty());
}

TEST_F(PlatformDesktopTest, ShareSaysOnScreenWhichPictureItSaved) {
    start(settings(true));
    const std::string shot = dir + "screenshot.jpg";
    // A share that cannot read its picture saves nothing and says nothing.
    PPlatformAddon::CallAppShareWithImage(shot.c_str());
    EXPECT_FALSE(IsNoticeShown());
    writeBytes(shot, {0xFF, 0xD8, 0xFF, 0xE0, 1, 2, 3});
    PPlatformAddon::CallAppShareWithImage(shot.c_str());
    const std::vector<std::string> saved = listDir(dir + "pictures/");
    ASSERT_EQ(saved.size(), 1u);
    // The notice gives the file's name without its folder. Exactly one picture was asserted above,
    // so saved[0] is the one just shared.
    EXPECT_EQ(ShownNotice(), "사진 폴더에 저장했어요: " + fs::path(saved[0]).filename().string());
}

// --- Pages ---------------------------------------------------------------------------

// A stand-in xdg-open first on PATH that writes each argument it gets on a line.
class PlatformPagesTest : public PlatformDesktopTest {
protected:
    void SetUp() override {
        PlatformDesktopTest::SetUp();
        fs::create_directories(dir + "bin");
        std::ofstream script(dir + "bin/xdg-open");
        // Arguments are gathered in opened.part and moved to their final name only when complete,
        // so opened() cannot read a half-written list.
        script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> \"" << dir << "opened.part\"\n"
               << "mv \"" << dir << "opened.part\" \"" << dir << "opened\"\n";
        // Closing writes out the buffered text before the script can be started.
        script.close();
        fs::permissions(dir + "bin/xdg-open", fs::perms::owner_all);
        const char* path = std::getenv("PATH");
        savedPath_ = path ? path : "";
        ::setenv("PATH", (dir + "bin:" + savedPath_).c_str(), 1);
    }
    void TearDown() override {
        ::setenv("PATH", savedPath_.c_str(), 1);
        PlatformDesktopTest::TearDown();
    }
    // What the stand-in was given, once it has finished.
    std::string opened() {
        // The page opener runs as a separate process, so its result is polled for: 400 waits of 5
        // ms, two seconds at most.
        for (int i = 0; i < 400 && !fs::exists(dir + "opened"); ++i) ::usleep(5000);
        const std::vector<uint8_t> bytes = readBytes(dir + "opened");
        return std::string(bytes.begin(), bytes.end());
    }

private:
    std::string savedPath_;
};

TEST_F(PlatformPagesTest, APageOpensItsUrlAsOneArgumentWithoutAShell) {
    DesktopPlatformSettings s = settings(true);
    // A shell would run the touch command and split the text at `&`, `;` and the blanks. A single
    // output line equal to the URL shows it arrived whole, and the absent file shows that nothing
    // in it was run.
    const std::string url = "https://example.invalid/store?a=1&b=$(touch " + dir + "pwned);`id` x";
    s.pageUrls["CallMarketBrowser"] = url;
    start(s);
    PPlatformAddon::CallMarketBrowser();
    EXPECT_EQ(opened(), url + "\n");
    EXPECT_FALSE(fs::exists(dir + "pwned"));
    EXPECT_TRUE(received().empty());
}

TEST_F(PlatformPagesTest, CrossPageNamesThePromotedApplication) {
    DesktopPlatformSettings s = settings(true);
    // The number passed to CallCross takes the place of {id}, so 42 gives a path ending in
    // /app/42.
    s.pageUrls["CallCross"] = "https://example.invalid/app/{id}";
    start(s);
    PPlatformAddon::CallCross(42);
    EXPECT_EQ(opened(), "https://example.invalid/app/42\n");
}

TEST(PlatformPagesDefaults, TheWindowOpensTheInstalledPagesUnlessAUrlIsGiven) {
    Options none;
    const DesktopPlatformSettings window = DesktopPlatformSettings::fromOptions(none, false);
    for (const char* method : {"CallPrivacy", "CallMarketBrowser", "CallMorePage"}) {
        SCOPED_TRACE(method);
        ASSERT_EQ(window.pageUrls.count(method), 1u);
        const std::string url = window.pageUrls.at(method);
        ASSERT_EQ(url.rfind("file://", 0), 0u);
        EXPECT_TRUE(fs::is_regular_file(url.substr(7))) << url;
    }
    EXPECT_NE(window.pageUrls.at("CallPrivacy"), window.pageUrls.at("CallMorePage"));
    // The privacy page says what the game keeps, and where.
    const std::vector<uint8_t> page = readBytes(window.pageUrls.at("CallPrivacy").substr(7));
    EXPECT_NE(std::string(page.begin(), page.end()).find("이 컴퓨터"), std::string::npos);

    Options given;
    given.settings["privacy-url"] = "https://example.invalid/privacy";
    EXPECT_EQ(DesktopPlatformSettings::fromOptions(given, false).pageUrls.at("CallPrivacy"),
              "https://example.invalid/privacy");
    // Headless runs (bots, tests) open nothing they were not given.
    EXPECT_TRUE(DesktopPlatformSettings::fromOptions(none, true).pageUrls.empty());
}

TEST_F(PlatformPagesTest, APageWithoutAUrlOpensNothing) {
    start(settings(true));
    PPlatformAddon::CallPrivacy();
    PPlatformAddon::CallNotice();
    ::usleep(100000);
    // Only absence can be checked here, so the test first gives a wrongly started opener a tenth
    // of a second to leave its file.
    EXPECT_FALSE(fs::exists(dir + "opened"));
}

}  // namespace
