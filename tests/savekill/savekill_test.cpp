// Starts the writer again and again, SIGKILLs it at a random moment while it saves,
// and checks after every kill that the save file is whole: exactly one record long,
// decodable, equal to a record the writer produced, and never older than before.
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

#include "Records.h"
#include "platform/ZuUtil.h"

namespace {

constexpr int kKills = 250;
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

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: savekill_test WRITER\n");
        return 2;
    }
    const char* writer = argv[1];
    std::string pattern = (std::filesystem::temp_directory_path() / "pondrel-savekill-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        return 2;
    }
    const std::string dir = pattern + "/";
    const std::string path = dir + kSaveName;
    writeRecordFile(path, 0);

    std::mt19937 rng(std::random_device{}());
    std::uniform_int_distribution<int> delayMicros(0, 4000);
    int32_t last = 0;
    int progressed = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        int ready[2];
        if (::pipe(ready) != 0) {
            std::perror("pipe");
            return 2;
        }
        const std::string start = std::to_string(last + 1);
        const pid_t pid = ::fork();
        if (pid < 0) {
            std::perror("fork");
            return 2;
        }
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
        if (started) std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (!started) {
            std::fprintf(stderr, "writer did not start (status %d)\n", status);
            return 1;
        }
        if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
            std::fprintf(stderr, "writer ended on its own (status %d)\n", status);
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
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::printf("%d kills, %d while saves were landing, last record %d\n", kKills, progressed, last);
    // Kills that never met a save would prove nothing about the file's safety.
    if (progressed < kKills / 10) {
        std::fprintf(stderr, "too few kills landed between saves\n");
        return 1;
    }
    return 0;
}
