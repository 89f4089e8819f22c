#pragma once
// Text in pictures uses the game font only, through a private fontconfig set-up that holds
// nothing but NanumSquareRoundB, with pinned rendering options (grey antialiasing, no
// hinting), so the pixels never depend on the fonts or settings of the building machine.

#include <pango/pango.h>

#include <string>

namespace assetgen {

// Path of the one font file pictures may use.
const char* gameFontPath();
// Family name of that font as fontconfig reports it.
const char* gameFontFamily();

// Loads the private configuration once; false when the font file is missing. Safe to call
// from any thread; every later call returns the first result.
bool initGameFont();

// A font map of the calling thread that sees only the game font (Pango objects are not
// shared between threads). Null when initGameFont failed.
PangoFontMap* threadFontMap();

// Checks a laid-out text: every run must be set in the game font and no glyph may be
// missing. On failure logs the text and returns false; writers then fail the build.
bool layoutUsesOnlyGameFont(PangoLayout* layout, const std::string& text);

}  // namespace assetgen
