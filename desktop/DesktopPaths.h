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
// The XDG cache folder of the game ($XDG_CACHE_HOME/pondrel/, else ~/.cache/pondrel/).
std::string DefaultCacheDir();

