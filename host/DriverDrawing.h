#pragma once
// The headless driver's drawing, typing and sound commands: `shot PATH`,
// `type TEXT`, `keys LETTERS`, and the dump sections `music` and `sounds`.
// Also installs the headless draw handler (drawing only when pixels are asked
// for, or every N frames with --render-every N).
#include <functional>
#include <string>

class ScriptDriver;
struct Options;

void RegisterDriverDrawing(ScriptDriver& driver, const Options& options);

// The `music` dump section: the music the screens want by its package name
// ("sounds/bgm.mp3"), null when they want none. `wanted` gives its full path ("" for
// none) from wherever the host's audio keeps it (headless: the recording audio).
void RegisterMusicSection(ScriptDriver& driver, std::function<std::string()> wanted);

// The `type` command's escapes: \n \t \r \\ (any other backslash stays as it is).
std::string UnescapeTypedText(const std::string& rest);
