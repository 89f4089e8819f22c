#include "platform/ZuUtil.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/Random.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"

#ifndef PONDREL_SAVE_KEY
#error "PONDREL_SAVE_KEY (the 4-byte save-file key) must be set by the build"
#endif

namespace {

constexpr const char* kTag = "ZuUtil";

std::string writablePathOf(const char* name) { return engine::FileUtils::get().getWritablePath() + name; }

bool writeAll(int fd, const unsigned char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Makes the rename itself durable: without it a power cut can bring back the old
// directory entry (or none at all on some file systems).
bool syncDirectoryOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    const std::string dir = slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

void ZuUtil::LoadFile(const char* name, void** out_data, int* out_size) {
    if (out_data == nullptr || out_size == nullptr) return;
    *out_data = nullptr;
    *out_size = 0;
    if (name == nullptr) return;

    FILE* file = std::fopen(writablePathOf(name).c_str(), "rb");
    if (file == nullptr) return;
    long length = -1;
    if (std::fseek(file, 0, SEEK_END) == 0) length = std::ftell(file);
    // A file too large for the size type is as unreadable as a missing one.
    if (length >= 0 && length <= INT_MAX && std::fseek(file, 0, SEEK_SET) == 0) {
        void* buffer = std::malloc(length > 0 ? static_cast<size_t>(length) : 1);
        if (buffer != nullptr) {
            // The size reported is what was really read, so a file that shrinks
            // (or a directory, which opens but reads nothing) never leaves
            // uninitialised bytes behind the data.
            const size_t got = std::fread(buffer, 1, static_cast<size_t>(length), file);
            *out_data = buffer;
            *out_size = static_cast<int>(got);
        }
    }
    std::fclose(file);
}

bool ZuUtil::SaveFile(const char* name, void* data, int size) {
    if (data == nullptr || size < 1 || name == nullptr) return false;

    // Write beside the file and rename over it: a crash at any moment leaves either
    // the complete old file or the complete new one, never a torn or missing one.
    const std::string path = writablePathOf(name);
    const std::string temp = path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        engine::logLine(engine::LogLevel::Warn, kTag, "cannot create %s: %s", temp.c_str(), std::strerror(errno));
        return false;
    }
    bool ok = writeAll(fd, static_cast<const unsigned char*>(data), static_cast<size_t>(size));
    ok = ok && ::fsync(fd) == 0;
    int err = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        engine::logLine(engine::LogLevel::Warn, kTag, "cannot write %s: %s", path.c_str(), std::strerror(err));
        return false;
    }
    // The new contents are in place; only their survival of a power cut is at stake.
    if (!syncDirectoryOf(path)) {
        engine::logLine(engine::LogLevel::Warn, kTag, "cannot sync the directory of %s: %s", path.c_str(),
                        std::strerror(errno));
    }
    return true;
}

void ZuUtil::SimpleEncrypt(char* data, int size) {
    if (data == nullptr || size <= 0) return;
    // Key bytes in little-endian order: byte i of the data uses key byte i mod 4,
    // counted from the key's least significant byte.
    constexpr uint32_t kKey = PONDREL_SAVE_KEY;
    for (int i = 0; i < size; ++i) {
        const auto keyByte = static_cast<unsigned char>(kKey >> (8 * (i % 4)));
        data[i] = static_cast<char>(static_cast<unsigned char>(data[i]) ^ keyByte);
    }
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
