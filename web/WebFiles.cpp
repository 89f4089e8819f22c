#include "web/WebFiles.h"

#include <emscripten.h>

#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/files/FileSystem.h"
#include "engine/files/FileUtils.h"
#include "engine/render/PictureCodec.h"
#include "engine/render/Texture.h"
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
    // wireBytes: what came over the network (packed files count their packed size).
    var stats = Module.pondrelFetchStats = { firstBytes: 0, restBytes: 0, wireBytes: 0, wanted: [], restDone: false };
    Module.pondrelArrived = {};
    Module.pondrelReportsFirstFrame = true;
    var inFlight = {};
    // Files the listing has packed (gzip) beside the plain copy; fetched packed
    // where the browser can unpack them itself.
    var packed = {};
    Module.pondrelStore = function(path, bytes) {
        if (Module.pondrelArrived[path]) return;
        var full = "/package/" + path;
        FS.mkdirTree(full.substring(0, full.lastIndexOf("/")));
        FS.writeFile(full, bytes);
        Module.pondrelArrived[path] = true;
        Module.ccall("pondrel_file_arrived", null, ["string"], [full]);
    };
    function unpack(buf) {
        var bytes = new Uint8Array(buf);
        // A host that sends .gz files with a gzip encoding has unpacked it already.
        if (bytes.length < 2 || bytes[0] !== 0x1f || bytes[1] !== 0x8b) return Promise.resolve(bytes);
        var stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream("gzip"));
        return new Response(stream).arrayBuffer().then(function(out) { return new Uint8Array(out); });
    }
    // One file, fetched once however many ask for it.
    function fetchOne(path) {
        if (inFlight[path]) return inFlight[path];
        var url = base + path + (packed[path] ? ".gz" : "");
        var got = fetch(url).then(function(r) {
            if (!r.ok) throw new Error("HTTP " + r.status + " for " + path);
            return r.arrayBuffer();
        }).then(function(buf) {
            stats.wireBytes += buf.byteLength;
            return packed[path] ? unpack(buf) : new Uint8Array(buf);
        });
        inFlight[path] = got;
        got.then(function() { delete inFlight[path]; }, function() { delete inFlight[path]; });
        return got;
    }
    // Fetches `paths` with at most `lanes` requests at a time; `each(path, bytes)` on
    // arrival. A failure ends it, or with `failed` given is handed to it and the rest go on.
    function fetchAll(paths, lanes, each, failed) {
        var next = 0;
        function lane() {
            while (next < paths.length && Module.pondrelArrived[paths[next]]) next++;
            if (next >= paths.length) return Promise.resolve();
            var path = paths[next++];
            return fetchOne(path).then(function(bytes) {
                if (!Module.pondrelArrived[path]) each(path, bytes);
            }, function(e) {
                if (!failed) throw e;
                failed(path, e);
            }).then(lane);
        }
        var all = [];
        for (var i = 0; i < lanes; i++) all.push(lane());
        return Promise.all(all);
    }
    // A file the game asks for before the background brought it: fetched now,
    // beside the background's lanes, through the service worker like any other.
    Module.pondrelWant = function(path) {
        if (!Module.pondrelListed || !Module.pondrelListed[path] || Module.pondrelArrived[path] || inFlight[path]) return;
        stats.wanted.push(path);
        fetchOne(path).then(function(bytes) {
            stats.restBytes += bytes.length;
            Module.pondrelStore(path, bytes);
        }, function(e) {
            console.warn("pondrel: " + path + " could not be fetched; asked again when it is needed again:", e);
        });
    };
    var later = [];
    // The background: a file that fails (a network hiccup) does not stop the others;
    // the failed ones are tried again a while later, until every file is in.
    Module.pondrelFetchRest = function() {
        var failed = [];
        function pass(paths, wait) {
            failed = [];
            fetchAll(paths, 2, function(path, bytes) {
                stats.restBytes += bytes.length;
                Module.pondrelStore(path, bytes);
            }, function(path) { failed.push(path); }).then(function() {
                if (failed.length === 0) {
                    stats.restDone = true;
                    return;
                }
                console.warn("pondrel: " + failed.length + " files of the package could not be fetched; trying again in " +
                             wait / 1000 + " s");
                var again = failed;
                setTimeout(function() { pass(again, Math.min(wait * 2, 60000)); }, wait);
            });
        }
        pass(later, 5000);
    };
    var listed = fetch(base + "files.json").then(function(r) { return r.json(); });
    Promise.all([listed, saveLoaded]).then(function(got) {
        var list = got[0];
        Module.pondrelFileList = list;
        Module.pondrelListed = {};
        list.first.concat(list.firstNew, list.firstReturning, list.rest).forEach(function(p) { Module.pondrelListed[p] = true; });
        if (typeof DecompressionStream === "function") (list.packed || []).forEach(function(p) { packed[p] = true; });
        // A save means the title comes first, none the intro.
        var returning = FS.analyzePath("/data/" + saveNameText).exists;
        var first = list.first.concat(returning ? list.firstReturning : list.firstNew);
        later = (returning ? list.firstNew : list.firstReturning).concat(list.rest);
        var total = list.firstBytes + (returning ? list.firstReturningBytes : list.firstNewBytes), loaded = 0;
        return fetchAll(first, 6, function(path, bytes) {
            loaded += bytes.length;
            stats.firstBytes += bytes.length;
            Module.pondrelStore(path, bytes);
            if (Module.pondrelLoading) Module.pondrelLoading(Math.min(loaded, total), total);
        });
    }).then(function() { Module.ccall("pondrel_files_ready", null, [], []); }, function(e) {
        console.error("pondrel: the game files could not be fetched:", e);
        if (Module.onPackageError) Module.onPackageError(String(e));
    });
});

