/*
 * Forwards the file layer's system calls to the real ones, with arguments and results unchanged.
 * Writes, flushes and both kinds of rename first put the calling thread to sleep, so the cost
 * falls on whichever thread does the saving. A test chooses the delays through public fields,
 * which are the only state.
 */
#pragma once
// The kernel's system calls, each write, flush and rename taking its time first:
// a slow SD card or a busy disk, for measuring what a save costs the caller.
#include <chrono>
#include <thread>

#include "engine/files/disk/SystemCalls.h"

namespace delayed {

class Calls : public engine::files::disk::SystemCalls {
public:
    // Zero adds no wanted delay. The fields have no lock, so set them before another thread uses
    // the object.
    std::chrono::microseconds writeDelay{0};
    std::chrono::microseconds fsyncDelay{0};
    std::chrono::microseconds renameDelay{0};

    int open(const char* p, int f, mode_t m) override { return real().open(p, f, m); }
    int createUnique(std::string& p, int f) override { return real().createUnique(p, f); }
    ssize_t read(int fd, void* b, size_t n) override { return real().read(fd, b, n); }
    ssize_t write(int fd, const void* d, size_t n) override {
        // Charged per call: four writes at 5 ms take at least 20 ms. Sleeping before the real call
        // keeps that call's errno intact for the caller.
        std::this_thread::sleep_for(writeDelay);
        return real().write(fd, d, n);
    }
    int fstat(int fd, struct stat* st) override { return real().fstat(fd, st); }
    int lstat(const char* p, struct stat* st) override { return real().lstat(p, st); }
    int fchmod(int fd, mode_t m) override { return real().fchmod(fd, m); }
    int fsync(int fd) override {
        std::this_thread::sleep_for(fsyncDelay);
        return real().fsync(fd);
    }
    int close(int fd) override { return real().close(fd); }
    int rename(const char* a, const char* b) override {
        std::this_thread::sleep_for(renameDelay);
        return real().rename(a, b);
    }
    // Shares the delay of the plain rename.
    int renameNoReplace(const char* a, const char* b) override {
        std::this_thread::sleep_for(renameDelay);
        return real().renameNoReplace(a, b);
    }
    int link(const char* a, const char* b) override { return real().link(a, b); }
    int unlink(const char* p) override { return real().unlink(p); }
    int mkdir(const char* p, mode_t m) override { return real().mkdir(p, m); }
    int listDirectory(const char* d, std::vector<std::string>& names) override {
        return real().listDirectory(d, names);
    }

private:
    static engine::files::disk::SystemCalls& real() { return engine::files::disk::realSystemCalls(); }
};

}  // namespace delayed
