// The cloud save popup over the options: every page and its buttons, every
// outcome the platform can report (by the popup's state for -100), the spinner's
// time on screen, the 30 s time-out of a request never answered, and the end of
// the application after a load.
#include <nlohmann/json.hpp>

#include <string>

#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/core/AppManager.h"
#include "game/scenes/CLayerSnap.h"
#include "game/scenes/CSceneOption.h"
#include "tests/scenes/PeripheralKit.h"
#include "tests/scenes/SceneFixture.h"

namespace {

using nlohmann::json;

// Planted in the record before the popup opens. An outcome that puts the save time back must give
// exactly this value again, both in memory and in the save file.
constexpr uint64_t kOldSaveTime = 1234;
enum Request { Save = 0, Load = 1 };

class CLayerSnapTest : public SceneTest {
protected:
    // Null when the layer taking input is not the popup, for instance after it has closed, so the
    // tests also use it to ask whether the popup is still open.
    CLayerSnap* snap() const { return dynamic_cast<CLayerSnap*>(inputLayer()); }
    // The options with the popup of `type` open and ready.
    void open(Request type) {
        givenRecord([](AppManager& a) { a.cloud_save_time() = kOldSaveTime; });
        start("CSceneOption");
        tapButton(type == Save ? CSceneOption::kButtonCloudSave : CSceneOption::kButtonCloudLoad);
        // Opening takes 0.5 s, so 0.8 s is enough for the popup to become ready; before that it is
        // in kStateOpening.
        wait(0.8);
        ASSERT_NE(snap(), nullptr);
        ASSERT_EQ(snap()->state, CLayerSnap::kStateReady);
        // The result is dropped on purpose: a dump empties the list of platform calls gathered so
        // far, so the next one, in confirm(), holds just the request.
        dump();
    }
    // Confirms and waits until the request has gone out.
    void confirm(Request type) {
        tapButton(0);
        // A save goes out half a second after the press, a load in the press itself. Without this
        // wait the dump below would come too early to hold googleSave().
        if (type == Save) wait(0.5);
        const json d = dump();
        ASSERT_EQ(snap()->page, CLayerSnap::kPageWaiting);
        // Braces around one string make a JSON array of one element, so this also fails if a
        // second platform call was made since the last dump.
        EXPECT_EQ(d["platform"], json{type == Save ? "googleSave()" : "googleLoad()"});
    }
    // False both when no popup is open and when its frame has no spinner. The frame is looked up
    // anew on each call because the popup can change or close between two checks.
    bool spinner() const {
        engine::Node* frame = snap() ? snap()->popup_node : nullptr;
        return frame && frame->getChildByTag(CLayerSnap::kTagSpinner);
    }
    // A hidden label counts as no text, which is why the waiting page is expected to have an empty
    // message. The popup must be open, since snap() is used unchecked.
    std::string message() const {
        auto* label = dynamic_cast<engine::Label*>(snap()->popup_node->getChildByTag(CLayerSnap::kTagText));
        return label && label->isVisible() ? label->getString() : std::string();
    }
    // Reads the record back from the save file rather than from memory, so a time that was changed
    // but not saved shows up as a difference.
    uint64_t savedTime() {
        S_GAME_RECORD saved{};
        EXPECT_TRUE(peripheral::savedRecord(saved));
        return saved.cloud_save_time;
    }
};

TEST_F(CLayerSnapTest, ItOpensOnTheAskingPageAndCancelCloses) {
    for (Request type : {Save, Load}) {
        SCOPED_TRACE(type == Save ? "save" : "load");
        // The test framework has already called SetUp once and will call TearDown once at the end.
        // Tearing down first and setting up second keeps those calls paired while each round gets
        // a fresh application.
        TearDown();
        SetUp();
        open(type);
        EXPECT_EQ(snap()->page, type == Save ? 0 : 1);
        EXPECT_EQ(message(), type == Save ? "게임데이터를\n서버에 저장하겠냐옹?" : "게임데이터를\n서버에서 불러오겠냐옹?");
        const S_SELECT_MENU* menu = snap()->buttonTable();
        ASSERT_EQ(menu->button_count, 2);
        EXPECT_EQ(menu->buttons[0].x_min, 82);
        EXPECT_EQ(menu->buttons[1].x_min, 274);
        EXPECT_EQ(menu->buttons[0].y_min, 367);
        EXPECT_EQ(menu->buttons[0].y_max, 455);
        tapButton(1);
        const json d = dump();
        EXPECT_EQ(d["popups"], json::array());
        EXPECT_EQ(d["state"], 1);
        EXPECT_EQ(d["platform"], json::array()) << "nothing was asked of the platform";
        EXPECT_EQ(app->cloud_save_time(), kOldSaveTime);
    }
}

TEST_F(CLayerSnapTest, EveryOutcomeShowsItsPage) {
    struct Case {
        Request request;
        int value;
        int page;
        const char* message;
        int buttons;
        bool time_restored;  // else: the time stored at the press (save) or untouched (load)
    };
    const Case cases[] = {
        {Save, 100, 2, "게임데이터를 저장했다옹!", 1, false},
        {Save, -101, 3, "잠시 후 다시 시도해달라옹.", 1, true},
        {Save, -100, 0, "게임데이터를\n서버에 저장하겠냐옹?", 2, true},
        {Load, 200, 4, "불러오기 성공!\n\t앱을 다시 실행하면 적용된다옹!\t", 1, true},
        {Load, -201, 5, "잠시 후 다시 시도해달라옹.", 1, true},
        {Load, -202, 6, "서버에 저장된\n게임데이터가 없습니다.", 1, true},
        // The load that did not run asks again for the load, not for an upload
        // over the cloud copy the player meant to restore.
        {Load, -100, 1, "게임데이터를\n서버에서 불러오겠냐옹?", 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.request == Save ? "save " : "load ") + std::to_string(c.value));
        TearDown();
        SetUp();
        open(c.request);
        confirm(c.request);
        const uint64_t pressed_time = app->cloud_save_time();
        if (c.request == Save) {
            EXPECT_GE(pressed_time, static_cast<uint64_t>(kEpoch)) << "the press stored the time now";
            EXPECT_LE(pressed_time, static_cast<uint64_t>(app->getInt64Value(1001)));
        } else {
            EXPECT_EQ(pressed_time, kOldSaveTime);
        }
        send(c.value);
        EXPECT_EQ(snap()->page, c.page) << "the page is chosen at once";
        wait(0.5);
        EXPECT_EQ(snap()->state, CLayerSnap::kStateReady);
        EXPECT_EQ(message(), c.message);
        EXPECT_EQ(snap()->buttonTable()->button_count, c.buttons);
        EXPECT_EQ(spinner(), c.page == CLayerSnap::kPageWaiting);
        const uint64_t want = c.time_restored ? kOldSaveTime : pressed_time;
        EXPECT_EQ(app->cloud_save_time(), want);
        EXPECT_EQ(savedTime(), want) << "in the save file too";
        const json d = dump();
        EXPECT_EQ(d["state"], CSceneOption::kStateCloudPopup) << "the options wait for the popup";
        EXPECT_EQ(d["platform"], json::array());
        if (c.buttons == 1) {
            EXPECT_EQ(snap()->buttonTable()->buttons[0].x_min, 178);
        }
        if (c.page != CLayerSnap::kPageLoaded) {
            back();
            EXPECT_EQ(dump()["popups"], json::array()) << "the back key closes every page but the loaded one";
        }
    }
}

