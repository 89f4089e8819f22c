// The call functions and wrappers over a table resolver: which (class, method,
// signature) each wrapper asks for, what comes back, and every way a lookup
// misses — in which case nothing may be called and the empty result returns.
#include <functional>
#include <string>
#include <vector>

#include "game/core/AppManager.h"
#include "game/platform/PPlatformAddon.h"
#include "game/platform/PlatformResolver.h"
#include "tests/unit/platform_fixture.h"

namespace {

using platformtest::PlatformTest;
// Platform calls are checked here by running them against an in-memory table whose entries append
// a text record such as "Vibrate(35)" instead of doing any work. The fixture installs that table
// as the global resolver before each test body. A call then looks up its class, method and
// signature there, and the test compares the records and the returned value. Answers are plain
// fields that a test sets before it calls. The string tests at the end need no table and check the
// UTF-8 and UTF-16 conversions directly.
constexpr const char* G = "com/rizar/assist/G";

// The platform class as the game's table says it is: every method with its
// signature, each recording "Name(args)" when reached.
class RecordingTable {
public:
    // The entries capture this and read the fields when they are called, so a test can change an
    // answer after construction. It also ties the table to this object's address: a copied or
    // moved object's entries would still write to the old one.
    RecordingTable() {
        using TR = TableResolver;
        // Each lambda copies the pointer held in name, not the loop variable. The pointer stays
        // valid because it refers to a string literal.
        for (const char* name : {"CallAppInfo", "CallMorePage", "CallMarketBrowser", "CallPrivacy", "LoadADFront",
                                 "ShowADFront", "CallNotice", "GoogleLogin", "ShowBannerAd", "HideBannerAd",
                                 "googleSave", "googleLoad", "setCapturePermission", "StartFireBase"})
            table.add(G, name, "()V", TR::VoidFn([this, name] { calls.push_back(std::string(name) + "()"); }));
        // The argument goes into the record in decimal, so a lost or altered value shows up:
        // CallCross(-7) must leave exactly "CallCross(-7)".
        for (const char* name : {"Vibrate", "CallCross", "ShowVideoAD", "LoadVideoAD", "CreateAds"})
            table.add(G, name, "(I)V", TR::VoidIntFn([this, name](int a) {
                          calls.push_back(std::string(name) + "(" + std::to_string(a) + ")");
                      }));
        table.add(G, "GetCrossID", "()I", TR::IntFn([this] {
                      calls.push_back("GetCrossID()");
                      return crossId;
                  }));
        table.add(G, "isLoadedVideo", "()Z", TR::BoolFn([this] {
                      calls.push_back("isLoadedVideo()");
                      return loaded;
                  }));
        table.add(G, "isCapturePermission", "()Z", TR::BoolFn([this] {
                      calls.push_back("isCapturePermission()");
                      return permitted;
                  }));
        table.add(G, "getExternalPath", "()Ljava/lang/String;", TR::StringFn([this] {
                      calls.push_back("getExternalPath()");
                      return external;
                  }));
        table.add(G, "CallAppShareWithImage", "(Ljava/lang/String;)V", TR::VoidStringFn([this](const std::string& p) {
                      calls.push_back("CallAppShareWithImage(" + p + ")");
                  }));
    }

