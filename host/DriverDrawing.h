#pragma once
// The headless driver's drawing, typing and sound commands: `shot PATH`,
// `type TEXT`, `keys LETTERS`, and the dump sections `music` and `sounds`.
// Also installs the headless draw handler (drawing only when pixels are asked
// for, or every N frames with --render-every N).
#include <string>

class ScriptDriver;
struct Options;

void RegisterDriverDrawing(ScriptDriver& driver, const Options& options);

// The `type` command's escapes: \n \t \r \\ (any other backslash stays as it is).
std::string UnescapeTypedText(const std::string& rest);
