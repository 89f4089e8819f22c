/*
 * Loads the game font into a private fontconfig configuration and checks that laid-out text really
 * uses it. The configuration is built once per process and shared through g_config and g_ok, while
 * each thread gets its own Pango font map bound to it. A layout made from that map can then go to
 * layoutUsesOnlyGameFont, which reports missing glyphs and runs set in another family.
 */
#include "tools/assetgen/common/Fonts.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <cstdio>
#include <cstring>
#include <mutex>

namespace assetgen {

namespace {
FcConfig* g_config = nullptr;
bool g_ok = false;
std::once_flag g_once;

void loadConfig() {
    FILE* probe = std::fopen(gameFontPath(), "rb");
    if (!probe) {
        std::fprintf(stderr, "assetgen: game font missing: %s\n", gameFontPath());
        return;
    }
    std::fclose(probe);
    // An empty configuration reads no system files, so no other font can be matched.
    g_config = FcConfigCreate();
    if (!g_config || !FcConfigAppFontAddFile(g_config, reinterpret_cast<const FcChar8*>(gameFontPath()))) {
        std::fprintf(stderr, "assetgen: cannot register %s with fontconfig\n", gameFontPath());
        return;
    }
    FcFontSet* fonts = FcConfigGetFonts(g_config, FcSetApplication);
    g_ok = fonts && fonts->nfont >= 1;
}
}  // namespace

const char* gameFontPath() { return "/usr/share/fonts/truetype/nanum/NanumSquareRoundB.ttf"; }
const char* gameFontFamily() { return "NanumSquareRound"; }

bool initGameFont() {
    // A failed load is not retried: g_ok stays false for the rest of the process.
    std::call_once(g_once, loadConfig);
    return g_ok;
}

PangoFontMap* threadFontMap() {
    if (!initGameFont()) return nullptr;
    thread_local PangoFontMap* map = nullptr;
    if (!map) {
        map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
        if (!map) return nullptr;
        // Set before the map is handed out, so no font is looked up in the system configuration.
        pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(map), g_config);
    }
    return map;
}

bool layoutUsesOnlyGameFont(PangoLayout* layout, const std::string& text) {
    if (pango_layout_get_unknown_glyphs_count(layout) > 0) {
        std::fprintf(stderr, "assetgen: the game font lacks a glyph of \"%s\"\n", text.c_str());
        return false;
    }
    bool ok = true;
    PangoLayoutIter* it = pango_layout_get_iter(layout);
    do {
        PangoLayoutRun* run = pango_layout_iter_get_run_readonly(it);
        // Pango gives a null run at the end of a line; continue jumps to the loop condition, which
        // still advances the iterator.
        if (!run) continue;
        PangoFontDescription* d = pango_font_describe(run->item->analysis.font);
        const char* family = pango_font_description_get_family(d);
        if (!family || std::strcmp(family, gameFontFamily()) != 0) {
            std::fprintf(stderr, "assetgen: \"%s\" would be set in font \"%s\"\n", text.c_str(),
                         family ? family : "?");
            ok = false;
        }
        // family points into d, so d is freed only after the comparison and the message.
        pango_font_description_free(d);
    } while (ok && pango_layout_iter_next_run(it));
    pango_layout_iter_free(it);
    return ok;
}

}  // namespace assetgen
