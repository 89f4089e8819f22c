#include "host/CloudFolder.h"

#include "engine/base/Log.h"
#include "engine/files/FileSystem.h"
#include "game/core/GameRecord.h"

namespace cloud {

namespace {

constexpr const char* kTag = "platform";

using engine::files::ReadResult;

// The file at `path` if it is exactly one record; one more byte is read, so a
// longer file is told from a whole one without reading it.
bool readRecordFile(const std::string& path, engine::files::Links links, ReadResult& file, std::string& why) {
    file = engine::files::fileSystem().readPrefix(path, RECORD_SIZE + 1, links);
    switch (file.status) {
        case ReadResult::Status::Missing: why = "there is none"; return false;
        case ReadResult::Status::Unusable: why = file.reason; return false;
        case ReadResult::Status::Read: break;
    }
    if (file.size != static_cast<uint64_t>(RECORD_SIZE) || file.bytes.size() != static_cast<size_t>(RECORD_SIZE)) {
        why = "it holds " + std::to_string(file.size) + " bytes, not " + std::to_string(RECORD_SIZE);
        return false;
    }
    return true;
}

}  // namespace

int CopySaveToCloud(const std::string& local, const std::string& remote) {
    ReadResult file;
    std::string why;
    if (!readRecordFile(local, engine::files::Links::Follow, file, why)) {
        engine::logLine(engine::LogLevel::Warn, kTag, "cloud save: no whole save file at %s (%s)", local.c_str(),
                        why.c_str());
        return kSaveFailed;
    }
    if (!engine::files::fileSystem().writeAtomically(remote, file.bytes.data(), file.bytes.size(), why)) {
        engine::logLine(engine::LogLevel::Warn, kTag, "cloud save: cannot write %s: %s", remote.c_str(), why.c_str());
        return kSaveFailed;
    }
    engine::logLine(engine::LogLevel::Info, kTag, "cloud save: %s", remote.c_str());
    return kSaved;
}

int CopyCloudToSave(const std::string& remote, const std::string& local) {
    ReadResult file;
    std::string why;
    // The cloud entry itself must be a file: a link planted there would make any
    // file of the player's the local save (and its next cloud save a public copy).
    if (!readRecordFile(remote, engine::files::Links::Refuse, file, why)) {
        if (file.status == ReadResult::Status::Missing) {
            engine::logLine(engine::LogLevel::Info, kTag, "cloud load: nothing saved at %s", remote.c_str());
            return kNothingSaved;
        }
        engine::logLine(engine::LogLevel::Warn, kTag, "cloud load: %s is not a save file (%s)", remote.c_str(),
                        why.c_str());
        return kLoadFailed;
    }
    // Only the file is replaced: the game applies it from its next start.
    if (!engine::files::fileSystem().writeAtomically(local, file.bytes.data(), file.bytes.size(), why)) {
        engine::logLine(engine::LogLevel::Warn, kTag, "cloud load: cannot replace %s: %s", local.c_str(), why.c_str());
        return kLoadFailed;
    }
    engine::logLine(engine::LogLevel::Info, kTag, "cloud load: %s replaced", local.c_str());
    return kLoaded;
}

}  // namespace cloud
