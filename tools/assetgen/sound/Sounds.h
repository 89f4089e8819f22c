// The package's sounds and its font.
#pragma once

#include <string>

namespace assetgen {

// Synthesizes the 37 sounds of the game's sound table into packageRoot + "sounds/".
bool writeSounds(const std::string& packageRoot);

// Copies the game font (NanumSquareRoundB from fonts-nanum) to packageRoot + "font/font.ttf".
bool copyFont(const std::string& packageRoot);

}  // namespace assetgen
