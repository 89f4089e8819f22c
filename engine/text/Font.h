#pragma once
// TrueType fonts, one per (file, point size) for the life of the process.
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace engine::text {

class FontCache {
public:
    static FontCache& get();
    // A safety net for processes that end without closeAll() (tests).
    ~FontCache() { closeAll(); }
    // The font at a full path and size; null (logged once) when it cannot be opened.
    TTF_Font* font(const std::string& fullPath, int pointSize);
    // Tear-down before static destructors run.
    void closeAll();

private:
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    bool initialised_ = false;
};

// The width of a run of text in pixels of `font` (0 for an empty run).
int TextWidth(TTF_Font* font, std::string_view run);

// A font file that stands in for a "system font" name.
std::string SystemFontPath();

}  // namespace engine::text
