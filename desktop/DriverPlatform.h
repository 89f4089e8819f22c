#pragma once
// The headless driver's platform part: installs the side --platform asks for,
// the `answer` command and the dump sections `answers` and `platform`.
class ScriptDriver;
struct Options;

void RegisterDriverPlatform(ScriptDriver& driver, const Options& options);
