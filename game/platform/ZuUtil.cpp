#include "game/platform/ZuUtil.h"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/files/FileSystem.h"
#include "engine/files/FileUtils.h"
#include "game/core/Random.h"

#ifndef PONDREL_SAVE_KEY
#error "PONDREL_SAVE_KEY (the 4-byte save-file key) must be set by the build"
#endif

namespace {

constexpr const char* kTag = "ZuUtil";

std::string writablePathOf(const char* name) { return engine::FileUtils::get().getWritablePath() + name; }

}  // namespace

void ZuUtil::LoadFile(const char* name, void** out_data, int* out_size) {
    if (out_data == nullptr || out_size == nullptr) return;
    *out_data = nullptr;
    *out_size = 0;
    if (name == nullptr) return;

    // The size is known before anything is read: a file too large for the size
    // type, or anything but a regular file, is as unreadable as a missing one.
    engine::files::ReadResult file = engine::files::fileSystem().readPrefix(writablePathOf(name), INT_MAX);
    if (file.status != engine::files::ReadResult::Status::Read || file.size > static_cast<uint64_t>(INT_MAX)) return;
    void* buffer = std::malloc(file.bytes.empty() ? 1 : file.bytes.size());
    if (buffer == nullptr) return;
    // The size reported is what was really read, so a file that shrinks never
    // leaves uninitialised bytes behind the data.
    if (!file.bytes.empty()) std::memcpy(buffer, file.bytes.data(), file.bytes.size());
    *out_data = buffer;
    *out_size = static_cast<int>(file.bytes.size());
}

bool ZuUtil::SaveFile(const char* name, void* data, int size) {
    if (data == nullptr || size < 1 || name == nullptr) return false;
    const std::string path = writablePathOf(name);
    std::string error;
    if (!engine::files::fileSystem().writeAtomically(path, data, static_cast<size_t>(size), error)) {
        engine::logLine(engine::LogLevel::Warn, kTag, "cannot write %s: %s", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

void ZuUtil::SimpleEncrypt(char* data, int size) {
    if (data == nullptr || size <= 0) return;
    // Key bytes in little-endian order: byte i of the data uses key byte i mod 4,
    // counted from the key's least significant byte.
    constexpr uint32_t kKey = PONDREL_SAVE_KEY;
    constexpr unsigned char kKeyBytes[4] = {static_cast<unsigned char>(kKey), static_cast<unsigned char>(kKey >> 8),
                                            static_cast<unsigned char>(kKey >> 16),
                                            static_cast<unsigned char>(kKey >> 24)};
    auto* bytes = reinterpret_cast<unsigned char*>(data);
    // Four bytes a step: a whole record is 1361 steps of one test each, which also
    // keeps the fuzzer's comparison tracing off the top of its profile.
    int i = 0;
    for (; i + 4 <= size; i += 4) {
        bytes[i] ^= kKeyBytes[0];
        bytes[i + 1] ^= kKeyBytes[1];
        bytes[i + 2] ^= kKeyBytes[2];
        bytes[i + 3] ^= kKeyBytes[3];
    }
    for (int k = 0; i < size; ++i, ++k) bytes[i] ^= kKeyBytes[k];
}

void ZuUtil::mixArray(int* src, int* dst, int n, int salt) {
    if (src == nullptr || dst == nullptr || n <= 0) return;
    const int64_t now = engine::CalendarClock::get().nowSeconds();
    Random::setSeed(static_cast<unsigned long long>(now) + static_cast<unsigned long long>(static_cast<int64_t>(salt)));
    for (int i = 0; i < n; ++i) dst[i] = 0;
    // Selection without replacement: pick one of the r elements left, then fill
    // its hole with the last of them.
    int out = 0;
    for (int r = n; r >= 1; --r) {
        const int j = Random::next() % r;
        dst[out++] = src[j];
        src[j] = src[r - 1];
    }
}
