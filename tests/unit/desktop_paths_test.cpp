// The desktop side's own set-up files: the Pictures folder comes from
// user-dirs.dirs when it names one, and whatever sits at that path (a FIFO, a
// directory, a file of gigabytes) never holds the start.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "desktop/DesktopPaths.h"
#include "tests/unit/test_files.h"
#include "tests/unit/test_timeout.h"

namespace {

// Sets an environment variable for the life of the object and then puts back the earlier state,
// telling a variable that was unset from one that was empty. The name is kept as a pointer and
// must outlive the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        // The value is copied before setenv runs, since that call may invalidate the pointer from
        // getenv.
        if (const char* old = std::getenv(name)) old_ = old;
        had_ = std::getenv(name) != nullptr;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (had_)
            ::setenv(name_, old_.c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};

TEST(DesktopPaths, PicturesFolderFromUserDirsAndNothingThereHoldsTheStart) {
    const std::string home = testfiles::makeTempDir("pondrel-home");
    const std::string config = home + "config";
    std::filesystem::create_directories(config);
    const std::string file = config + "/user-dirs.dirs";
    // The temporary directory's path ends in a slash; dropping it makes $HOME/Bilder expand
    // without a double one.
    ScopedEnv homeEnv("HOME", home.substr(0, home.size() - 1));
    ScopedEnv configEnv("XDG_CONFIG_HOME", config);
    struct Case {
        const char* what;
        std::function<void()> prepare;
        std::string expected;
    };
    const std::string fallback = home + "Pictures/";
    const std::vector<Case> cases = {
        {"a named folder",
         [&] { std::ofstream(file) << "# written by xdg-user-dirs-update\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n"; },
         home + "Bilder/"},
        {"nothing there", [] {}, fallback},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); }, fallback},
        {"a directory", [&] { std::filesystem::create_directory(file); }, fallback},
        {"4 GiB of nothing",
         [&] {
             { std::ofstream(file) << "x"; }
             // The size is set without writing data. 4 GiB is 2^32, which a 32-bit size would take
             // for 0.
             std::filesystem::resize_file(file, uint64_t{4} << 30);
         },
         fallback},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the previous case left; the error code keeps a failed removal from throwing.
        std::error_code ec;
        std::filesystem::remove_all(file, ec);
        c.prepare();
        // A read that blocks on the FIFO becomes a failed outcome after five seconds instead of a
        // stuck test run.
        const auto outcome = testfiles::runInChildWithin(5, [&] { EXPECT_EQ(DefaultPicturesDir(), c.expected); });
        EXPECT_EQ(outcome, testfiles::ChildOutcome::Passed);
    }
    std::filesystem::remove_all(home);
}

}  // namespace
