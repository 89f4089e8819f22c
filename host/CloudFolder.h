#pragma once
// The cloud of the desktop is a folder (any synced one will do): a save copies
// the save file there, a load copies it back over the save file. Both go through
// the engine's file layer, so neither waits on a FIFO, reads more than a record
// or leaves a torn file behind; they answer with the platform's cloud codes.
#include <string>

#include "game/platform/MessageCodes.h"

namespace cloud {

inline constexpr int kSaved = kCloudSaved;
inline constexpr int kSaveFailed = kCloudSaveFailed;
inline constexpr int kLoaded = kCloudLoaded;
inline constexpr int kLoadFailed = kCloudLoadFailed;
inline constexpr int kNothingSaved = kCloudNothingSaved;
inline constexpr int kNotRun = kCloudNotRun;

// Copies the whole save file at `local` to `remote`: kSaved, or kSaveFailed when
// the save file is not exactly one record or the copy cannot be written.
int CopySaveToCloud(const std::string& local, const std::string& remote);
// Replaces the save file at `local` with the cloud's copy: kLoaded; kNothingSaved
// when there is none; kLoadFailed when it is not a regular file of exactly one
// record (a symlink there is refused; the folder itself may be one) or the save
// file cannot be replaced (it is then untouched). A save replaces a link at
// `remote` with a file.
int CopyCloudToSave(const std::string& remote, const std::string& local);

}  // namespace cloud
