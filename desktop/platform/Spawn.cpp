#include "desktop/platform/Spawn.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

std::vector<pid_t>& children() {
    static std::vector<pid_t> pids;
    return pids;
}

void reapChildren() {
    auto& pids = children();
    for (auto it = pids.begin(); it != pids.end();) {
        if (::waitpid(*it, nullptr, WNOHANG) != 0)
            it = pids.erase(it);
        else
            ++it;
    }
}

}  // namespace

bool SpawnProgram(const std::vector<std::string>& args) {
    if (args.empty()) return false;
#ifdef __EMSCRIPTEN__
    // The scene tests run the desktop side under node too (the browser build's
    // test), where there are no programs to start: as if none was found.
    return false;
#endif
    reapChildren();
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return false;
    children().push_back(pid);
    return true;
}
