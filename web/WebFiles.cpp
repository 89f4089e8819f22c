#include "web/WebFiles.h"

#include <emscripten.h>

#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/files/FileSystem.h"
#include "engine/files/FileUtils.h"
#include "game/core/GameRecord.h"

namespace {

constexpr const char* kTag = "web";

struct State {
    std::function<void()> ready;
    std::unordered_set<std::string> arrived;
    std::vector<std::function<void(const std::string&)>> listeners;
    bool persisting = false;
    bool persistAgain = false;  // a write came while persisting
};

State& state() {
    static State s;
    return s;
}

bool isSound(const std::string& path) {
    const auto dot = path.rfind('.');
    if (dot == std::string::npos) return false;
    const std::string ext = path.substr(dot);
    return ext == ".mp3" || ext == ".wav" || ext == ".ogg";
}

}  // namespace

// The page's half: fetch, the memory file system, IndexedDB.
// clang-format off
EM_JS(void, pondrel_js_load_files, (const char* saveName), {
    var saveNameText = UTF8ToString(saveName);
    FS.mkdirTree("/data");
    FS.mount(IDBFS, {}, "/data");
    var saveLoaded = new Promise(function(resolve) {
        FS.syncfs(true, function(err) {
            if (err) console.warn("pondrel: the save could not be read from IndexedDB:", err);
            resolve();
        });
    });
    var base = Module.packageBase !== undefined ? Module.packageBase : "package/";
    var stats = Module.pondrelFetchStats = { firstBytes: 0, restBytes: 0, syncBytes: 0, syncFiles: [], restDone: false };
    Module.pondrelArrived = {};
    Module.pondrelReportsFirstFrame = true;
    Module.pondrelStore = function(path, bytes) {
        var full = "/package/" + path;
        FS.mkdirTree(full.substring(0, full.lastIndexOf("/")));
        FS.writeFile(full, bytes);
        Module.pondrelArrived[path] = true;
        Module.ccall("pondrel_file_arrived", null, ["string"], [full]);
    };
    function fetchOne(path) {
        return fetch(base + path).then(function(r) {
            if (!r.ok) throw new Error("HTTP " + r.status + " for " + path);
            return r.arrayBuffer();
        });
    }
    // Fetches `paths` with at most `lanes` requests at a time; `each(path, bytes)` on arrival.
    function fetchAll(paths, lanes, each) {
        var next = 0;
        function lane() {
            while (next < paths.length && Module.pondrelArrived[paths[next]]) next++;
            if (next >= paths.length) return Promise.resolve();
            var path = paths[next++];
            return fetchOne(path).then(function(buf) {
                if (!Module.pondrelArrived[path]) each(path, new Uint8Array(buf));
            }).then(lane);
        }
        var all = [];
        for (var i = 0; i < lanes; i++) all.push(lane());
        return Promise.all(all);
    }
    var later = [];
    Module.pondrelFetchRest = function() {
        fetchAll(later, 2, function(path, bytes) {
            stats.restBytes += bytes.length;
            Module.pondrelStore(path, bytes);
        }).then(function() { stats.restDone = true; }, function(e) {
            console.warn("pondrel: part of the package could not be fetched:", e);
        });
    };
    var listed = fetch(base + "files.json").then(function(r) { return r.json(); });
    Promise.all([listed, saveLoaded]).then(function(got) {
        var list = got[0];
        Module.pondrelFileList = list;
        Module.pondrelListed = {};
        list.first.concat(list.firstNew, list.firstReturning, list.rest).forEach(function(p) { Module.pondrelListed[p] = true; });
        // A save means the title comes first, none the intro.
        var returning = FS.analyzePath("/data/" + saveNameText).exists;
        var first = list.first.concat(returning ? list.firstReturning : list.firstNew);
        later = (returning ? list.firstNew : list.firstReturning).concat(list.rest);
        var total = list.firstBytes + (returning ? list.firstReturningBytes : list.firstNewBytes), loaded = 0;
        return fetchAll(first, 6, function(path, bytes) {
            loaded += bytes.length;
            stats.firstBytes += bytes.length;
            Module.pondrelStore(path, bytes);
            if (Module.pondrelLoading) Module.pondrelLoading(loaded, total);
        });
    }).then(function() { Module.ccall("pondrel_files_ready", null, [], []); }, function(e) {
        console.error("pondrel: the game files could not be fetched:", e);
        if (Module.onPackageError) Module.onPackageError(String(e));
    });
});

