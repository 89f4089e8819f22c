// The cat book: the list of one place's cats in a scroll view under the place
// cover, the arrows between the places the player can reach, and back.
#include "game/rooms/CSceneBook.h"

#include <cstdio>

#include "engine/scene/ScrollView.h"
#include "game/core/AppManager.h"
#include "game/platform/SoundTable.h"
#include "game/ui/CDraw.h"
#include "game/ui/LayoutRows.h"

namespace {

// The title bar's "냥이 도감".
constexpr int kTitleBook = 2;

// The scroll view: 540 x 720 from (0, 60); its list is 20 rows of 120 and a margin.
constexpr float kViewY = 60;
constexpr engine::Size kViewSize{540, 720};
// 20 x 120 + 20 = 2420. Row 19 is centred at 66 + 120 x 19 = 2346 and its plate, 112 high, ends at
// 2402; a place with more than 20 cats would run past the top of the list.
constexpr engine::Size kListSize{540, 2420};
// Row i of a place stands at (270, 66 + 120 i), the first cat lowest.
constexpr float kRowX = 270, kRowFirstY = 66, kRowStep = 120;

// The arrows stand 176 to either side of the name plate: 270 - 176 = 94 and 270 + 176 = 446. The
// tags are how _update_navi finds all three again.
constexpr PictureRow kNamePlate{"book.png", {200, 224, 200, 80}, 270, 842, CSceneBook::kTagNamePlate, true};
constexpr PictureRow kLeftArrow{"book.png", {0, 224, 100, 96}, 94, 842, CSceneBook::kTagLeftArrow, false};
constexpr PictureRow kRightArrow{"book.png", {100, 224, 100, 96}, 446, 842, CSceneBook::kTagRightArrow, false};

// A row's pieces, in the plate's own coordinates.
constexpr engine::Rect kOwnedPlate{0, 0, 492, 112};
// The same size as the owned plate, so both kinds of row fit the step of 120 with 8 left between
// them.
constexpr engine::Rect kMissingPlate{0, 112, 492, 112};
constexpr int kCatX = 76, kCatY = 16;
constexpr int kNameW = 150, kNameH = 40, kNamesPerRow = 6;
constexpr PictureRow kBadge{"book.png", {0, 320, 156, 156}, 432, 56, -1, true};

// `pattern` must hold exactly one %d, which takes the place: "bg_place%d.jpg" with place 3 names
// "bg_place3.jpg".
engine::Texture* placeTexture(CDraw* draw, const char* pattern, int place) {
    char name[32];
    std::snprintf(name, sizeof name, pattern, place);
    return draw->GetTexture(kMenuDir, name);
}

}  // namespace

// --- Creation -----------------------------------------------------------------------

bool CSceneBook::init() {
    if (!CZuLayer::init()) return false;
    // Has to run first: the pictures are built from book_place, and the arrows also need
    // place_count.
    _init_var();
    _init_sprite_book();
    state = kStateReady;
    // Touches are listened for only now, when the menu has its buttons and the state is ready.
    registerListeners(kTouchShared);
    app->playBGM(kSoundMusic);
    return true;
}

void CSceneBook::_init_var() {
    // The room names the place it showed; opened any other way, the book shows the
    // current place.
    book_place = isPlaceIndex(app->main_return_place) ? app->main_return_place : app->curPlaceIndex();
    // Read once, when the book opens. The arrows and the touch mask both use this copy, so they
    // agree for as long as the screen lives.
    place_count = app->get_max_place();
    clearMenu(menu);
    state = kStateBuilding;
}

