// Kills the real binary at random moments of its start-up, each round beginning
// with no save file or a damaged (short) one, and checks after every kill: the
// save file is absent, still the damaged file, or a whole new record; and the
// damaged file survives byte for byte, at the save path or kept aside.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kKills = 2000;
constexpr int kMaxRounds = 8000;
constexpr double kMaxSeconds = 240;
constexpr size_t kRecordSize = 5444;
constexpr const char* kSaveName = "uCPondrel.101";

std::vector<char> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const std::vector<char>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void emptyDir(const std::string& dir) {
    for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
}

pid_t start(const char* bin, const std::string& dir) {
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, STDIN_FILENO);
    ::dup2(null, STDOUT_FILENO);
    ::dup2(null, STDERR_FILENO);
    ::execl(bin, bin, "--headless", "--data-dir", dir.c_str(), "--clock", "1700000000", "--script", "/dev/null",
            static_cast<char*>(nullptr));
    ::_exit(127);
}

// Runs start-up to its end; the seconds it took, or -1.
double fullRun(const char* bin, const std::string& dir) {
    const auto t0 = Clock::now();
    const pid_t pid = start(bin, dir);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

// The new record as start-up saves it, with the first-run flag (byte 5189) as it
// may or may not be yet.
bool isNewRecord(const std::vector<char>& bytes, const std::vector<char>& reference) {
    if (bytes.size() != kRecordSize) return false;
    for (size_t i = 0; i < kRecordSize; ++i) {
        if (i == 5188 + 1) continue;
        if (bytes[i] != reference[i]) return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: startkill_test PONDREL\n");
        return 2;
    }
    const char* bin = argv[1];
    std::string pattern = (fs::temp_directory_path() / "pondrel-startkill-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return 2;
    const std::string dir = pattern + "/";
    const std::string save = dir + kSaveName;

    // How long a whole start takes, and what it saves.
    std::vector<double> times;
    for (int i = 0; i < 5; ++i) {
        emptyDir(dir);
        const double t = fullRun(bin, dir);
        if (t < 0) {
            std::fprintf(stderr, "start-up does not end by itself\n");
            return 1;
        }
        times.push_back(t);
    }
    const std::vector<char> reference = readFile(save);
    if (reference.size() != kRecordSize) {
        std::fprintf(stderr, "a whole start saved %zu bytes\n", reference.size());
        return 1;
    }
    std::sort(times.begin(), times.end());
    // Kills land at a random moment up to `span`; it follows the machine's load, so
    // that most kills meet a process still starting and some its very end.
    double span = times[2] * 1.2;
    const double maxSpan = times[2] * 3;

    std::mt19937 rng(std::random_device{}());
    std::uniform_real_distribution<double> unit(0, 1);
    int kills = 0, rounds = 0, damagedRounds = 0, keptAside = 0, newRecords = 0, bad = 0;
    const auto begin = Clock::now();
    while (kills < kKills && rounds < kMaxRounds &&
           std::chrono::duration<double>(Clock::now() - begin).count() < kMaxSeconds) {
        ++rounds;
        emptyDir(dir);
        std::vector<char> damaged;
        const bool isDamaged = rng() % 2 == 0;
        if (isDamaged) {
            ++damagedRounds;
            damaged.resize(rng() % kRecordSize);
            for (char& c : damaged) c = static_cast<char>(rng());
            writeFile(save, damaged);
        }
        const pid_t pid = start(bin, dir);
        std::this_thread::sleep_for(std::chrono::duration<double>(unit(rng) * span));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) {
            ++kills;
            span = std::min(span * 1.02, maxSpan);
        } else {
            span = std::max(span * 0.9, 0.001);
        }

        // Where the damaged bytes are now, and what the save path holds.
        int copies = 0;
        bool savedIsDamaged = false;
        if (fs::is_regular_file(save)) {
            const std::vector<char> now = readFile(save);
            if (isDamaged && now == damaged) {
                savedIsDamaged = true;
                ++copies;
            } else if (isNewRecord(now, reference)) {
                ++newRecords;
            } else {
                ++bad;
                if (bad <= 3) std::fprintf(stderr, "round %d: the save holds %zu bytes of neither\n", rounds, now.size());
            }
        } else if (fs::exists(save)) {
            ++bad;
            std::fprintf(stderr, "round %d: the save path is not a file\n", rounds);
        }
        for (const auto& entry : fs::directory_iterator(dir)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind(std::string(kSaveName) + ".damaged-", 0) != 0) continue;
            if (!isDamaged || readFile(entry.path().string()) != damaged) {
                ++bad;
                std::fprintf(stderr, "round %d: %s is not the damaged file\n", rounds, name.c_str());
                continue;
            }
            ++copies;
            ++keptAside;
        }
        if (isDamaged && copies != 1) {
            ++bad;
            if (bad <= 3)
                std::fprintf(stderr, "round %d: the damaged file is there %d times (at the save path: %d)\n", rounds,
                             copies, savedIsDamaged);
        }
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
    std::printf("%d rounds, %d kills during start-up (%.0f ms each, kills up to %.0f ms in), %d with a damaged "
                "save, %d kept aside, %d new records, %d torn or lost\n",
                rounds, kills, times[2] * 1000, span * 1000, damagedRounds, keptAside, newRecords, bad);
    if (bad > 0) return 1;
    if (kills < kKills) {
        std::fprintf(stderr, "only %d kills landed\n", kills);
        return 1;
    }
    return 0;
}
