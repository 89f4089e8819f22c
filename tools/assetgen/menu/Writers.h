#pragma once
// One function per picture file (or per numbered family); each draws its file and writes
// it under the package root. Declared together so MenuPictures.cpp can list them.

#include <string>

namespace assetgen {

bool writePlaceBackground(const std::string& root, int place);  // bg_place%d.jpg
bool writePlaceCover(const std::string& root, int place);       // bg_cover%d.png
bool writeSearchBackground(const std::string& root, int place); // bg_search%d.jpg
bool writeMenuBackground(const std::string& root);              // bg_menu.jpg
bool writeOptionsBackground(const std::string& root);           // bg_set.jpg
bool writeBackLight(const std::string& root);
bool writeWhite(const std::string& root);

bool writeInfoBox(const std::string& root);
bool writeMarks(const std::string& root);
bool writeDigits(const std::string& root);
bool writeToast(const std::string& root);
bool writeLoading(const std::string& root);
bool writeInputs(const std::string& root);  // input_0.png and input_1.png
bool writeSkip(const std::string& root);
bool writeTitle(const std::string& root);
bool writeTitleText(const std::string& root);
bool writeCopyright(const std::string& root);

bool writePopupBacks(const std::string& root);  // s_pop_back.png and m_pop_back.png
bool writePopButtons(const std::string& root);
bool writeShine2(const std::string& root);
bool writeQuestSheet(const std::string& root);
bool writeQuestThumbs(const std::string& root);

bool writeMenuObject(const std::string& root);
bool writePlayButton(const std::string& root);
bool writeShine1(const std::string& root);
bool writeGameObject(const std::string& root);
bool writeBook(const std::string& root);
bool writeNames(const std::string& root);
bool writeSettings(const std::string& root);

bool writeCross(const std::string& root, int id);

}  // namespace assetgen
