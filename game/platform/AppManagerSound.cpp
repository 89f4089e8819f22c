// Sound methods of AppManager: a row of the sound table, gated by the player's
// option bytes of the record.
#include "engine/action/Action.h"
#include "engine/scene/Node.h"
#include "game/core/AppManager.h"
#include "game/platform/SoundTable.h"
#include "game/platform/ZuUtil.h"

void AppManager::playBGM(int index) { ZuUtil::PlayBGM(SOUND_DIR, GetSoundName(index), opt_bgm() != 0, true); }

void AppManager::stopBGM() { ZuUtil::StopBGM(); }

// A cat's voice n is row 8 + n of the sound table.
static_assert([] {
    for (int n = 1; n <= 17; ++n)
        if (cat_voice_eff[static_cast<size_t>(n)] != CatVoiceSound(n)) return false;
    return true;
}());

int AppManager::PlayEff(int index, bool loop) {
    return ZuUtil::PlayEff(SOUND_DIR, GetSoundName(index), opt_effect() != 0, loop);
}

// `name` must point to a null-terminated sound name, since it is cast back without a check.
int AppManager::PlayEffByData(engine::Node* /*node*/, void* name) {
    // The switch is read now, when a delayed effect fires, not when it was planned.
    return ZuUtil::PlayEff(SOUND_DIR, static_cast<const char*>(name), opt_effect() != 0, false);
}

void AppManager::makeEffAfterDelay(float delay, void* name, engine::Node* node, bool use_speed, float speed) {
    if (!node) return;
    // Only the pointer is captured, not the text, so the name must stay valid until the delay has
    // run out.
    auto sequence = engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create([this, node, name] {
                                                 PlayEffByData(node, name);
                                             }));
    // Speed wraps the whole sequence, so it acts on the wait before the sound, not on the sound
    // itself.
    if (use_speed)
        node->runAction(engine::Speed::create(std::move(sequence), speed));
    else
        node->runAction(std::move(sequence));
}

void AppManager::PlayEffAfterDelay(float delay, int index, engine::Node* node, bool use_speed, float speed) {
    // The index is resolved now, and an index without a name schedules nothing.
    const char* name = GetSoundName(index);
    if (!name) return;
    // The cast only fits the void* parameter; PlayEffByData reads the name and never writes
    // through it.
    makeEffAfterDelay(delay, const_cast<char*>(name), node, use_speed, speed);
}

void AppManager::PlayDefaultButton() {
    ZuUtil::Vibrate(10, opt_vibrate() != 0);
    PlayEff(kSoundButton, false);
}

void AppManager::PlayCatEff(int cat) {
    if (!isCatIndex(cat)) return;
    const int voice = cat_table[static_cast<size_t>(cat)].sound;
    if (voice < 0 || voice >= CAT_VOICE_SLOTS) return;
    // Two lookups lead from cat to sound: cat 0 has voice 5, and cat_voice_eff[5] is 13, so effect
    // 13 plays. A silent slot holds -1 and is skipped below.
    const int index = cat_voice_eff[static_cast<size_t>(voice)];
    if (index >= 0) PlayEff(index, false);
}
