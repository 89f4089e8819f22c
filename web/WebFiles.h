#pragma once
// The browser's files: the package arrives over the network into the page's
// memory file system, the save lives in IndexedDB.
//
// Package: files.json beside the page lists the package in two groups. The
// first (what the first screen opens: the font, the intro's pictures for a new
// player, the title's for a returning one) is fetched before start-up; the rest
// follows in the background, in the order the game opens it. Nothing is ever
// fetched synchronously (such a request would pass the service worker by, so
// offline it would fail): a picture asked for before it has arrived is fetched
// at once, laid out at the size the listing gives it and drawn once its file is
// in (TextureCache's pending pictures); a sound is never waited for: music
// starts when its file arrives (WebAudio.h). Files that shrink well (the font)
// are fetched gzip-packed where the browser can unpack them.
//
// Save: the data directory is IndexedDB through emscripten's IDBFS. Start-up
// waits until it is loaded; every write of the save (the same atomic write as on
// the desktop) and every damaged save set aside is then persisted, one
// persisting at a time, a write during one persisted right after it.
#include <functional>
#include <string>

namespace web {

inline constexpr const char* kPackageRoot = "/package/";
inline constexpr const char* kDataDir = "/data/";

// Starts loading the data directory from IndexedDB and the package's first
// group; `ready` runs once both are there (on the browser's thread, from an
// event, never inside this call).
void LoadFiles(std::function<void()> ready);

// Installs the package fetch into FileUtils and the persisting file layer.
void InstallFileHooks();

// Called by the page's fetch code for every package file that has arrived.
void OnPackageFileArrived(const std::string& fullPath);
// Runs `fn(fullPath)` for every file arriving from now on.
void OnEveryArrival(std::function<void(const std::string&)> fn);
bool HasArrived(const std::string& fullPath);

// Persists the data directory now if a write is still waiting for it (the page
// is being hidden); nothing is written that was not written before.
void FlushSave();
// Writes waiting to be persisted or being persisted (tests, the dump).
int PendingPersists();

}  // namespace web
