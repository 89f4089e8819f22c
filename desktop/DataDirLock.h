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
    // it; a directory where the lock file cannot even be made (read-only) gives a
    // lock that holds nothing, since no save can be written there either.
    static std::unique_ptr<DataDirLock> acquire(const std::string& dir, std::string& error);
    ~DataDirLock();

    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

private:
    explicit DataDirLock(int slot) : slot_(slot) {}
    int slot_;  // index into the process's held locks, -1 for none
};

// Takes the data directory of this run and clears what killed saves left there:
// false after printing one line naming the directory when another process has it.
bool TakeDataDirectory(std::unique_ptr<DataDirLock>& lock);
