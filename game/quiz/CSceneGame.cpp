#include "game/quiz/CSceneGame.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/scene/Label.h"
#include "game/core/AppManager.h"
#include "game/core/Random.h"
#include "game/platform/MessageCodes.h"
#include "game/platform/PPlatformAddon.h"
#include "game/platform/SoundTable.h"
#include "game/platform/ZuUtil.h"
#include "game/quiz/CLayerInput.h"
#include "game/quiz/QuizAnswer.h"
#include "game/quiz/QuizTable.h"
#include "game/rooms/CLayerPopMenu.h"
#include "game/ui/CDraw.h"

namespace {

int64_t nowSeconds() { return engine::CalendarClock::get().nowSeconds(); }

// A record index as drawn is always in range; anything else (a member set by
// hand) reads record 0 rather than past the table.
const S_QUIZ& recordAt(int index) { return quiz_table[(index >= 0 && index < QUIZ_COUNT) ? index : 0]; }

// Coin kinds.
constexpr int kCoinVideo = 1;
constexpr int kCoinHint = 2;
constexpr int kCoinPass = 3;

// Toast kind of the coin reward.
constexpr int kToastCoins = 2;

constexpr int kToastY = 260;
constexpr float kToastHold = 1.6f;

constexpr float kNextStepDelay = 0.5f;

// The answer field is 320 wide and the verdict's mark covers its right end (its
// picture starts some 120 right of the field's centre): a long answer shrinks to
// stay clear of it, centred as before.
constexpr float kFieldTextWidth = 230.0f;

}  // namespace

void CSceneGame::describeMembers(MemberWriter& out) const {
    out.add("quiz_index", quiz_index);
    out.add("pair_order", std::vector<int>(pair_order.begin(), pair_order.end()));
    out.add("quiz_step", quiz_step);
    out.add("quiz_place", quiz_place);
    out.add("quiz_cat", quiz_cat);
    out.add("quiz_salt", quiz_salt);
    out.add("quiz_text", quiz_text);
    std::vector<int> open;
    for (bool b : hint_open) open.push_back(b ? 1 : 0);
    out.add("hint_open", open);
}

// --- Creation -------------------------------------------------------------------

bool CSceneGame::init() {
    if (!CZuLayer::init()) return false;
    quiz_index = 0;
    quiz_step = 0;
    quiz_place = app->curPlaceIndex();
    quiz_cat = app->search_cat(quiz_place);
    quiz_salt = 0;
    clearMenu(menu);
    category_label = board_label = answer_label = placeholder_label = nullptr;
    _make_quiz_array();
    hint_open.fill(false);
    state = kStateCreated;

    registerListeners(kTouchClaimMisses);
    app->playBGM(kSoundMusic);
    _init_sprite_game();
    app->setBannerAD();
    app->setRequestAD();
    _start_entry_ani();
    return true;
}

void CSceneGame::after(float delay, std::function<void()> step) {
    draw->delay_and_callfunc(this, delay, guarded(std::move(step)), false, 0);
}

// The first question, once the category plate has grown in.
void CSceneGame::_start_quiz() {
    _make_quiz();
    _show_quiz();
}

// --- Touches and the back key ------------------------------------------------------

bool CSceneGame::onTouchBegan(engine::Touch* touch) {
    int skip = 0;
    if (isReady() && !_isHintOpenable()) {
        const engine::Vec2 p = touch->getLocation();
        if (hitTest(menu, static_cast<int>(p.x), static_cast<int>(p.y)) == kButtonHint) {
            app->showImgToast(this, "더 이상 힌트가 없다옹!", kToastY, kToastHold, 0);
        }
        // One bit per button: with kButtonHint at 3 the mask is 8, which takes the hint button out
        // of this touch and leaves the others.
        skip = 1 << kButtonHint;
    }
    return menuTouchBegan(menu, touch, skip);
}

void CSceneGame::onTouchEnded(engine::Touch*) {
    switch (menuTouchEnded(menu)) {
        case kButtonAnswer: openPopUp(kPopInput); break;
        case kButtonBack: openPopUp(kPopGiveUp); break;
        case kButtonVideo: _start_video(); break;
        case kButtonHint: openPopUp(kPopHint); break;
        case kButtonPass: openPopUp(kPopPass); break;
        default: break;
    }
}

void CSceneGame::onBack() {
    app->PlayDefaultButton();
    openPopUp(kPopGiveUp);
}

