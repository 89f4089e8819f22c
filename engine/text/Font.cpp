/*
 * Opens TrueType fonts on first request, keeps them in one process-wide cache and measures text
 * with them. SDL_ttf is started by the first lookup that misses the cache, and closeAll ends both
 * the fonts and the library.
 */
#include "engine/text/Font.h"

#include <set>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"

namespace engine::text {

FontCache& FontCache::get() {
    static FontCache cache;
    return cache;
}

TTF_Font* FontCache::font(const std::string& fullPath, int pointSize) {
    if (pointSize <= 0) return nullptr;
    const auto key = std::make_pair(fullPath, pointSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    // TTF needs no SDL_Init, so headless runs measure text with no display at all.
    if (!initialised_) {
        if (TTF_Init() != 0) {
            logLine(LogLevel::Error, "font", "TTF_Init: %s", TTF_GetError());
            return nullptr;
        }
        initialised_ = true;
    }
    TTF_Font* f = TTF_OpenFont(fullPath.c_str(), pointSize);
    if (!f) {
        // The set is keyed by path alone, so other sizes of a missing font stay quiet, though each
        // call tries the file again.
        static std::set<std::string> warned;
        if (warned.insert(fullPath).second) logLine(LogLevel::Warn, "font", "cannot open font %s", fullPath.c_str());
        return nullptr;
    }
    fonts_.emplace(key, f);
    return f;
}

void FontCache::closeAll() {
    // Fonts must be closed before TTF_Quit. Pointers handed out earlier dangle afterwards; a
    // second call finds nothing left to do.
    for (auto& [key, f] : fonts_) TTF_CloseFont(f);
    fonts_.clear();
    if (initialised_) TTF_Quit();
    initialised_ = false;
}

int TextWidth(TTF_Font* font, std::string_view run) {
    if (!font || run.empty()) return 0;
    // SDL_ttf needs a terminated string, which a view does not promise.
    const std::string s(run);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

std::string SystemFontPath() {
    const std::string system = "/usr/share/fonts/truetype/nanum/NanumGothic.ttf";
    if (FileUtils::get().isFileExist(system)) return system;
    return FileUtils::get().fullPathForFilename("font/font.ttf");
}

}  // namespace engine::text