TEST_F(CLayerSnapTest, OnlyAnAnswerOfTheRequestOutIsTaken) {
    // A save question still opening turned into the load question on -100, and any
    // code turned the page; an answer of the other kind, or one while nothing is
    // asked, now changes nothing.
    struct Case {
        Request request;
        bool confirmed;
        int value;
        int page;  // once 1 s has passed
    };
    const Case cases[] = {
        {Save, false, -100, CLayerSnap::kPageAskSave}, {Save, false, 100, CLayerSnap::kPageAskSave},
        {Load, false, 200, CLayerSnap::kPageAskLoad},  {Load, false, -202, CLayerSnap::kPageAskLoad},
        {Save, true, 7, CLayerSnap::kPageWaiting},     {Save, true, -201, CLayerSnap::kPageWaiting},
        {Load, true, 100, CLayerSnap::kPageWaiting},   {Load, true, -101, CLayerSnap::kPageWaiting},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.request == Save ? "save " : "load ") + std::to_string(c.value) +
                     (c.confirmed ? " after the request" : " while asking"));
        TearDown();
        SetUp();
        givenRecord([](AppManager& a) { a.cloud_save_time() = kOldSaveTime; });
        start("CSceneOption");
        tapButton(c.request == Save ? CSceneOption::kButtonCloudSave : CSceneOption::kButtonCloudLoad);
        if (c.confirmed) {
            wait(0.8);
            dump();
            confirm(c.request);
        }
        const uint64_t time = app->cloud_save_time();
        send(c.value);
        wait(1.0);
        ASSERT_NE(snap(), nullptr);
        EXPECT_EQ(snap()->page, c.page);
        EXPECT_EQ(app->cloud_save_time(), time);
        EXPECT_TRUE(app->isSaveGateOpen());
        const json d = dump();
        EXPECT_EQ(d["dropped"], json{c.value});
    }
}

