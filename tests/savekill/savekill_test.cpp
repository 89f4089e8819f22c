// Starts the writer again and again, SIGKILLs it at a random moment while it saves,
// and checks after every kill that the save file is whole: exactly one record long,
// decodable, equal to a record the writer produced, and never older than before.
// With --two-writers, two writers race on one file and are both killed each round.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "game/platform/ZuUtil.h"
#include "tests/savekill/Records.h"

namespace {

constexpr int kKills = 250;
constexpr int kTwoWriterRounds = 1000;
constexpr int32_t kRecordsPerWriter = 1000000;
constexpr const char* kSaveName = "uCPondrel.101";

std::vector<char> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return std::vector<char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeRecordFile(const std::string& path, int32_t n) {
    S_GAME_RECORD record = killTestRecord(n);
    char* bytes = reinterpret_cast<char*>(&record);
    ZuUtil::SimpleEncrypt(bytes, RECORD_SIZE);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes, RECORD_SIZE);
}

// The index of the record the file holds, or -1 if the file is not a whole one.
int32_t checkFile(const std::string& path, std::string& why) {
    std::vector<char> bytes = readFile(path);
    if (bytes.size() != static_cast<size_t>(RECORD_SIZE)) {
        why = "file has " + std::to_string(bytes.size()) + " bytes";
        return -1;
    }
    ZuUtil::SimpleEncrypt(bytes.data(), RECORD_SIZE);
    S_GAME_RECORD record;
    std::memcpy(&record, bytes.data(), RECORD_SIZE);
    const int32_t n = record.values[VALUE_COIN];
    const S_GAME_RECORD expected = killTestRecord(n);
    if (std::memcmp(&record, &expected, sizeof(record)) != 0) {
        why = "file is not any record the writer saves (coin slot " + std::to_string(n) + ")";
        return -1;
    }
    return n;
}

// Starts the writer on `dir` saving records from `first` on; returns its pid once
// it is about to save, or -1.
pid_t startWriter(const char* writer, const std::string& dir, int32_t first) {
    int ready[2];
    if (::pipe(ready) != 0) return -1;
    const std::string start = std::to_string(first);
    const pid_t pid = ::fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        ::dup2(ready[1], STDOUT_FILENO);
        ::close(ready[0]);
        ::close(ready[1]);
        ::execl(writer, writer, dir.c_str(), start.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(ready[1]);
    char byte = 0;
    const bool started = ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
    if (!started) {
        ::waitpid(pid, nullptr, 0);
        return -1;
    }
    return pid;
}

// True if the writer was still running when it was killed.
bool killWriter(pid_t pid) {
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

std::string makeDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pondrel-savekill-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return {};
    return pattern + "/";
}

// One writer, killed again and again: the file is always whole and never older.
int singleWriter(const char* writer, const std::string& dir) {
    const std::string path = dir + kSaveName;
    writeRecordFile(path, 0);
    std::mt19937 rng(std::random_device{}());
    std::uniform_int_distribution<int> delayMicros(0, 4000);
    int32_t last = 0;
    int progressed = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        const pid_t pid = startWriter(writer, dir, last + 1);
        if (pid < 0) {
            std::fprintf(stderr, "writer did not start\n");
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(rng)));
        if (!killWriter(pid)) {
            std::fprintf(stderr, "writer ended on its own\n");
            return 1;
        }
        std::string why;
        const int32_t n = checkFile(path, why);
        if (n < 0) {
            std::fprintf(stderr, "after kill %d: %s\n", kill + 1, why.c_str());
            return 1;
        }
        if (n < last) {
            std::fprintf(stderr, "after kill %d: record %d is older than %d\n", kill + 1, n, last);
            return 1;
        }
        if (n > last) ++progressed;
        last = n;
    }
    std::printf("%d kills, %d while saves were landing, last record %d\n", kKills, progressed, last);
    // Kills that never met a save would prove nothing about the file's safety.
    if (progressed < kKills / 10) {
        std::fprintf(stderr, "too few kills landed between saves\n");
        return 1;
    }
    return 0;
}

// Two writers on one directory (as two processes would be without the lock),
// killed at two random moments each round: every save has a temporary file of its
// own, so the file is always one whole record of one of them.
int twoWriters(const char* writer, const std::string& dir) {
    const std::string path = dir + kSaveName;
    writeRecordFile(path, 0);
    std::mt19937 rng(std::random_device{}());
    std::uniform_int_distribution<int> delayMicros(0, 3000);
    int empty = 0, torn = 0, landed = 0;
    int32_t previous = 0;
    for (int round = 0; round < kTwoWriterRounds; ++round) {
        const int32_t base = round * 2 * kRecordsPerWriter + 1;
        const pid_t a = startWriter(writer, dir, base);
        const pid_t b = startWriter(writer, dir, base + kRecordsPerWriter);
        if (a < 0 || b < 0) {
            std::fprintf(stderr, "writer did not start\n");
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(rng)));
        const bool killedA = killWriter(a);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(rng) / 4));
        const bool killedB = killWriter(b);
        if (!killedA || !killedB) {
            std::fprintf(stderr, "a writer ended on its own\n");
            return 1;
        }
        const std::vector<char> bytes = readFile(path);
        std::string why;
        const int32_t n = checkFile(path, why);
        if (bytes.empty()) {
            ++empty;
        } else if (n < 0) {
            ++torn;
            if (torn <= 3) std::fprintf(stderr, "round %d: %s\n", round + 1, why.c_str());
        } else if (n != previous) {
            ++landed;
            previous = n;
        }
    }
    std::printf("%d rounds of two writers: %d empty, %d torn, %d with a new record\n", kTwoWriterRounds, empty, torn,
                landed);
    if (empty + torn > 0) return 1;
    if (landed < kTwoWriterRounds / 10) {
        std::fprintf(stderr, "too few rounds landed a save\n");
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const bool two = argc == 3 && std::strcmp(argv[2], "--two-writers") == 0;
    if (argc != 2 && !two) {
        std::fprintf(stderr, "usage: savekill_test WRITER [--two-writers]\n");
        return 2;
    }
    const std::string dir = makeDir();
    if (dir.empty()) {
        std::perror("mkdtemp");
        return 2;
    }
    const int code = two ? twoWriters(argv[1], dir) : singleWriter(argv[1], dir);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return code;
}
