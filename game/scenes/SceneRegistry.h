#pragma once
// Registers every screen class under its name (start scene shortcut, tests).
void RegisterGameScenes();
