// Sound and vibration helpers: build the path, honour the caller's switch, and
// hand the rest to the engine's audio.
#include <cstring>

#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "game/platform/PPlatformAddon.h"
#include "game/platform/ZuUtil.h"

namespace {

constexpr size_t kPathBuffer = 256;

// dir + name as the package's full path; false when either is missing or
// together they do not fit the 256-byte buffer.
bool soundPath(const char* dir, const char* name, std::string& out) {
    if (!dir || !name) return false;
    char buffer[kPathBuffer] = {};
    const size_t dirLen = std::strlen(dir), nameLen = std::strlen(name);
    if (dirLen + nameLen >= kPathBuffer) {
        engine::logLine(engine::LogLevel::Warn, "sound", "path too long: %s%s", dir, name);
        return false;
    }
    std::memcpy(buffer, dir, dirLen);
    std::memcpy(buffer + dirLen, name, nameLen);
    out = engine::FileUtils::get().fullPathForFilename(buffer);
    return true;
}

}  // namespace

void ZuUtil::PlayBGM(const char* dir, const char* name, bool on, bool loop) {
    if (!on) return;
    engine::audio::Audio& audio = engine::audio::get();
    // The running track continues, whatever was asked for.
    if (audio.isMusicPlaying()) return;
    std::string path;
    if (!soundPath(dir, name, path)) return;
    audio.playMusic(path, loop);
}

void ZuUtil::StopBGM() {
    engine::audio::Audio& audio = engine::audio::get();
    if (audio.isMusicPlaying()) audio.stopMusic();
}

int ZuUtil::PlayEff(const char* dir, const char* name, bool on, bool loop) {
    if (!on) return -1;
    std::string path;
    if (!soundPath(dir, name, path)) return -1;
    return static_cast<int>(engine::audio::get().playEffect(path, loop, 1.0f, 0.0f, 1.0f));
}

void ZuUtil::StopEffAll() { engine::audio::get().stopAllEffects(); }

void ZuUtil::Vibrate(int ms, bool on) {
    if (on) PPlatformAddon::Vibrate(ms);
}
