#pragma once
// The headless driver's platform part: the `answer` command and the dump sections
// `answers` and `platform`, over the side the host has installed (before start-up,
// whose CallAppInfo must already reach it). The side keeps every call from now on.
class PlatformSide;
class ScriptDriver;

void RegisterDriverPlatform(ScriptDriver& driver, PlatformSide& side);
