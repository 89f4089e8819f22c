#pragma once
// Where the desktop keeps things, after the XDG base directory rules. Each
// folder is worked out here and nowhere else.
#include <string>

#include "host/Parsing.h"  // WithTrailingSlash

struct Options;

// The writable directory of a run: --data-dir, else $XDG_DATA_HOME/pondrel/,
// else ~/.local/share/pondrel/; always with one trailing '/'.
std::string DataDir(const Options& options);
// $XDG_DATA_HOME/pondrel/ or ~/.local/share/pondrel/ (./pondrel-data/ without a home).
std::string DefaultDataDir();
// The XDG Pictures folder ($XDG_PICTURES_DIR from user-dirs.dirs, else ~/Pictures).
std::string DefaultPicturesDir();
// The desktop host's own settings ($XDG_CONFIG_HOME/pondrel/, else ~/.config/pondrel/):
// the window's place and size, never the game's options (those live in its record).
std::string DefaultConfigDir();
// The game's package: installed, share/pondrel/ beside the program's bin/ (found
// from the program's own path, so any install prefix works), else the build's.
std::string DefaultPackageDir();
// The build's own package (what the tests and benchmarks read).
std::string BuildPackageDir();
// The pages the options' links open when no URL is given (the project's page, the
// privacy page): installed in share/pondrel/pages/, else the source tree's dist/pages/.
std::string DefaultPagesDir();
// A new file in `dir` for a picture: "pondrel-20231114-221320.jpg" in local time
// from the game's calendar clock, with "-2", "-3", ... when that name is taken.
std::string NewPicturePath(const std::string& dir, const std::string& extension);
// The desktop side's notice for a picture written to the Pictures folder, naming its file.
std::string PictureSavedNotice(const std::string& path);
// The XDG cache folder of the game ($XDG_CACHE_HOME/pondrel/, else ~/.cache/pondrel/).
std::string DefaultCacheDir();