// A package file needed now: fetched while the engine waits. Returns whether it is there.
EM_JS(int, pondrel_js_fetch_now, (const char* relative), {
    var path = UTF8ToString(relative);
    if (!Module.pondrelListed || !Module.pondrelListed[path]) return 0;
    if (Module.pondrelArrived[path]) return 1;
    var base = Module.packageBase !== undefined ? Module.packageBase : "package/";
    var xhr = new XMLHttpRequest();
    xhr.open("GET", base + path, false);
    // Binary through a synchronous request: each byte comes back as one character.
    xhr.overrideMimeType("text/plain; charset=x-user-defined");
    xhr.send(null);
    if (xhr.status !== 200) return 0;
    var text = xhr.responseText;
    var bytes = new Uint8Array(text.length);
    for (var i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i) & 0xff;
    Module.pondrelFetchStats.syncBytes += bytes.length;
    Module.pondrelFetchStats.syncFiles.push(path);
    Module.pondrelStore(path, bytes);
    return 1;
});

EM_JS(void, pondrel_js_fetch_rest, (), { Module.pondrelFetchRest(); });

EM_JS(void, pondrel_js_persist, (), {
    FS.syncfs(false, function(err) {
        if (err) console.warn("pondrel: the save could not be written to IndexedDB:", err);
        Module.ccall("pondrel_persist_done", null, ["number"], [err ? 1 : 0]);
    });
});
// clang-format on

namespace {

void persist() {
    State& s = state();
    if (s.persisting) {
        s.persistAgain = true;
        return;
    }
    s.persisting = true;
    s.persistAgain = false;
    pondrel_js_persist();
}

// The disk layer, and after every change of the data directory its persisting.
class PersistingFileSystem final : public engine::files::FileSystem {
public:
    engine::files::ReadResult readPrefix(const std::string& path, size_t limit,
                                         engine::files::Links links = engine::files::Links::Follow) override {
        return disk().readPrefix(path, limit, links);
    }
    bool writeAtomically(const std::string& path, const void* data, size_t size, std::string& error) override {
        const bool ok = disk().writeAtomically(path, data, size, error);
        if (ok) persist();
        return ok;
    }
    bool renameNoReplace(const std::string& from, const std::string& to, bool& taken, std::string& error) override {
        const bool ok = disk().renameNoReplace(from, to, taken, error);
        if (ok) persist();
        return ok;
    }
    bool copyNoReplace(const std::string& from, const std::string& to, bool& taken, std::string& error) override {
        const bool ok = disk().copyNoReplace(from, to, taken, error);
        if (ok) persist();
        return ok;
    }
    bool createDirectories(const std::string& dir, std::string& error) override {
        return disk().createDirectories(dir, error);
    }
    int removeLeftoverTemporaries(const std::string& dir, const std::string& name) override {
        const int n = disk().removeLeftoverTemporaries(dir, name);
        if (n > 0) persist();
        return n;
    }

private:
    static engine::files::FileSystem& disk() { return engine::files::diskFileSystem(); }
};

void fetchIfMissing(const std::string& full) {
    State& s = state();
    if (s.arrived.count(full) || isSound(full)) return;
    const std::string relative = full.substr(std::string(web::kPackageRoot).size());
    if (pondrel_js_fetch_now(relative.c_str()))
        engine::logLine(engine::LogLevel::Info, kTag, "fetched ahead of the background: %s", relative.c_str());
}

}  // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE void pondrel_files_ready() {
    auto ready = std::move(state().ready);
    state().ready = nullptr;
    if (ready) ready();
}
EMSCRIPTEN_KEEPALIVE void pondrel_file_arrived(const char* fullPath) { web::OnPackageFileArrived(fullPath); }
EMSCRIPTEN_KEEPALIVE void pondrel_persist_done(int /*failed*/) {
    State& s = state();
    s.persisting = false;
    if (s.persistAgain) persist();
}
EMSCRIPTEN_KEEPALIVE void pondrel_fetch_rest() { pondrel_js_fetch_rest(); }
}

namespace web {

void LoadFiles(std::function<void()> ready) {
    state().ready = std::move(ready);
    pondrel_js_load_files(SAVE_FILE_NAME);
}

void InstallFileHooks() {
    static PersistingFileSystem layer;
    engine::files::installFileSystem(&layer);
    engine::FileUtils::get().setPackageFetch(fetchIfMissing);
}

void OnPackageFileArrived(const std::string& fullPath) {
    State& s = state();
    if (!s.arrived.insert(fullPath).second) return;
    for (auto& fn : s.listeners) fn(fullPath);
}

void OnEveryArrival(std::function<void(const std::string&)> fn) { state().listeners.push_back(std::move(fn)); }

bool HasArrived(const std::string& fullPath) { return state().arrived.count(fullPath) > 0; }

void FlushSave() {
    State& s = state();
    // Every write started its persisting at once; what can still be waiting is
    // a write made during a persisting. The page may be gone before that one
    // ends, so it does not wait its turn.
    if (!s.persistAgain) return;
    s.persistAgain = false;
    s.persisting = true;
    pondrel_js_persist();
}

int PendingPersists() { return (state().persisting ? 1 : 0) + (state().persistAgain ? 1 : 0); }

}  // namespace web
