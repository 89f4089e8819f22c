#pragma once
// Set-up shared by the window and headless runs: files, clocks, start-up, tear-down.
struct Options;

// Whether the package (--package-dir, or the build's) holds the font and the menu
// pictures; prints one line saying where it looked when not.
bool CheckPackage(const Options& options);
// Points the engine at the package and the writable directory.
void SetUpFiles(const Options& options);
// Tears the scene graph, audio, textures and fonts down before static destructors run.
void TearDownEngine();

// The headless runtime: start-up exactly as in the window, then the script.
int RunHeadless(const Options& options);