void CSceneBook::_init_sprite_book() {
    if (engine::Sprite* background = app->set_main_place(this, book_place)) background->setTag(kTagBackground);

    auto view = engine::ScrollView::create();
    view->setDirection(engine::ScrollView::Direction::Vertical);
    view->setBounceEnabled(false);
    view->setScrollBarEnabled(true);
    view->setTouchEnabled(true);
    view->setContentSize(kViewSize);
    // With the anchor at the lower left corner, the position is that corner: the view covers y 60
    // to 780.
    view->setAnchorPoint({0, 0});
    view->setPosition(0, kViewY);
    engine::ScrollView* scroll = addChild(std::move(view), 0, kTagScrollView);
    // The rows get a node of their own inside the scrolled container, so _update_place can drop
    // them all at once and leave the scroll view itself as it is.
    list_layer = scroll->getInnerContainer()->addChild(engine::Node::create());
    list_layer->setPosition(0, 0);
    make_list(book_place);

    if (engine::Sprite* cover = app->set_cover_place(this, book_place)) cover->setTag(kTagCover);
    if (engine::Sprite* plate = AddPicture(draw, this, kNamePlate)) {
        // Left empty here; _update_navi below writes the place's name.
        if (engine::Label* name = draw->DrawText(plate, "", 100, 42, kFont, 30, kBlack, ALIGN_CENTER)) {
            name->setTag(kTagPlaceName);
        }
    }
    engine::Sprite* left = AddPicture(draw, this, kLeftArrow);
    engine::Sprite* right = AddPicture(draw, this, kRightArrow);
    engine::Sprite* title = app->make_top_title(this, kTitleBook, true);
    // Looks up the plate, its label and the arrows by tag, so it must come after they are made.
    _update_navi(book_place);
    // The nodes stand in the order left, right, back, the buttons that onTouchEnded tells apart.
    // Without a title bar the back button gets a null node.
    addButtons(menu, kButtons, {left, right, title ? title->getChildByTag(kTagTitleBack) : nullptr});
}

// Adds the rows of one place and removes nothing, so list_layer has to be empty first, as
// _update_place sees to. A place outside the table adds no rows.
void CSceneBook::make_list(int place) {
    if (!list_layer || !isPlaceIndex(place)) return;
    const S_PLACE_INFO& info = place_table[static_cast<size_t>(place)];
    engine::Texture* book = draw->GetTexture(kMenuDir, "book.png");
    for (int i = 0; i < info.cat_count; ++i) {
        // The cats of a place have consecutive numbers: first_cat 10 with cat_count 5 gives 10 to
        // 14, from the bottom row up.
        const int cat = info.first_cat + i;
        const engine::Vec2 at{kRowX, kRowFirstY + kRowStep * static_cast<float>(i)};
        // A cat the player doesn't have gets only the other plate and its shadow; name, level and
        // badge are left out.
        if (!app->is_cat_list(cat)) {
            engine::Sprite* plate = draw->createSpriteWithTexture(list_layer, book, kMissingPlate, at, ALIGN_CENTER,
                                                                  true, 1.0f);
            if (engine::Sprite* shadow = app->make_cat_shadow(plate, cat, kCatX, kCatY, false)) shadow->setScale(0.5f);
            continue;
        }
        engine::Sprite* plate = draw->createSpriteWithTexture(list_layer, book, kOwnedPlate, at, ALIGN_CENTER, true,
                                                              1.0f);
        if (!plate) continue;
        if (engine::Sprite* thumb = app->make_cat_thum(plate, cat, kCatX, kCatY, false)) thumb->setScale(0.5f);
        // The name sheet holds six names to a row, in cat order. Cat 13 is in column 13 % 6 = 1
        // and row 13 / 6 = 2, so its cut starts at (150, 80).
        draw->createSpriteWithTexture(
            plate, draw->GetTexture(kMenuDir, "name.png"),
            engine::Rect(static_cast<float>((cat % kNamesPerRow) * kNameW),
                         static_cast<float>((cat / kNamesPerRow) * kNameH), kNameW, kNameH),
            {224, 78}, ALIGN_CENTER, true, 1.0f);
        const int level = app->get_cat_list_lv(cat);
        char text[64];
        std::snprintf(text, sizeof text, "%d (%s)", level,
                      coin_freq_text[static_cast<size_t>(cat_table[static_cast<size_t>(cat)].coin_class)]);
        draw->DrawText(plate, text, 188, 38, kFont, 20, kBlack, ALIGN_VCENTER);
        AddPicture(draw, plate, kBadge);
        // Anchored at its left middle, the number keeps its left edge in place however many digits
        // the level has.
        if (engine::Sprite* number = app->make_img_num(plate, level, 76, 30, 2)) number->setAnchorPoint({0, 0.5f});
    }
    // The height is the same for every place, so one with fewer than 20 cats has empty space above
    // its last row.
    if (engine::ScrollView* scroll = scrollView()) scroll->setInnerContainerSize(kListSize);
}