TEST_F(CLayerSnapTest, TheSpinnerShowsFromHalfASecondAfterThePressUntilHalfASecondAfterTheAnswer) {
    open(Save);
    tapButton(0);  // the press ends in this frame
    // At 60 frames a second half a second is 30 frames, so 29 stop just short of it. The frame
    // used by the back key and the one after it then carry the clock past the mark.
    frames(29);
    EXPECT_FALSE(spinner());
    EXPECT_EQ(snap()->state, CLayerSnap::kStateSaveConfirmed);
    back();  // not ready: the back key does nothing
    EXPECT_NE(snap(), nullptr);
    frames(1);
    EXPECT_TRUE(spinner());
    EXPECT_EQ(dump()["platform"], json{"googleSave()"});
    wait(1.5);
    send(100);  // answered 2 s after the press
    frames(29);
    EXPECT_TRUE(spinner());
    frames(1);
    EXPECT_FALSE(spinner());
    EXPECT_EQ(snap()->page, CLayerSnap::kPageSaved);
    EXPECT_EQ(snap()->state, CLayerSnap::kStateReady);
}

TEST_F(CLayerSnapTest, ARequestNeverAnsweredFailsAfterThirtySecondsAndALateAnswerIsIgnored) {
    struct Case {
        Request request;
        int page;
    };
    for (const Case& c : {Case{Save, CLayerSnap::kPageSaveFailed}, Case{Load, CLayerSnap::kPageLoadFailed}}) {
        SCOPED_TRACE(c.request == Save ? "save" : "load");
        TearDown();
        SetUp();
        open(c.request);
        confirm(c.request);
        back();  // one frame
        EXPECT_NE(snap(), nullptr) << "waiting: the back key does nothing";
        frames(30 * 60 - 2);
        EXPECT_EQ(snap()->page, CLayerSnap::kPageWaiting);
        frames(1);
        EXPECT_EQ(snap()->page, c.page) << "30 s after the request";
        wait(0.5);
        EXPECT_EQ(snap()->state, CLayerSnap::kStateReady);
        EXPECT_EQ(snap()->buttonTable()->button_count, 1);
        EXPECT_FALSE(spinner());
        EXPECT_EQ(app->cloud_save_time(), kOldSaveTime);
        EXPECT_EQ(savedTime(), kOldSaveTime);
        // The failure that finally comes changes nothing.
        dump();
        send(c.request == Save ? -101 : -201);
        wait(1.0);
        EXPECT_EQ(snap()->page, c.page);
        EXPECT_EQ(snap()->state, CLayerSnap::kStateReady);
        EXPECT_EQ(dump()["dropped"], json{c.request == Save ? -101 : -201});
        tapButton(0);
        EXPECT_EQ(dump()["popups"], json::array()) << "closed";
    }
}