// A package file the game needs and has not got: its fetch starts now (it never
// waits; the picture draws once it is there).
EM_JS(void, pondrel_js_want, (const char* relative), {
    if (Module.pondrelWant) Module.pondrelWant(UTF8ToString(relative));
});

// The size the listing gives a picture, width << 16 | height; 0 when unlisted.
EM_JS(int, pondrel_js_listed_size, (const char* relative), {
    var list = Module.pondrelFileList;
    var size = list && list.pictures ? list.pictures[UTF8ToString(relative)] : undefined;
    return size ? (size[0] << 16) | size[1] : 0;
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

std::string relativeOf(const std::string& full) { return full.substr(std::string(web::kPackageRoot).size()); }

void fetchIfMissing(const std::string& full) {
    State& s = state();
    // Sounds come in the background's order; none is ever waited for (WebAudio.h).
    if (s.arrived.count(full) || isSound(full)) return;
    pondrel_js_want(relativeOf(full).c_str());
}

// A picture not there yet gets the size the listing gives it and draws once it arrives.
bool listedHeader(const std::string& full, engine::PictureHeader& out) {
    if (full.compare(0, std::string(web::kPackageRoot).size(), web::kPackageRoot) != 0) return false;
    const int size = pondrel_js_listed_size(relativeOf(full).c_str());
    if (size <= 0) return false;
    out.width = size >> 16;
    out.height = size & 0xFFFF;
    const auto dot = full.rfind('.');
    out.opaqueFormat = dot != std::string::npos && (full.compare(dot, 4, ".jpg") == 0 || full.compare(dot, 5, ".jpeg") == 0);
    return true;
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
    engine::TextureCache::get().setPendingHeaders(listedHeader);
}

void OnPackageFileArrived(const std::string& fullPath) {
    State& s = state();
    if (!s.arrived.insert(fullPath).second) return;
    // Every picture is checked against the size the listing gives it, which is what a
    // picture wanted before its file lays out at: a listing from another package would
    // draw it wrong.
    if (const int listed = pondrel_js_listed_size(relativeOf(fullPath).c_str()); listed > 0) {
        engine::PictureHeader real;
        if (!engine::ReadPictureHeader(fullPath, real) || real.width != listed >> 16 || real.height != (listed & 0xFFFF))
            engine::logLine(engine::LogLevel::Error, kTag, "%s is not the size files.json lists", fullPath.c_str());
    }
    engine::TextureCache::get().pictureArrived(fullPath);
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
