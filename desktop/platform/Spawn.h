#pragma once
// Starting helper programs (xdg-open) without a shell and without waiting.
#include <string>
#include <vector>

// Starts `args[0]` from PATH with exactly these arguments; standard input is
// /dev/null and its output goes to our standard error (standard output carries
// the headless dumps). Earlier children that have ended are reaped first, so
// none lingers. False when it could not be started.
bool SpawnProgram(const std::vector<std::string>& args);
