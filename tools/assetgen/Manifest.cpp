/*
 * Lists the pictures of the package: where each lies, the least size it must have, and which
 * rectangles and frame grids are cut from it. Menu entries are written out by hand, while those
 * for cats, quests and ads are worked out from the tables and counts in World.h. The three lists
 * are joined once, on first use, and lookups read that shared list. Grids are stored as origin,
 * frame size, count and columns, and are turned into rectangles one frame at a time when asked
 * for.
 */
#include "tools/assetgen/Manifest.h"

#include "tools/assetgen/World.h"

#include <algorithm>
#include <cstdio>

namespace assetgen {

namespace {

const char* const kMenu = "pzImage/menu/";

std::string menu(const char* name) { return std::string(kMenu) + name; }

// The pattern must take exactly one int. The name without its folder is cut at 63 characters.
std::string numbered(const char* dir, const char* pattern, int n) {
    char buf[64];
    std::snprintf(buf, sizeof buf, pattern, n);
    return std::string(dir) + buf;
}

// An entry reads: path, least width and height, single rectangles, then grids. A grid reads:
// origin, frame size, frame count, columns and label. The sizes are typed by hand, so moving or
// adding a rectangle can mean changing them too.
std::vector<PicEntry> buildMenu() {
    std::vector<PicEntry> m;

    m.push_back({menu("back_light.png"), 512, 512, {{0, 0, 512, 512, "spotlight"}}, {}});
    m.push_back({menu("bg_menu.jpg"), 540, 960, {{0, 0, 540, 960, "menu background"}}, {}});
    for (int p = 0; p < kPlaceCount; ++p) {
        m.push_back({numbered(kMenu, "bg_place%d.jpg", p), 540, 960, {{0, 0, 540, 960, "place background"}}, {}});
        m.push_back({numbered(kMenu, "bg_cover%d.png", p), 540, 240,
                     {{0, 0, 540, 180, "cover top", true}, {0, 180, 540, 60, "cover bottom", true}}, {}});
        m.push_back({numbered(kMenu, "bg_search%d.jpg", p), 1080, 960, {{0, 0, 1080, 960, "scrolling, tiles on x"}}, {}});
    }
    m.push_back({menu("bg_set.jpg"), 540, 960, {{0, 0, 540, 960, "options background"}}, {}});
    m.push_back({menu("book.png"), 492, 476,
                 {{0, 0, 492, 112, "owned row"},
                  {0, 112, 492, 112, "missing row"},
                  {200, 224, 200, 80, "name plate"},
                  {0, 224, 100, 96, "left arrow"},
                  {100, 224, 100, 96, "right arrow"},
                  {0, 320, 156, 156, "owned badge"}},
                 {}});
    // Six frames in one column: 6 * 132 = 792. The first shine sheet below has the same layout, so
    // frame i lies at the same place in both.
    m.push_back({menu("btn_play.png"), 296, 792, {}, {{0, 0, 296, 132, 6, 1, "play frames"}}});
    m.push_back({menu("btn_skip.png"), 104, 52, {{0, 0, 104, 52, "skip"}}, {}});
    m.push_back({menu("eff_shine1.png"), 296, 792, {}, {{0, 0, 296, 132, 6, 1, "shine frames"}}});
    // Two columns make three rows of 88, which is 264. A frame has the size of one button in
    // pop_btn.png.
    m.push_back({menu("eff_shine2.png"), 368, 264, {}, {{0, 0, 184, 88, 6, 2, "shine frames"}}});
    m.push_back({menu("game_object.png"), 504, 412,
                 {{0, 0, 436, 200, "quiz board"},
                  {0, 200, 168, 84, "video button"},
                  {168, 200, 168, 84, "hint button"},
                  {336, 200, 168, 84, "pass button"},
                  {0, 284, 504, 80, "category plate"},
                  {0, 364, 104, 48, "coin badge"}},
                 {}});
    m.push_back({menu("info_box.png"), 540, 356,
                 {{0, 0, 540, 56, "title bar", true},
                  {0, 56, 540, 68, "bottom bar", true},
                  {0, 124, 160, 52, "count plate"},
                  {160, 124, 160, 52, "coin box"},
                  {0, 176, 80, 80, "back"},
                  {80, 176, 80, 80, "book"},
                  {160, 176, 80, 80, "options"},
                  {0, 256, 80, 100, "badge 10"},
                  {80, 256, 80, 100, "badge 30"},
                  {160, 256, 80, 100, "badge 50"},
                  {240, 256, 80, 100, "badge 70"}},
                 {}});
    m.push_back({menu("input_0.png"), 36, 36, {{0, 0, 36, 36, "nine-slice field"}}, {}});
    m.push_back({menu("input_1.png"), 320, 68, {{0, 0, 320, 68, "answer field"}}, {}});
    m.push_back({menu("loading.png"), 120, 120, {{0, 0, 120, 120, "spinner"}}, {}});
    m.push_back({menu("m_pop_back.png"), 468, 400, {{0, 0, 468, 400, "medium popup"}}, {}});
    m.push_back({menu("s_pop_back.png"), 448, 306, {{0, 0, 448, 306, "small popup"}}, {}});
    // A grid of 156 squares, three by two; the sixth cell, at (312, 156), has no entry.
    m.push_back({menu("mark.png"), 468, 312,
                 {{0, 0, 156, 156, "right"},
                  {156, 0, 156, 156, "wrong"},
                  {312, 0, 156, 156, "coin"},
                  {0, 156, 156, 156, "lit star"},
                  {156, 156, 156, 156, "unlit star"}},
                 {}});
    {
        PicEntry e{menu("menu_object.png"), 732, 584,
                   {{0, 0, 296, 132, "locked main"},
                    {296, 0, 296, 132, "play"},
                    {592, 0, 100, 100, "coin balloon"},
                    {0, 132, 244, 96, "continue"},
                    {244, 132, 244, 96, "again: ready"},
                    {488, 132, 244, 96, "again: waiting"},
                    {0, 420, 120, 80, "share tab"},
                    {120, 420, 48, 48, "quest badge"},
                    {168, 420, 232, 48, "mark: action"},
                    {0, 500, 184, 44, "mark: new"},
                    {184, 500, 184, 44, "mark: level"},
                    {0, 544, 232, 40, "bar: level"},
                    {232, 544, 232, 40, "bar: coins"},
                    {464, 544, 232, 40, "bar: often"}},
                   {}};
        // Left arrow of place p at (p x 100, 228), right arrow at (p x 100 + 200, 324); the
        // unused ends are drawn too so every place has its pair.
        static const char* const left[] = {"left 0", "left 1", "left 2", "left 3"};
        // Both label tables hold four entries and are indexed by place, so they must grow if
        // kPlaceCount goes above 4.
        static const char* const right[] = {"right 0", "right 1", "right 2", "right 3"};
        // The two arrow rows take y 228 to 324 and 324 to 420, exactly the band between the 96
        // high buttons above and the share tab below.
        for (int p = 0; p < kPlaceCount; ++p) e.rects.push_back({p * 100, 228, 100, 96, left[p]});
        for (int p = 0; p < kPlaceCount; ++p) e.rects.push_back({p * 100 + 200, 324, 100, 96, right[p]});
        e.minW = 732;
        m.push_back(e);
    }
    {
        // Names run six to a row in kCatCount order: cat 13 is column 1 and row 2, at (150, 80).
        // The height of 560 is 14 rows, room for 84 names; more cats than that need a taller
        // sheet.
        PicEntry e{menu("name.png"), 900, 560, {}, {{0, 0, 150, 40, kCatCount, 6, "cat names"}}};
        m.push_back(e);
    }
    // The digits fill x 0 to 200 in order, so digit 7 starts at 140. The two signs follow, and the
    // second is twice as wide as a digit.
    m.push_back({menu("num.png"), 260, 28, {{200, 0, 20, 28, "sign +"}, {220, 0, 40, 28, "sign LV"}},
                 {{0, 0, 20, 28, 10, 10, "digits"}}});
    {
        PicEntry e{menu("pop_btn.png"), 920, 264, {}, {}};
        static const char* const kinds[] = {"0 ok",   "1 hint", "2 pass", "3 video", "4 buy",
                                            "5 no",   "6 save", "7 load", "8 end",   "9 quit"};
        // The kind number is the cell number, five to a row, so the order of this table fixes
        // which picture a kind shows. Kind 7 is column 2 of row 1, at (368, 88).
        for (int k = 0; k < 10; ++k) e.rects.push_back({(k % 5) * 184, (k / 5) * 88, 184, 88, kinds[k]});
        // Cells 10 and 11 follow the same numbering as the loop, written out as plain numbers: (10
        // % 5) * 184 = 0 and (10 / 5) * 88 = 176.
        e.rects.push_back({0, 176, 184, 88, "close"});
        e.rects.push_back({184, 176, 184, 88, "price plate"});
        e.rects.push_back({(12 % 5) * 184, (12 / 5) * 88, 184, 88, "12 give up"});
        m.push_back(e);
    }
    // The width comes from the lock, which ends at 420 + 52 = 472, and the height from the quest
    // bubble, which ends at 224 + 88 = 312.
    m.push_back({menu("quest.png"), 472, 312,
                 {{0, 0, 328, 88, "action plate"},
                  {0, 88, 328, 88, "action locked"},
                  {328, 124, 92, 52, "header"},
                  {420, 124, 52, 52, "lock"},
                  {328, 0, 124, 124, "stamp"},
                  {0, 176, 288, 48, "reward plate"},
                  {288, 176, 160, 36, "count plate"},
                  {0, 224, 220, 88, "quest bubble"},
                  {220, 224, 36, 36, "new quest"}},
                 {}});
    {
        PicEntry e{menu("set.png"), 484, 476, {}, {}};
        static const char* const rows[] = {"music", "effects", "notify", "cloud", "rate", "more", "privacy"};
        // Seven rows of 68 make the height of 476. The switches and the save and load buttons
        // stand in a second column from x 312, whose widest cell, 172, gives the width of 484.
        for (int i = 0; i < 7; ++i) e.rects.push_back({0, 68 * i, 312, 68, rows[i]});
        e.rects.push_back({312, 0, 172, 68, "switch on"});
        e.rects.push_back({312, 68, 172, 68, "switch off"});
        e.rects.push_back({312, 136, 120, 68, "save"});
        e.rects.push_back({312, 204, 120, 68, "load"});
        m.push_back(e);
    }
    m.push_back({menu("copyright.png"), 500, 116, {{0, 0, 500, 116, "footer"}}, {}});
    // Five to a row on a height of 208 is four rows, room for 20 quests; a larger kQuestCount
    // needs a taller sheet.
    m.push_back({menu("thumb_quest.png"), 260, 208, {}, {{0, 0, 52, 52, kQuestCount, 5, "quest thumbs"}}});
    m.push_back({menu("title.png"), 400, 408,
                 {{0, 0, 400, 280, "title"}, {0, 280, 400, 64, "touch to start"}, {0, 344, 400, 64, "empty room hint"}},
                 {}});
    m.push_back({menu("title_text.png"), 440, 324,
                 {{0, 0, 440, 108, "new cat"}, {0, 108, 440, 108, "level up"}, {0, 216, 440, 108, "quest reward"}},
                 {}});
    m.push_back({menu("toast.png"), 540, 100, {{0, 0, 540, 100, "toast"}}, {}});
    // The rectangles of an entry may overlap: the second one here is the upper left quarter of the
    // first.
    m.push_back({menu("white.png"), 270, 480, {{0, 0, 270, 480, "flash", true}, {0, 0, 135, 240, "intro flash", true}}, {}});
    return m;
}

// The top row of a cat's sheet holds four fixed frames and the idle frames start on the row below.
// After the cats comes one sheet for each quest, holding just its action frames.
std::vector<PicEntry> buildChar() {
    std::vector<PicEntry> m;
    for (int c = 0; c < kCatCount; ++c) {
        const CatInfo& k = kCats[c];
        // A column count of zero means that all frames stand in one row. The rows are then rounded
        // up: 10 frames in 4 columns take 3. With zero columns the frame count is the divisor, so
        // it must be at least 1.
        const int columns = k.columns > 0 ? k.columns : k.frames;
        const int rows = (k.frames + columns - 1) / columns;
        // The width never drops below four frames because of the top row. A cat with 6 idle frames
        // and no column count needs 6 by 2 frames; one with 2 idle frames still needs 4 by 2.
        PicEntry e{numbered("pzImage/char/", "%d.png", c),
                   std::max(4, columns) * k.frameW,
                   (1 + rows) * k.frameH,
                   {{0, 0, k.frameW, k.frameH, "walk 1"},
                    {k.frameW, 0, k.frameW, k.frameH, "walk 2"},
                    {2 * k.frameW, 0, k.frameW, k.frameH, "standing"},
                    {3 * k.frameW, 0, k.frameW, k.frameH, "shadow"}},
                   {{0, k.frameH, k.frameW, k.frameH, k.frames, k.columns, "idle"}}};
        m.push_back(e);
    }
    for (int q = 0; q < kQuestCount; ++q) {
        const QuestInfo& k = kQuests[q];
        const int columns = k.columns > 0 ? k.columns : k.frames;
        const int rows = (k.frames + columns - 1) / columns;
        // The file is named after the quest's cat, not the quest's index, so two quests of one cat
        // would share a path. The width takes the smaller of columns and frames: 3 frames in a
        // 5-column layout need a width of 3.
        m.push_back({numbered("pzImage/char/", "%d_q.png", k.cat), std::min(columns, k.frames) * k.frameW,
                     rows * k.frameH, {}, {{0, 0, k.frameW, k.frameH, k.frames, k.columns, "quest action"}}});
    }
    return m;
}

std::vector<PicEntry> buildAds() {
    std::vector<PicEntry> m;
    // Twenty banners in five columns make four rows: 5 * 200 = 1000 wide and 4 * 176 = 704 high.
    for (int id = 0; id < kCrossIds; ++id)
        m.push_back({numbered("pzImage/ads/", "cross_%d.png", id), 1000, 704, {}, {{0, 0, 200, 176, 20, 5, "banner"}}});
    return m;
}

}  // namespace

// Built on the first call and never changed afterwards, so references and pointers into it stay
// valid while the program runs.
const std::vector<PicEntry>& packageManifest() {
    static const std::vector<PicEntry> all = [] {
        std::vector<PicEntry> v = buildMenu();
        for (auto& e : buildChar()) v.push_back(e);
        for (auto& e : buildAds()) v.push_back(e);
        return v;
    }();
    return all;
}

std::vector<PicEntry> menuManifest() {
    std::vector<PicEntry> v;
    // Finding the prefix at position 0 means the path starts with it. Cat and quest sheets drop
    // out, while the ads stay in along with the menu pictures. The entries are copied into a new
    // list.
    for (const auto& e : packageManifest())
        if (e.path.rfind("pzImage/char/", 0) != 0) v.push_back(e);
    return v;
}

// The path must match exactly, folder and extension included; an unknown one gives null. The
// pointer leads into the shared list, so the caller must not free it.
const PicEntry* findPicture(const std::string& path) {
    for (const auto& e : packageManifest())
        if (e.path == path) return &e;
    return nullptr;
}

// Frames are counted left to right, then down. With 184 by 88 frames in two columns, frame 3 is
// column 1 of row 1, at (184, 88). Zero columns puts them all in one row. The index is not checked
// against the count, so callers keep it from 0 to count - 1.
PicRect gridFrame(const PicGrid& g, int i) {
    const int columns = g.columns > 0 ? g.columns : g.count;
    return {g.originX + (i % columns) * g.frameW, g.originY + (i / columns) * g.frameH, g.frameW, g.frameH, g.what};
}

// Finds the smallest size that holds all rectangles and frames of an entry, by their farthest
// right and bottom edges. An entry with neither gives 0 by 0.
void entryExtent(const PicEntry& e, int* w, int* h) {
    int mw = 0, mh = 0;
    for (const auto& r : e.rects) {
        mw = std::max(mw, r.x + r.w);
        mh = std::max(mh, r.y + r.h);
    }
    for (const auto& g : e.grids)
        for (int i = 0; i < g.count; ++i) {
            const PicRect r = gridFrame(g, i);
            mw = std::max(mw, r.x + r.w);
            mh = std::max(mh, r.y + r.h);
        }
    *w = mw;
    *h = mh;
}

}  // namespace assetgen