// --- Places -------------------------------------------------------------------------

void CSceneBook::_update_place(bool forward) {
    // There is no range check on the step. It relies on onTouchBegan, which masks the left arrow
    // at the first place and the right arrow at the last one.
    book_place += forward ? 1 : -1;
    if (auto* background = dynamic_cast<engine::Sprite*>(getChildByTag(kTagBackground))) {
        // Only the texture changes; the node keeps its tag and its place in the drawing order, so
        // the next step finds it again.
        background->setSpriteFrame(placeTexture(draw, "bg_place%d.jpg", book_place), {0, 0, 540, 960});
    }
    if (engine::Node* cover = getChildByTag(kTagCover)) {
        engine::Texture* texture = placeTexture(draw, "bg_cover%d.png", book_place);
        if (auto* top = dynamic_cast<engine::Sprite*>(cover->getChildByTag(kTagCoverTop))) {
            // One cover texture holds both parts: the top is its first 180 rows and the bottom the
            // 60 below them.
            top->setSpriteFrame(texture, {0, 0, 540, 180});
        }
        if (auto* bottom = dynamic_cast<engine::Sprite*>(cover->getChildByTag(kTagCoverBottom))) {
            bottom->setSpriteFrame(texture, {0, 180, 540, 60});
        }
    }
    _update_navi(book_place);
    // The list keeps its scroll offset from one place to the next.
    if (engine::ScrollView* scroll = scrollView()) scroll->stopAutoScroll();
    // The old rows have to go before make_list, or the new ones would be laid over them.
    if (list_layer) list_layer->removeAllChildren();
    make_list(book_place);
}

void CSceneBook::_update_navi(int place) {
    if (engine::Node* plate = getChildByTag(kTagNamePlate)) {
        if (auto* name = dynamic_cast<engine::Label*>(plate->getChildByTag(kTagPlaceName))) {
            name->setString(place_table[static_cast<size_t>(place)].name);
        }
    }
    if (engine::Node* left = getChildByTag(kTagLeftArrow)) left->setVisible(place > 0);
    // With place_count 3 the right arrow shows at places 0 and 1 and is hidden at 2.
    if (engine::Node* right = getChildByTag(kTagRightArrow)) right->setVisible(place < place_count - 1);
}

// Null when the view is missing, so callers test the result.
engine::ScrollView* CSceneBook::scrollView() const {
    return dynamic_cast<engine::ScrollView*>(getChildByTag(kTagScrollView));
}

// --- Input --------------------------------------------------------------------------

bool CSceneBook::onTouchBegan(engine::Touch* touch) {
    // Bit i leaves button i out of the touch. The same limits hide the arrows in _update_navi;
    // with a single place both bits are set and only back remains.
    int skip = 0;
    if (book_place <= 0) skip |= 1 << kButtonLeftArrow;
    if (book_place >= place_count - 1) skip |= 1 << kButtonRightArrow;
    return menuTouchBegan(menu, touch, skip);
}

void CSceneBook::onTouchEnded(engine::Touch*) {
    switch (menuTouchEnded(menu)) {
        case kButtonLeftArrow:
            _update_place(false);
            break;
        case kButtonRightArrow:
            _update_place(true);
            break;
        case kButtonBack:
            state = kStateLeaving;
            next = kNextMain;
            // The button leaves after 0.3 s, while the back key in onBack leaves at once. Both set
            // the state and `next` before Move_Next runs.
            draw->delay_and_callfunc(this, 0.3f, guarded([this] { Move_Next(); }), false, 1.0f);
            break;
        default:
            break;
    }
}

void CSceneBook::onBack() {
    app->PlayDefaultButton();
    state = kStateLeaving;
    next = kNextMain;
    Move_Next();
}

void CSceneBook::Move_Next() { leaveScreen(kStateLeaving); }

void CSceneBook::describeMembers(MemberWriter& out) const {
    out.add("book_place", book_place);
    out.add("place_count", place_count);
}