TEST_F(CLayerSnapTest, ALateSaveAnswerIsDroppedButALateLoadStillShowsTheLoadedPage) {
    // The platform may have replaced the file whenever its success comes: the
    // game must then save nothing more and offer only the end.
    struct Case {
        Request request;
        int late;
        bool loaded;
    };
    for (const Case& c : {Case{Save, 100, false}, Case{Load, 200, true}}) {
        SCOPED_TRACE(c.late);
        TearDown();
        SetUp();
        open(c.request);
        confirm(c.request);
        wait(31.0);
        ASSERT_NE(snap()->page, CLayerSnap::kPageWaiting);
        if (c.request == Load) {
            tapButton(0);  // the failure page closes: the player is back on the options
            ASSERT_EQ(dump()["popups"], json::array());
        }
        dump();
        send(c.late);
        wait(1.0);
        const json d = dump();
        EXPECT_EQ(app->isSaveGateOpen(), !c.loaded);
        if (c.loaded) {
            ASSERT_EQ(d["popups"].size(), 1u) << d["popups"];
            EXPECT_EQ(d["popups"][0]["kind"], CLayerSnap::kPageLoaded);
            back();
            tap(40, 920);  // the options' back button under the page
            wait(1.0);
            EXPECT_EQ(dump()["scene"], "CSceneOption") << "nothing but the end is left";
            tapButton(0);
            wait(0.6);
            EXPECT_TRUE(engine::Director::get().hasEnded());
        } else {
            EXPECT_EQ(d["dropped"], json{c.late});
            EXPECT_EQ(snap()->page, CLayerSnap::kPageSaveFailed);
        }
    }
}

TEST_F(CLayerSnapTest, AnAnswerCancelsTheTimeOut) {
    open(Save);
    confirm(Save);
    const uint64_t pressed_time = app->cloud_save_time();
    wait(2.0);
    send(100);
    // A time-out still pending would fire about 28 s into this wait, turn the page to the failed
    // one and put the old save time back.
    wait(40.0);
    EXPECT_EQ(snap()->page, CLayerSnap::kPageSaved);
    EXPECT_EQ(app->cloud_save_time(), pressed_time);
    EXPECT_EQ(savedTime(), pressed_time);
}

TEST_F(CLayerSnapTest, AfterALoadOnlyEndingTheApplicationIsLeft) {
    open(Load);
    confirm(Load);
    send(200);
    wait(0.5);
    ASSERT_EQ(snap()->page, CLayerSnap::kPageLoaded);
    back();
    EXPECT_NE(snap(), nullptr) << "the back key does nothing on the loaded page";
    tapButton(0);
    EXPECT_EQ(snap()->state, CLayerSnap::kStateEnding);
    // Again 29 frames and then one more: the end is due on the 30th frame after the button.
    frames(29);
    EXPECT_FALSE(engine::Director::get().hasEnded());
    frames(1);
    EXPECT_TRUE(engine::Director::get().hasEnded()) << "0.5 s after the button";
}

TEST_F(CLayerSnapTest, NothingSavesOverTheLoadedFile) {
    open(Load);
    confirm(Load);
    // The platform replaced the file; here with one whose coins differ from memory.
    S_GAME_RECORD loaded{};
    // Taken before the answer arrives, this copy is what the file must still equal, byte for byte,
    // at the end.
    ASSERT_TRUE(peripheral::savedRecord(loaded));
    send(200);
    wait(0.5);
    EXPECT_FALSE(app->isSaveGateOpen());
    // Makes memory differ from the file, so that a Save() which got through would be visible in
    // the comparison. With equal coins the test could pass by accident.
    app->coin() = loaded.values[VALUE_COIN] + 500;
    app->Save();
    send(-101);  // a stray failure after the load puts a save time back and saves
    wait(1.0);
    S_GAME_RECORD after{};
    ASSERT_TRUE(peripheral::savedRecord(after));
    EXPECT_EQ(std::memcmp(&after, &loaded, sizeof after), 0) << "the loaded file is untouched";
}

