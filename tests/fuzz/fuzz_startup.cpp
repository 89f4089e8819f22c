// Fuzzes the start-up load path: whatever sits at the save path (a short, whole,
// long or gigabyte file, a FIFO, a directory, an unreadable or failing file) and
// whatever the directory refuses (renames, writes), Load() must give a playable
// record, never read more than a record and one byte, and never lose the file:
// a whole record is loaded as it is, anything else is kept aside byte for byte or,
// when it cannot be moved, left untouched with the save gate shut.
//
// Input: byte 0 the entry's kind and the directory's failures, bytes 1-4 extra
// length (a claimed size past the stored bytes), byte 5 how many kept-aside names
// are taken already, the rest the file's stored bytes (scrambled as on disk).
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/files/FileSystem.h"
#include "engine/files/FileUtils.h"
#include "engine/files/memory/MemoryFileSystem.h"
#include "game/core/AppManager.h"
#include "game/core/GameRecord.h"
#include "game/platform/ZuUtil.h"
#include "tests/fuzz/FuzzCommon.h"

namespace {

using fuzzfiles::Files;

const std::string kDir = "/data/";
const std::string kSave = kDir + SAVE_FILE_NAME;
Files g_files;

bool sameEntry(const Files::Entry& a, const Files::Entry& b) { return fuzzfiles::sameEntry(&a, &b); }

bool isNewGame(AppManager& app) {
    return app.coin() == 10 && app.cat_level(13) == 1 && app.last_cat() == 13 && app.place_open(0) == 1 &&
           app.start_time() == 1700000000u;
}

std::vector<uint8_t> imageOf(AppManager& app) {
    std::vector<uint8_t> image(RECORD_SIZE);
    std::memcpy(image.data(), &app.record, RECORD_SIZE);
    ZuUtil::SimpleEncrypt(reinterpret_cast<char*>(image.data()), RECORD_SIZE);
    return image;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::files::installFileSystem(&g_files);
    // Kept-aside saves and refused writes are expected thousands of times a second.
    engine::setMinimumLogLevel(engine::LogLevel::Error);
    engine::FileUtils::get().setWritablePath(kDir);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 6) return 0;
    AppManager& app = *AppManager::GetInstance();
    app.ResetForTest();
    engine::CalendarClock::get().set(1700000000);
    g_files.clear();

    const uint8_t control = data[0];
    uint32_t extra = 0;
    std::memcpy(&extra, data + 1, 4);
    const int taken = data[5] % 4;
    const std::optional<Files::Kind> kind = fuzzfiles::kindOf(control);
    const bool present = kind.has_value();
    Files::Entry entry;
    if (present) {
        entry.kind = *kind;
        entry.bytes.assign(data + 6, data + size);
        // Now and then a file that claims gigabytes past what is stored.
        entry.size = entry.bytes.size() + ((control & 8) ? uint64_t{extra} << 4 : 0);
        g_files.put(kSave, entry);
        entry = *g_files.find(kSave);
    }
    g_files.failRenames = (control & 16) != 0;
    g_files.failWrites = (control & 32) != 0;
    // Kept-aside names already taken by earlier damaged saves.
    const std::string stamp = "20231114-221320";
    for (int i = 0; i < taken; ++i) {
        const std::string suffix = i == 0 ? "" : "-" + std::to_string(i + 1);
        g_files.putFile(kSave + ".damaged-" + stamp + suffix, {static_cast<uint8_t>(i)});
    }
    // Other time zones give other stamps; the fuzzer pins UTC in run.sh, and a
    // stamp is found by prefix below either way.
    const auto before = g_files.entries();

    REQUIRE(app.Load() == 1);
    REQUIRE(g_files.bytesRead <= static_cast<uint64_t>(RECORD_SIZE) + 1);

    const bool whole = present && entry.kind == Files::Kind::Regular && entry.size >= static_cast<uint64_t>(RECORD_SIZE);
    if (whole) {
        // Loaded as it is, and the file left alone.
        std::vector<uint8_t> first(RECORD_SIZE, 0);
        std::copy_n(entry.bytes.begin(), std::min<size_t>(entry.bytes.size(), RECORD_SIZE), first.begin());
        REQUIRE(imageOf(app) == first);
        REQUIRE(sameEntry(*g_files.find(kSave), entry));
        if (entry.size == static_cast<uint64_t>(RECORD_SIZE)) {
            REQUIRE(app.isSaveGateOpen());
            REQUIRE(g_files.entries().size() == before.size());
            return 0;
        }
        // Longer than a record: a whole copy is kept before any save may replace
        // it, or, with none possible, nothing may replace it.
        int copies = 0;
        for (const auto& [p, e] : g_files.entries())
            if (before.count(p) == 0 && p.rfind(kSave + ".long-", 0) == 0 && sameEntry(e, entry)) ++copies;
        REQUIRE(g_files.entries().size() == before.size() + static_cast<size_t>(copies));
        REQUIRE(app.isSaveGateOpen() ? copies == 1 : copies == 0);
        return 0;
    }
    REQUIRE(isNewGame(app));
    // Every file that was there before is still there, unchanged, under its name
    // or (the damaged save) under exactly one new kept-aside name.
    int moved = 0;
    for (const auto& [path, old] : before) {
        const Files::Entry* now = g_files.find(path);
        if (path == kSave && present && (now == nullptr || !sameEntry(*now, old))) {
            for (const auto& [p, e] : g_files.entries()) {
                if (before.count(p) == 0 && p.rfind(kSave + ".damaged-", 0) == 0 && sameEntry(e, old)) ++moved;
            }
            continue;
        }
        REQUIRE(now != nullptr && sameEntry(*now, old));
    }
    if (!present) {
        REQUIRE(app.isSaveGateOpen());
    } else if (moved == 1) {
        REQUIRE(app.isSaveGateOpen());
    } else {
        // Not moved: still at the save path, and nothing may ever replace it.
        REQUIRE(moved == 0 && g_files.failRenames);
        REQUIRE(!app.isSaveGateOpen());
        REQUIRE(sameEntry(*g_files.find(kSave), entry));
        app.coin() = 99;
        app.Save();
        REQUIRE(sameEntry(*g_files.find(kSave), entry));
        return 0;
    }
    // The new game is saved unless the disk refuses every write.
    const Files::Entry* saved = g_files.find(kSave);
    if (g_files.failWrites) {
        REQUIRE(saved == nullptr);
        REQUIRE(app.isSavePending());
    } else {
        REQUIRE(saved != nullptr && saved->bytes == imageOf(app));
    }
    return 0;
}
