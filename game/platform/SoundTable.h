#pragma once
// Every sound of the game, by index; the full path of sound i is "sounds/" + name.
#include <array>

inline constexpr int SOUND_COUNT = 37;
inline constexpr const char* SOUND_DIR = "sounds/";

inline constexpr std::array<const char*, SOUND_COUNT> sound_table = {
    "bgm.mp3",                                                               // 0 music of every screen
    "eff_button.mp3",                                                        // 1 every button press
    "eff_popup.mp3",                                                         // 2 a popup opens
    "eff_pop.mp3",                                                           // 3 something pops up
    "eff_star.mp3",                                                          // 4 star of a right answer
    "eff_wrong.mp3",                                                         // 5 wrong answer
    "eff_right.mp3",                                                         // 6 right answer
    "eff_coin.wav",                                                          // 7 coins gained
    "eff_share.mp3",                                                         // 8 camera flash
    "eff_cat1.mp3",  "eff_cat2.mp3",  "eff_cat3.mp3",  "eff_cat4.mp3",       // 9-12 cat voices 1-4
    "eff_cat5.mp3",  "eff_cat6.mp3",  "eff_cat7.mp3",  "eff_cat8.mp3",       // 13-16
    "eff_cat9.mp3",  "eff_cat10.mp3", "eff_cat11.mp3", "eff_cat12.mp3",      // 17-20
    "eff_cat13.mp3", "eff_cat14.mp3", "eff_cat15.mp3", "eff_cat16.mp3",      // 21-24
    "eff_cat17.mp3",                                                         // 25 cat voice 17
    "eff_clear.mp3",                                                         // 26 quiz result
    "eff_invite_lvup.mp3",                                                   // 27 a known cat levels up
    "eff_invite_new.mp3",                                                    // 28 a new cat arrives
    "eff_invite_shine.mp3",                                                  // 29 shine
    "eff_invite_wow.mp3",                                                    // 30 cheer
    "eff_reward.mp3",                                                        // 31 video reward
    "eff_typing.mp3",                                                        // 32 intro typing
    "eff_quiz.mp3",                                                          // 33 quiz start
    "eff_refind.mp3",                                                        // 34 a new cat is drawn
    "eff_hint.mp3",                                                          // 35 a hint is used
    "eff_popup_quest.mp3",                                                   // 36 the quest popup opens
};

// The rows by name, for PlayEff(int, bool). A cat's voice n (1-17) is row
// CatVoiceSound(n); cat_voice_eff of core/Tables.h maps a cat's voice to it.
inline constexpr int kSoundMusic = 0;
inline constexpr int kSoundButton = 1;
inline constexpr int kSoundPopup = 2;
inline constexpr int kSoundPop = 3;
inline constexpr int kSoundStar = 4;
inline constexpr int kSoundWrong = 5;
inline constexpr int kSoundRight = 6;
inline constexpr int kSoundCoin = 7;
inline constexpr int kSoundShare = 8;
inline constexpr int kSoundFirstCatVoice = 9;
inline constexpr int kSoundLastCatVoice = 25;
inline constexpr int kSoundClear = 26;
inline constexpr int kSoundLevelUp = 27;
inline constexpr int kSoundNewCat = 28;
inline constexpr int kSoundShine = 29;
inline constexpr int kSoundWow = 30;
inline constexpr int kSoundReward = 31;
inline constexpr int kSoundTyping = 32;
inline constexpr int kSoundQuiz = 33;
inline constexpr int kSoundRefind = 34;
inline constexpr int kSoundHint = 35;
inline constexpr int kSoundQuestPopup = 36;
static_assert(kSoundQuestPopup + 1 == SOUND_COUNT, "every row of the sound table has its name");

constexpr int CatVoiceSound(int voice) { return kSoundShare + voice; }
static_assert(CatVoiceSound(1) == kSoundFirstCatVoice && CatVoiceSound(17) == kSoundLastCatVoice);

// The file name of row `index`; null outside the table.
constexpr const char* GetSoundName(int index) {
    return index >= 0 && index < SOUND_COUNT ? sound_table[static_cast<size_t>(index)] : nullptr;
}

namespace sound_table_check {
constexpr bool named(int index, const char* file) {
    const char* a = sound_table[static_cast<size_t>(index)];
    while (*a && *a == *file) ++a, ++file;
    return *a == *file;
}
// Each name stands for the file it says.
static_assert(named(kSoundMusic, "bgm.mp3") && named(kSoundButton, "eff_button.mp3") &&
              named(kSoundPopup, "eff_popup.mp3") && named(kSoundPop, "eff_pop.mp3") && named(kSoundStar, "eff_star.mp3") &&
              named(kSoundWrong, "eff_wrong.mp3") && named(kSoundRight, "eff_right.mp3") &&
              named(kSoundCoin, "eff_coin.wav") && named(kSoundShare, "eff_share.mp3") &&
              named(kSoundFirstCatVoice, "eff_cat1.mp3") && named(kSoundLastCatVoice, "eff_cat17.mp3") &&
              named(kSoundClear, "eff_clear.mp3") && named(kSoundLevelUp, "eff_invite_lvup.mp3") &&
              named(kSoundNewCat, "eff_invite_new.mp3") && named(kSoundShine, "eff_invite_shine.mp3") &&
              named(kSoundWow, "eff_invite_wow.mp3") && named(kSoundReward, "eff_reward.mp3") &&
              named(kSoundTyping, "eff_typing.mp3") && named(kSoundQuiz, "eff_quiz.mp3") &&
              named(kSoundRefind, "eff_refind.mp3") && named(kSoundHint, "eff_hint.mp3") &&
              named(kSoundQuestPopup, "eff_popup_quest.mp3"));
}  // namespace sound_table_check
