// Fuzzes the cloud folder's reader and writer: whatever is in the cloud (missing,
// short, whole, long, gigabytes, a FIFO, a directory, unreadable, failing) and at
// the local save path, a load answers 200 only for a regular file of exactly one
// record and then the save file holds exactly it; every other answer leaves the
// save file untouched. A save answers 100 only for a whole local record, which the
// cloud then holds. Nothing reads more than a record and one byte.
//
// Input: byte 0 the cloud entry's kind and the failures, byte 1 the local entry's
// kind, bytes 2-5 extra claimed length, then the cloud file's bytes; the local
// save is the same bytes reversed (so whole and short locals both occur).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/files/FileSystem.h"
#include "engine/files/memory/MemoryFileSystem.h"
#include "game/core/GameRecord.h"
#include "host/CloudFolder.h"
#include "tests/fuzz/FuzzCommon.h"

namespace {

using fuzzfiles::Files;
using fuzzfiles::sameEntry;

const std::string kLocal = std::string("/data/") + SAVE_FILE_NAME;
const std::string kRemote = std::string("/cloud/") + SAVE_FILE_NAME;
Files g_files;

bool isWholeRecord(const Files::Entry* e) {
    return e != nullptr && e->kind == Files::Kind::Regular && e->size == static_cast<uint64_t>(RECORD_SIZE);
}

// An entry of kind `k` (7 = none) holding `bytes`, claiming `extra` more.
void place(const std::string& path, uint8_t k, std::vector<uint8_t> bytes, uint64_t extra) {
    const std::optional<Files::Kind> kind = fuzzfiles::kindOf(k);
    if (!kind) return;
    Files::Entry e;
    e.kind = *kind;
    e.bytes = std::move(bytes);
    e.size = e.bytes.size() + extra;
    g_files.put(path, std::move(e));
}

std::optional<Files::Entry> copyOf(const std::string& path) {
    const Files::Entry* e = g_files.find(path);
    return e ? std::optional<Files::Entry>(*e) : std::nullopt;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::files::installFileSystem(&g_files);
    // Kept-aside saves and refused writes are expected thousands of times a second.
    engine::setMinimumLogLevel(engine::LogLevel::Error);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 6) return 0;
    const uint8_t cloudKind = data[0];
    const uint8_t localKind = data[1];
    uint32_t extra = 0;
    std::memcpy(&extra, data + 2, 4);
    std::vector<uint8_t> bytes(data + 6, data + size);
    std::vector<uint8_t> reversed(bytes.rbegin(), bytes.rend());

    for (const bool loading : {true, false}) {
        g_files.clear();
        place(kRemote, cloudKind, bytes, (cloudKind & 8) ? uint64_t{extra} << 8 : 0);
        place(kLocal, localKind, reversed, (localKind & 8) ? uint64_t{extra} : 0);
        g_files.failWrites = (cloudKind & (loading ? 16 : 32)) != 0;
        const auto remoteBefore = copyOf(kRemote);
        const auto localBefore = copyOf(kLocal);
        const Files::Entry* from = loading ? (remoteBefore ? &*remoteBefore : nullptr) : (localBefore ? &*localBefore : nullptr);

        const Files::Entry* targetBefore = loading ? (localBefore ? &*localBefore : nullptr)
                                                   : (remoteBefore ? &*remoteBefore : nullptr);
        const int code = loading ? cloud::CopyCloudToSave(kRemote, kLocal) : cloud::CopySaveToCloud(kLocal, kRemote);
        REQUIRE(g_files.bytesRead <= static_cast<uint64_t>(RECORD_SIZE) + 1);
        const int ok = loading ? cloud::kLoaded : cloud::kSaved;
        const int failed = loading ? cloud::kLoadFailed : cloud::kSaveFailed;
        REQUIRE(code == ok || code == failed || (loading && code == cloud::kNothingSaved));
        if (loading) REQUIRE((code == cloud::kNothingSaved) == (from == nullptr));
        const bool writable = !g_files.failWrites && !(targetBefore && targetBefore->kind == Files::Kind::Directory);
        REQUIRE((code == ok) == (isWholeRecord(from) && writable));
        // The source is never changed; the target only by a success, to the source's bytes.
        const std::string target = loading ? kLocal : kRemote;
        REQUIRE(sameEntry(g_files.find(loading ? kRemote : kLocal), from));
        if (code == ok) {
            const Files::Entry* now = g_files.find(target);
            std::vector<uint8_t> expected = from->bytes;
            expected.resize(RECORD_SIZE, 0);  // a stored prefix reads as zeros after it
            REQUIRE(now != nullptr && now->kind == Files::Kind::Regular && now->bytes == expected);
        } else {
            const auto& before = loading ? localBefore : remoteBefore;
            REQUIRE(sameEntry(g_files.find(target), before ? &*before : nullptr));
        }
    }
    return 0;
}