// --- Popups ----------------------------------------------------------------------------

void CSceneGame::openPopUp(int kind) {
    app->hideBannerAD();
    if (kind == kPopInput) {
        if (engine::Node* field = getChildByTag(kTagField)) field->setVisible(false);
        OpenPopup<CLayerInput>(this, kTagPopInput);
        state = kStateAnswer;
        return;
    }
    // The general popup's offers: its kind, its tag, the state the quiz waits in, and
    // the coin kind whose amount it shows (-1: none). Every one shows the cat.
    struct Offer {
        int pop, kind, tag, state, coins;
    };
    static constexpr Offer kOffers[] = {
        {kPopGiveUp, CLayerPopMenu::kKindGiveUp, kTagPopGiveUp, kStateGiveUp, -1},
        {kPopHint, CLayerPopMenu::kKindHint, kTagPopHint, kStateHintOffer, kCoinHint},
        {kPopPass, CLayerPopMenu::kKindPass, kTagPopPass, kStatePassOffer, kCoinPass},
        {kPopShortHint, CLayerPopMenu::kKindCoinsShort, kTagPopShort, kStateShortHint, kCoinVideo},
        {kPopShortPass, CLayerPopMenu::kKindCoinsShort, kTagPopShort, kStateShortPass, kCoinVideo},
    };
    for (const Offer& offer : kOffers) {
        if (offer.pop != kind) continue;
        const std::optional<int> price =
            offer.coins < 0 ? std::nullopt : std::optional<int>(app->get_coin_value(offer.coins));
        CLayerPopMenu::open(this, offer.tag, offer.kind, price, quiz_cat);
        state = offer.state;
    }
}

void CSceneGame::onClosePopupValue(int result) {
    app->setBannerAD();
    switch (state) {
        case kStateAnswer:
            if (engine::Node* field = getChildByTag(kTagField)) field->setVisible(true);
            _update_answer_field();
            _chk_answer();
            break;
        case kStateShortHint:
        case kStateShortPass:
            if (result == CLayerPopMenu::kResultVideoDone) {
                _use_coin(kCoinVideo, false);
                app->setToast(kVideoWatched, kToastCoins);
                app->PlayEff(kSoundCoin, false);
            }
            openPopUp(state == kStateShortHint ? kPopHint : kPopPass);
            break;
        case kStateHintOffer:
            if (result != CLayerPopMenu::kResultFirst)
                state = kStateReady;
            else
                _accept_hint();
            break;
        case kStatePassOffer:
            if (result != CLayerPopMenu::kResultFirst)
                state = kStateReady;
            else
                _accept_pass();
            break;
        case kStateGiveUp:
            if (result == CLayerPopMenu::kResultSecond) {
                state = kStateLeaving;
                next = kNextAD;
                Move_Next();
            } else {
                state = kStateReady;
            }
            break;
        default: break;
    }
}

// --- Platform values -------------------------------------------------------------------

// Only the video of state 13 and the coin-shortage popup's video wait for a value;
// one arriving at any other moment (during a verdict, say) is dropped, so it can
// never make the buttons live again.
void CSceneGame::onSendIntValue(int value) {
    switch (state) {
        case kStateVideo:
            if (!takeAnswer(PlatformWait::Video, value)) break;
            app->playBGM(kSoundMusic);
            app->PlayEff(kSoundReward, false);
            if (value == kVideoWatched) _use_coin(kCoinVideo, false);
            app->setToast(value, kToastCoins);
            app->setBannerAD();
            state = kStateReady;
            break;
        case kStateShortHint:
        case kStateShortPass: forwardToPopup(kTagPopShort, value); break;
        default: dropValue(value); break;
    }
}

// --- Coins ----------------------------------------------------------------------------------

bool CSceneGame::isCoinChk(int forState) {
    const int price = app->get_coin_value(forState == kStateHintOffer ? kCoinHint : kCoinPass);
    return app->coin() >= price;
}

void CSceneGame::_use_coin(int kind, bool spend) {
    const int amount = app->get_coin_value(kind);
    app->add_coin(spend ? -static_cast<int64_t>(amount) : amount);
    app->Save();
    if (kind == kCoinVideo)
        _make_coin_effect(amount);
    else
        _update_coin_box();
}

// --- The answer ------------------------------------------------------------------------------

