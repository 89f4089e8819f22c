#pragma once
// One process per data directory. Two processes saving into one directory would
// each replace the other's record with their own, so every process that can save
// (a window, a headless run) holds an exclusive lock on a file in its data
// directory for as long as it runs. Runtimes started one after another in one
// process (tests) share the process's lock instead of locking themselves out.
#include <memory>
#include <string>

class DataDirLock {
public:
    // Locks `dir` (which exists). Null with `error` set when another process holds
    // it or its lock file cannot be opened or locked (a directory, a symlink, a
    // FIFO, another user's file): a lock that cannot be trusted refuses the start.
    // Only a directory where nothing can be written at all (a read-only file
    // system, no right to make a file) gives a lock that holds nothing, since no
    // save can be written there either.
    static std::unique_ptr<DataDirLock> acquire(const std::string& dir, std::string& error);
    ~DataDirLock();

    bool holdsNothing() const { return slot_ < 0; }

    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

private:
    explicit DataDirLock(int slot) : slot_(slot) {}
    int slot_;  // index into the process's held locks, -1 for none
};

enum class DataDirAccess {
    Refused,   // one line naming the directory is printed; the start ends with 2
    Locked,    // this process saves there
    ReadOnly,  // nothing can be written there; said once on standard error
};

// Takes the data directory of this run and clears what killed saves left there.
DataDirAccess TakeDataDirectory(std::unique_ptr<DataDirLock>& lock);
