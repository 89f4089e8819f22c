#pragma once
// Registers every screen the screen graph leads to under its class name (the start
// scene shortcut, the scene tests). The delegate calls it, so every host that starts
// the game has them.
void RegisterGameScenes();
