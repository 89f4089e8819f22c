#pragma once
// A bare screen for headless development and tests of the screen machinery
// itself (values, fades, input) without any of the game's screens: it lists the
// platform values it receives and fades to a fresh copy of itself on a tap.
void RegisterDevScreen();
