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

// The file name of row `index`; null outside the table.
constexpr const char* GetSoundName(int index) {
    return index >= 0 && index < SOUND_COUNT ? sound_table[static_cast<size_t>(index)] : nullptr;
}