TEST_F(CLayerSnapTest, EveryPageAsDrawn) {
    struct Colour {
        int r, g, b;
    };
    constexpr Colour kFace{255, 252, 245};
    constexpr Colour kGreen{116, 199, 157};  // confirm save, close
    constexpr Colour kBlue{127, 191, 230};   // confirm load
    constexpr Colour kPink{217, 117, 146};   // end the application
    // (how to reach the page; what shows left in the button row and lower left of
    // its middle)
    struct Case {
        Request request;
        bool confirmed;
        int value;  // 0: none
        int page;
        // The probe at x 110 lies inside the first of two buttons (from 82) but left of a lone one
        // (from 178), where the bare face shows. The probe at x 195 lies inside either. Height 411
        // is the middle of the row from 367 to 455.
        Colour left, middle;
    };
    const Case cases[] = {
        {Save, false, 0, 0, kGreen, kGreen}, {Load, false, 0, 1, kBlue, kBlue},  {Save, true, 100, 2, kFace, kGreen},
        {Save, true, -101, 3, kFace, kGreen}, {Load, true, 200, 4, kFace, kPink}, {Load, true, -201, 5, kFace, kGreen},
        {Load, true, -202, 6, kFace, kGreen}, {Load, true, 0, 7, kFace, kFace},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("page " + std::to_string(c.page));
        TearDown();
        SetUp();
        open(c.request);
        if (c.confirmed) confirm(c.request);
        if (c.value) send(c.value);
        // Long enough for the half-second page change. The waiting page's paw probe depends on
        // this exact time, because the spinner keeps turning: another wait would need another
        // position.
        wait(0.6);
        ASSERT_EQ(snap()->page, c.page);
        const std::string name = "snap-page-" + std::to_string(c.page) + ".png";
        const std::string path = shot(name);
        peripheral::keepShot(path, name);
        peripheral::expectPixels(path, {
                                           {80, 600, kFace.r, kFace.g, kFace.b, "the frame's face"},
                                           {110, 411, c.left.r, c.left.g, c.left.b, "left in the button row"},
                                           {195, 395, c.middle.r, c.middle.g, c.middle.b, "the middle of the row"},
                                           {270, 150, 215, 238, 246, "the options under it"},
                                       });
        if (c.page == CLayerSnap::kPageWaiting)
            peripheral::expectPixels(path, {{270, 486, 255, 148, 173, "the spinner's paw (turned 154 degrees 0.6 s in)"}});
    }
}

TEST_F(CLayerSnapTest, ALoadThatSucceedsAfterThePlayerLeftShowsTheLoadedPageOnTheNextScreen) {
    open(Load);
    confirm(Load);
    wait(31.0);  // timed out: the load failed, as far as the player knows
    tapButton(0);
    back();  // to the main room, through a 0.5 s fade
    ASSERT_EQ(dump()["transition"], true);
    send(200);  // the platform replaced the file after all
    EXPECT_FALSE(app->isSaveGateOpen()) << "shut at once, whatever is showing";
    wait(1.0);
    json d = dump();
    ASSERT_EQ(d["scene"], "CSceneMain");
    ASSERT_FALSE(d["popups"].empty());
    const json page = d["popups"].back();
    EXPECT_EQ(page["class"], "CLayerSnap");
    EXPECT_EQ(page["kind"], CLayerSnap::kPageLoaded);
    EXPECT_EQ(page["tag"], CLayerSnap::kTagLoadedPage);
    // The room under it stays where it is: no button, no back key, no leaving.
    wait(1.0);
    tap(436, 48);
    back();
    wait(2.0);
    d = dump();
    EXPECT_EQ(d["scene"], "CSceneMain");
    EXPECT_EQ(d["transition"], false);
    ASSERT_FALSE(d["popups"].empty());
    EXPECT_EQ(d["popups"].back()["kind"], CLayerSnap::kPageLoaded);
    tapButton(0);
    wait(0.6);
    EXPECT_TRUE(engine::Director::get().hasEnded());
}

TEST_F(CLayerSnapTest, ASuccessfulLoadNobodyAskedForShutsNothing) {
    open(Save);
    send(200);
    wait(1.0);
    const json d = dump();
    EXPECT_TRUE(app->isSaveGateOpen());
    EXPECT_EQ(d["dropped"], json{200});
    EXPECT_EQ(snap()->page, CLayerSnap::kPageAskSave);
}

}  // namespace