void CSceneGame::_update_answer_field() {
    if (!app->answer_text.empty()) {
        if (answer_label) {
            answer_label->setString(app->answer_text);
            CDraw::fit_width(answer_label, kFieldTextWidth);
            answer_label->setVisible(true);
        }
        if (placeholder_label) {
            placeholder_label->setVisible(false);
            placeholder_label->pause();
        }
    } else {
        app->answer_text.clear();
        if (answer_label) answer_label->setVisible(false);
        if (placeholder_label) {
            placeholder_label->setVisible(true);
            placeholder_label->resume();
        }
    }
}

void CSceneGame::_chk_answer() {
    if (app->answer_text.empty()) {
        state = kStateReady;
        return;
    }
    // The asked answer or one of its spellings, a space between two syllables
    // forgiven; a leading space, another blank or a prompt letter is wrong.
    const int record = (quiz_index >= 0 && quiz_index < QUIZ_COUNT) ? quiz_index : 0;
    const int pair = (_get_quiz_position() - 1) / 2;
    const bool right = quizAnswerIsRight(app->answer_text, currentAnswer(), quiz_spellings[record][pair]);
    if (right) ++quiz_step;
    _make_eff_result(right);
}

// What follows the verdict once the board has hidden.
void CSceneGame::_after_verdict(bool right) {
    if (right) {
        _hide_game_ui();
        return;
    }
    app->answer_text.clear();
    _update_answer_field();
    _show_quiz();  // the same question; quiz_text keeps its revealed syllables
}

void CSceneGame::_hide_game_ui() {
    app->answer_text.clear();
    _update_answer_field();
    if (engine::Node* board = getChildByTag(kTagBoard)) board->setVisible(false);
    // After the third question the field is hidden for good; after the earlier ones it stays in
    // place.
    if (quiz_step > 2) {
        if (engine::Node* field = getChildByTag(kTagField)) field->setVisible(false);
    }
    after(kNextStepDelay, [this] { _on_next_step(); });
}

void CSceneGame::_on_next_step() {
    // At steps 1 and 2 another question follows; 3 means the visit is won. _make_quiz has to run
    // after quiz_step has moved on, since it finds the prompt through it.
    if (quiz_step <= 2) {
        if (engine::Node* board = getChildByTag(kTagBoard)) board->setVisible(true);
        _make_quiz();
        _show_quiz();
    } else {
        _game_clear();
    }
}

// --- Hint, pass and the video ----------------------------------------------------------------

void CSceneGame::_accept_hint() {
    if (!isCoinChk(kStateHintOffer)) {
        openPopUp(kPopShortHint);
        return;
    }
    if (_make_hint()) {
        _use_coin(kCoinHint, true);
        app->PlayEff(kSoundHint, false);
    }
    state = kStateReady;
}

void CSceneGame::_accept_pass() {
    if (!isCoinChk(kStatePassOffer)) {
        openPopUp(kPopShortPass);
        return;
    }
    app->showImgToast(this, "몰라 패스!!", kToastY, kToastHold, 0);
    _use_coin(kCoinPass, true);
    // A pass counts like a right answer: the step goes up and a star flies. The step has to rise
    // before _make_flying_star; a pass on the first question makes it 1 and the star aims at x
    // 224.
    ++quiz_step;
    if (quiz_step > 2) {
        if (engine::Node* field = getChildByTag(kTagField)) field->setVisible(false);
    }
    _make_flying_star();
    // Straight on, without a verdict: state stays 15 until the next question is ready.
    _on_next_step();
}

void CSceneGame::_start_video() {
    app->stopBGM();
    state = kStateVideo;
    beginWait(PlatformWait::Video);
    PPlatformAddon::ShowVideoAD(1);
}

// --- Game clear and leaving --------------------------------------------------------------------

void CSceneGame::_game_clear() {
    app->setGameClear();
    _game_clear_ani();
}

void CSceneGame::Move_Next() {
    // Callers set next beforehand, as no destination is chosen here.
    stopAllActions();
    app->hideBannerAD();
    ZuUtil::StopBGM();
    ZuUtil::StopEffAll();
    leaveScreen(kStateLeaving);
}

// --- Selection ---------------------------------------------------------------------------------