    TableResolver table;
    // Records in the order reached. Nothing here empties the list, so a test with several cases
    // must clear it between them.
    std::vector<std::string> calls;
    int crossId = 0;
    bool loaded = false;
    bool permitted = false;
    std::string external;
};

class PlatformBridge : public PlatformTest {
protected:
    void SetUp() override {
        // The base set-up runs first, so whatever it does, this table is the resolver in force
        // when the test body starts.
        PlatformTest::SetUp();
        SetPlatformResolver(&platform.table);
    }
    // GoogleTest builds a new fixture object for each test, so records and answers start out
    // empty, zero or false every time.
    RecordingTable platform;
};

struct WrapperCase {
    const char* expected;
    std::function<void()> call;
};

// The expected text holds the method name looked up, which can differ from the C++ name:
// ShowBannerAD must reach "ShowBannerAd". The last three cases start from AppManager and must end
// in the same platform methods.
TEST_F(PlatformBridge, EveryWrapperReachesItsMethodWithItsSignatureAndArguments) {
    const std::vector<WrapperCase> cases = {
        {"CallAppInfo()", [] { PPlatformAddon::CallAppInfo(); }},
        {"Vibrate(35)", [] { PPlatformAddon::Vibrate(35); }},
        {"CallMorePage()", [] { PPlatformAddon::CallMorePage(); }},
        {"CallMarketBrowser()", [] { PPlatformAddon::CallMarketBrowser(); }},
        {"CallPrivacy()", [] { PPlatformAddon::CallPrivacy(); }},
        {"CallCross(-7)", [] { PPlatformAddon::CallCross(-7); }},
        {"GetCrossID()", [] { PPlatformAddon::GetCrossID(); }},
        {"CallAppShareWithImage(/x/고양이.jpg)", [] { PPlatformAddon::CallAppShareWithImage("/x/고양이.jpg"); }},
        {"getExternalPath()", [] { PPlatformAddon::getExternalPath(); }},
        {"LoadADFront()", [] { PPlatformAddon::LoadADFront(); }},
        {"ShowADFront()", [] { PPlatformAddon::ShowADFront(); }},
        {"ShowVideoAD(1)", [] { PPlatformAddon::ShowVideoAD(1); }},
        {"LoadVideoAD(2)", [] { PPlatformAddon::LoadVideoAD(2); }},
        {"isLoadedVideo()", [] { PPlatformAddon::isLoadedVideo(); }},
        {"CallNotice()", [] { PPlatformAddon::CallNotice(); }},
        {"GoogleLogin()", [] { PPlatformAddon::GoogleLogin(); }},
        {"ShowBannerAd()", [] { PPlatformAddon::ShowBannerAD(); }},
        {"HideBannerAd()", [] { PPlatformAddon::HideBannerAD(); }},
        {"googleSave()", [] { PPlatformAddon::googleSave(); }},
        {"googleLoad()", [] { PPlatformAddon::googleLoad(); }},
        {"isCapturePermission()", [] { PPlatformAddon::isCapturePermission(); }},
        {"setCapturePermission()", [] { PPlatformAddon::setCapturePermission(); }},
        {"StartFireBase()", [] { PPlatformAddon::StartFireBase(); }},
        {"CreateAds(1)", [] { PPlatformAddon::CreateAds(1); }},
        {"LoadADFront()", [] { AppManager::GetInstance()->setRequestAD(); }},
        {"ShowBannerAd()", [] { AppManager::GetInstance()->setBannerAD(); }},
        {"HideBannerAd()", [] { AppManager::GetInstance()->hideBannerAD(); }},
    };
    for (const auto& c : cases) {
        platform.calls.clear();
        c.call();
        // Comparing with a one-element list rejects a missed call, a wrong argument and also a
        // second, unwanted call.
        EXPECT_EQ(platform.calls, std::vector<std::string>{c.expected}) << "wanted " << c.expected;
    }
}

TEST_F(PlatformBridge, QueriesReturnWhatThePlatformAnswers) {
    platform.crossId = 4012;
    platform.loaded = true;
    platform.permitted = true;
    platform.external = "/sdcard/pondrel/";
    EXPECT_EQ(PPlatformAddon::GetCrossID(), 4012);
    EXPECT_TRUE(PPlatformAddon::isLoadedVideo());
    EXPECT_TRUE(PPlatformAddon::isCapturePermission());
    EXPECT_EQ(PPlatformAddon::getExternalPath(), "/sdcard/pondrel/");
    // The second round changes the answers to show that they are asked for anew on each call. The
    // -1 also differs from the 0 that a missed lookup gives.
    platform.crossId = -1;
    platform.loaded = false;
    platform.permitted = false;
    EXPECT_EQ(PPlatformAddon::GetCrossID(), -1);
    EXPECT_FALSE(PPlatformAddon::isLoadedVideo());
    EXPECT_FALSE(PPlatformAddon::isCapturePermission());
}

// A lookup that misses in any way: nothing is called, the empty result comes back.
struct MissCase {
    const char* what;
    const char* cls;
    const char* method;
    const char* sig;
};

TEST_F(PlatformBridge, AMissedLookupCallsNothingAndReturnsTheEmptyResult) {
    // These answers differ from the empty results, so a 0, false or "" below cannot have come from
    // an entry that was reached.
    platform.crossId = 99;
    platform.loaded = true;
    platform.external = "/nonempty/";
    // The first three cases each change one part of a registered triple. "GetCrossId" differs from
    // "GetCrossID" only in the case of its last letter, so names must match exactly.
    const std::vector<MissCase> cases = {
        {"unknown method", G, "GetCrossId", "()I"},
        {"wrong signature", G, "GetCrossID", "()J"},
        {"wrong class", "com/rizar/assist/H", "GetCrossID", "()I"},
        {"empty names", "", "", ""},
    };
    for (const auto& c : cases) {
        platform.calls.clear();
        EXPECT_EQ(PPlatformAddon::CallIntReturnJavaFunc(c.cls, c.method, c.sig), 0) << c.what;
        EXPECT_FALSE(PPlatformAddon::CallBoolReturnJavaFunc(c.cls, c.method, c.sig)) << c.what;
        EXPECT_EQ(PPlatformAddon::CallStringReturnJavaFunc(c.cls, c.method, c.sig), "") << c.what;
        PPlatformAddon::CallVoidReturnJavaFunc(c.cls, c.method, c.sig);
        PPlatformAddon::CallVoidReturnJavaFunc(c.cls, c.method, c.sig, 5);
        EXPECT_TRUE(platform.calls.empty()) << c.what;
    }
}

TEST_F(PlatformBridge, AMethodIsOnlyReachedByTheCallShapeOfItsSignature) {
    // Each is registered, but asked for with another return or argument shape.
    platform.crossId = 99;
    platform.loaded = true;
    platform.external = "/nonempty/";
    EXPECT_FALSE(PPlatformAddon::CallBoolReturnJavaFunc(G, "GetCrossID", "()I"));
    // With loaded set to true, a lookup that converted bool to int would return 1 here, not 0.
    EXPECT_EQ(PPlatformAddon::CallIntReturnJavaFunc(G, "isLoadedVideo", "()Z"), 0);
    EXPECT_EQ(PPlatformAddon::CallStringReturnJavaFunc(G, "GetCrossID", "()I"), "");
    PPlatformAddon::CallVoidReturnJavaFunc(G, "getExternalPath", "()Ljava/lang/String;");
    PPlatformAddon::CallVoidReturnJavaFunc(G, "Vibrate", "(I)V");        // int method without its int
    PPlatformAddon::CallVoidReturnJavaFunc(G, "ShowADFront", "()V", 3);  // no-argument method with one
    EXPECT_TRUE(platform.calls.empty());
}

TEST_F(PlatformBridge, WithoutAPlatformSideEveryCallGivesTheEmptyResult) {
    // Replaces the table that SetUp installed. The table object itself lives on, so its record can
    // still show that nothing arrived.
    SetPlatformResolver(nullptr);
    PPlatformAddon::CallAppInfo();
    PPlatformAddon::ShowVideoAD(1);
    PPlatformAddon::CallAppShareWithImage("/tmp/x.jpg");
    EXPECT_EQ(PPlatformAddon::GetCrossID(), 0);
    EXPECT_FALSE(PPlatformAddon::isCapturePermission());
    EXPECT_EQ(PPlatformAddon::getExternalPath(), "");
    EXPECT_TRUE(platform.calls.empty());
}

TEST_F(PlatformBridge, TheTableLogsReachedCallsOnly) {
    std::vector<std::string> log;
    platform.table.setCallLog(&log);
    PPlatformAddon::Vibrate(12);
    // The signature is not registered, so this call leaves no log entry: four calls, three lines.
    PPlatformAddon::CallVoidReturnJavaFunc(G, "Vibrate", "(J)V", 12);
    // A null path still reaches the method, arriving as an empty string, hence the empty brackets
    // in the expected log.
    PPlatformAddon::CallAppShareWithImage(nullptr);
    PPlatformAddon::isLoadedVideo();
    EXPECT_EQ(log, (std::vector<std::string>{"Vibrate(12)", "CallAppShareWithImage()", "isLoadedVideo()"}));
}

// --- Strings across the bridge ------------------------------------------------------

struct Utf8Case {
    const char* what;
    std::string utf8;
    std::u16string utf16;
};

TEST(PlatformStrings, Utf8AndUtf16RoundTrip) {
    // The embedded NUL case passes explicit lengths of 3, because construction from a bare literal
    // would stop after the "a".
    const std::vector<Utf8Case> cases = {
        {"empty", "", u""},
        {"ascii", "v1.0.0", u"v1.0.0"},
        {"hangul", "고양이", u"고양이"},
        {"two-byte", "é", u"é"},
        {"outside the basic plane", "\xF0\x9D\x84\x9E", u"\U0001D11E"},
        {"embedded NUL", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16) << c.what;
        EXPECT_EQ(Utf16ToUtf8(c.utf16), c.utf8) << c.what;
    }
    // U+1D11E less 0x10000 is 0xD11E. Its upper ten bits give D834 and its lower ten DD1E.
    EXPECT_EQ(Utf8ToUtf16("\xF0\x9D\x84\x9E").size(), 2u);  // a surrogate pair, not one unit
}

// Each rejected byte gives its own U+FFFD, not one for the whole sequence: EA B3 gives two and F4
// 90 80 80, which would be U+110000, gives four. Valid text around it survives, as the a and z
// show.
TEST(PlatformStrings, MalformedInputBecomesTheReplacementCharacter) {
    const std::u16string r = u"\uFFFD";
    const std::vector<Utf8Case> utf8Cases = {
        {"stray continuation byte", "a\x80z", u"a" + r + u"z"},
        {"invalid byte", "\xFF", r},
        {"truncated sequence", "\xEA\xB3", r + r},
        {"overlong slash", "\xC0\xAF", r + r},
        {"encoded surrogate", "\xED\xA0\x80", r + r + r},
        {"past U+10FFFF", "\xF4\x90\x80\x80", r + r + r + r},
    };
    // Checked in one direction only, since U+FFFD encodes as EF BF BD and the original bytes
    // cannot come back.
    for (const auto& c : utf8Cases) EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16) << c.what;

    EXPECT_EQ(Utf16ToUtf8(std::u16string(1, u'\xD800')), "\xEF\xBF\xBD");            // lone high surrogate
    EXPECT_EQ(Utf16ToUtf8(std::u16string(u"\xDC00x", 2)), "\xEF\xBF\xBDx");           // lone low surrogate
    // The first D800 has no low half after it and is replaced alone. The second must not be
    // swallowed with it, because it pairs with DC00 to give U+10000, or F0 90 80 80.
    EXPECT_EQ(Utf16ToUtf8(std::u16string(u"\xD800\xD800\xDC00", 3)), "\xEF\xBF\xBD\xF0\x90\x80\x80");
}

}  // namespace
