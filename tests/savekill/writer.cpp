// Saves record n, n+1, n+2, ... through AppManager until it is killed. It writes
// one byte to standard output once it is about to save, so the killer can aim its
// kills at the saving rather than at process start-up. It takes no lock on the
// directory (the game's start-up does), so two copies can race on one save file.
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "engine/base/Clock.h"
#include "engine/files/FileSystem.h"
#include "engine/files/FileUtils.h"
#include "game/core/AppManager.h"
#include "tests/savekill/Records.h"

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    engine::files::installFileSystem(&engine::files::diskFileSystem());
    engine::FileUtils::get().setWritablePath(argv[1]);
    engine::CalendarClock::get().set(1700000000);
    AppManager* app = AppManager::GetInstance();
    // Saves are refused until a record is loaded; the file the killer left is one.
    app->Load();
    int32_t n = static_cast<int32_t>(std::atol(argv[2]));
    const char ready = 'r';
    if (::write(STDOUT_FILENO, &ready, 1) != 1) return 3;
    for (;; ++n) {
        const S_GAME_RECORD record = killTestRecord(n);
        std::memcpy(&app->record, &record, sizeof(record));
        app->Save();
    }
}