void CSceneGame::_make_quiz_array() {
    const int64_t now = nowSeconds();
    // The salt starts at 0, so the record is seeded with the plain second; the shuffle then gets
    // 1, and the method ends with quiz_salt at 2.
    Random::setSeed(static_cast<unsigned long long>(now + quiz_salt));
    ++quiz_salt;
    quiz_index = Random::next() % QUIZ_COUNT;

    // Each pair number stands here once. The visit asks the first three entries of the mixed
    // order.
    int work[QUIZ_PAIR_COUNT] = {0, 1, 2, 3, 4};
    ZuUtil::mixArray(work, pair_order.data(), QUIZ_PAIR_COUNT, quiz_salt);
    ++quiz_salt;
}

int CSceneGame::_get_quiz_position() const {
    // quiz_step reaches 3 only after the last question; pair_order[3] is still a
    // pair of the record, so the position stays inside it.
    const int step = (quiz_step >= 0 && quiz_step < QUIZ_PAIR_COUNT) ? quiz_step : 0;
    const int pair = pair_order[step];
    // A record holds its category, then prompt and answer by turns. Pair 0 gives prompt 1 and
    // answer 2, pair 3 gives 7 and 8, pair 4 gives 9 and 10. A pair outside the range is read as
    // 0.
    return 2 * ((pair >= 0 && pair < QUIZ_PAIR_COUNT) ? pair : 0) + 1;
}

const char* CSceneGame::currentCategory() const { return quizTextAt(recordAt(quiz_index), 0); }

const char* CSceneGame::currentPrompt() const { return quizTextAt(recordAt(quiz_index), _get_quiz_position()); }

const char* CSceneGame::currentAnswer() const { return quizTextAt(recordAt(quiz_index), _get_quiz_position() + 1); }

int CSceneGame::currentSyllableCount() const {
    // Bytes to syllables: a six-byte answer has two. The cap keeps the loops over hint_open and
    // the hidden list of _make_hint inside their ten entries.
    const int n = static_cast<int>(std::strlen(currentAnswer()) / QUIZ_SYLLABLE_BYTES);
    return n < static_cast<int>(hint_open.size()) ? n : static_cast<int>(hint_open.size());
}

void CSceneGame::_make_quiz() {
    quiz_text = currentPrompt();
    // Marks bought for one question do not carry over to the next; a wrong answer skips this
    // method and so keeps them.
    hint_open.fill(false);
}

bool CSceneGame::_isHintOpenable() const {
    const int n = currentSyllableCount();
    for (int i = 0; i < n; ++i)
        if (!hint_open[i]) return true;
    return false;
}

bool CSceneGame::_make_hint() {
    const int n = currentSyllableCount();
    int hidden[10];
    int count = 0;
    for (int i = 0; i < n; ++i)
        if (!hint_open[i]) hidden[count++] = i;
    if (count == 0) return false;

    const int64_t now = nowSeconds();
    // With syllables 0 and 2 covered, count is 2 and an odd second picks entry 1, which is
    // syllable 2. The second remainder keeps the index valid for a negative time.
    const int chosen = hidden[((now % count) + count) % count];
    hint_open[chosen] = true;

    // Letter i of the prompt and syllable i of the answer both sit at bytes 3i..3i+2.
    const char* prompt = currentPrompt();
    const char* answer = currentAnswer();
    quiz_text.clear();
    bool anyHidden = false;
    for (int i = 0; i < n; ++i) {
        // The text is rebuilt whole from the marks. For three syllables with the middle one open,
        // bytes 0 to 2 and 6 to 8 come from the prompt and 3 to 5 from the answer. The prompt
        // therefore has to hold at least n letters.
        const char* source = hint_open[i] ? answer : prompt;
        quiz_text.append(source + QUIZ_SYLLABLE_BYTES * i, QUIZ_SYLLABLE_BYTES);
        anyHidden = anyHidden || !hint_open[i];
    }
    // The question mark goes once the last syllable is open, leaving the bare answer.
    if (anyHidden) quiz_text += " ?";

    _show_hint(chosen);
    return true;
}

void CSceneGame::_show_hint(int syllable) {
    if (board_label) board_label->setString(quiz_text);
    // Only a built scene shows toasts; the selection is also used on its own.
    if (!board_label) return;
    const std::string revealed(currentAnswer() + QUIZ_SYLLABLE_BYTES * syllable, QUIZ_SYLLABLE_BYTES);
    char text[128];
    std::snprintf(text, sizeof text, "힌트 한글자는 '%s' !", revealed.c_str());
    app->showImgToast(this, text, kToastY, kToastHold, 0);
}
