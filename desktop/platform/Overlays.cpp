#include "desktop/platform/Overlays.h"

#include <algorithm>
#include <string>

#include "engine/action/Action.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"

namespace {

constexpr const char* kVideoName = "overlay.video";
constexpr const char* kInterstitialName = "overlay.interstitial";
constexpr const char* kBannerName = "overlay.banner";
constexpr const char* kNoticeName = "overlay.notice";
constexpr float kNoticeHeight = 64;
// Above kBannerZ, so a video or interstitial covers the banner and the notice as well.
constexpr int kModalZ = 100;
constexpr int kBannerZ = 90;
constexpr const char* kFont = "font/font.ttf";
constexpr float kBannerHeight = 50;
// Position, then size: the button spans x 430 to 526 and y 870 to 926. It is drawn, labelled and
// hit-tested from this one rectangle.
constexpr engine::Rect kCloseButton{430, 870, 96, 56};
constexpr engine::Rect kProgressTrack{60, 150, 420, 14};

engine::Node* root() { return engine::Director::get().overlayRoot(); }

// Falls back to a system font when the package's font gives no label. The result can still be
// null, which addText takes as nothing to add.
std::unique_ptr<engine::Label> text(const std::string& s, float size, engine::Color4B colour) {
    auto label = engine::Label::createWithTTF(s, kFont, size);
    if (!label) label = engine::Label::createWithSystemFont(s, "", size);
    if (label) label->setTextColor(colour);
    return label;
}

void addText(engine::Node* parent, const std::string& s, float size, engine::Vec2 at, engine::Color4B colour) {
    if (auto label = text(s, size, colour)) {
        label->setPosition(at);
        parent->addChild(std::move(label), 1);
    }
}

// A full-screen node that takes every touch and the back key while it is up.
class ModalOverlay : public engine::Node {
public:
    const char* className() const override { return "ModalOverlay"; }
    // Gets the place where a touch was released; left empty, as by the interstitial, touches are
    // swallowed without effect.
    std::function<void(engine::Vec2)> onTap;

    void onEnter() override {
        engine::Node::onEnter();
        engine::EventDispatcher& events = engine::Director::get().events();
        auto touch = engine::TouchListener::create();
        touch->setSwallowTouches(true);
        // Claiming the touch is what brings its end to onTouchEnded.
        touch->onTouchBegan = [](engine::Touch*) { return true; };
        touch->onTouchEnded = [this](engine::Touch* t) {
            if (onTap) onTap(t->getLocation());
        };
        // The dispatcher takes the listener over; the pointer kept here only serves to remove it
        // in onExit.
        touchListener_ = events.addTouchListener(std::move(touch), this);
        auto keys = engine::KeyListener::create();
        keys->onKeyPressed = [](engine::KeyCode, engine::KeyEvent* e) { e->stopPropagation(); };
        keys->onKeyReleased = [](engine::KeyCode, engine::KeyEvent* e) { e->stopPropagation(); };
        keyListener_ = events.addKeyListener(std::move(keys), this);
    }
    // The touch handler captures this, so it must not stay registered once the node has left.
    // Clearing the pointers keeps a later onExit from removing a listener twice.
    void onExit() override {
        engine::EventDispatcher& events = engine::Director::get().events();
        if (touchListener_) events.removeListener(touchListener_);
        if (keyListener_) events.removeListener(keyListener_);
        touchListener_ = nullptr;
        keyListener_ = nullptr;
        engine::Node::onExit();
    }

private:
    engine::TouchListener* touchListener_ = nullptr;
    engine::KeyListener* keyListener_ = nullptr;
};

// Calls `done` at most once, whichever way the overlay ends first.
template <class F>
std::shared_ptr<F> once(F done) {
    // Copies of a closure share this one holder, so when one of them empties it the others see
    // that too. A plain captured function would be copied along and could run once per copy.
    return std::make_shared<F>(std::move(done));
}

}  // namespace

// There are two ways to the end: a tap released on the close button gives 1, the finished timer
// gives 0. Both go through the same closure, so whichever comes second finds the holder empty.
void ShowVideoOverlay(std::function<void(int)> done, double seconds) {
    auto finish = once(std::move(done));
    if (engine::Node* old = root()->getChildByName(kVideoName)) old->removeFromParent();
    auto made = std::make_unique<ModalOverlay>();
    made->setContentSize({engine::kDesignWidth, engine::kDesignHeight});
    // The root now owns the overlay; the raw pointer is good only until it is removed.
    ModalOverlay* overlay = root()->addChild(std::move(made), kModalZ, std::string(kVideoName));

    auto shapes = engine::DrawNode::create();
    // Rectangles drawn later lie over earlier ones: the full 540 by 960 background, the stage, the
    // button, then the progress track.
    shapes->drawSolidRect({0, 0}, {540, 960}, {0.07f, 0.07f, 0.09f, 1});
    // The "video": a stage that the progress below plays over.
    shapes->drawSolidRect({40, 300}, {500, 700}, {0.18f, 0.26f, 0.42f, 1});
    shapes->drawSolidRect({kCloseButton.x, kCloseButton.y},
                          {kCloseButton.x + kCloseButton.width, kCloseButton.y + kCloseButton.height},
                          {0.3f, 0.3f, 0.34f, 1});
    shapes->drawSolidRect({kProgressTrack.x, kProgressTrack.y},
                          {kProgressTrack.x + kProgressTrack.width, kProgressTrack.y + kProgressTrack.height},
                          {0.25f, 0.25f, 0.28f, 1});
    overlay->addChild(std::move(shapes));
    addText(overlay, "광고 영상", 36, {270, 800}, {255, 255, 255, 255});
    addText(overlay, "끝까지 보면 보상을 받는다옹!", 22, {270, 250}, {200, 200, 210, 255});
    addText(overlay, "닫기", 24, {kCloseButton.x + kCloseButton.width / 2, kCloseButton.y + kCloseButton.height / 2},
            {255, 255, 255, 255});
    // Drawn from its own origin and then moved to the track, so scaling in x grows it from the
    // left edge. At half time the scale is 0.5 and the bar reaches from x 60 to 270; drawn at the
    // track's coordinates, it would shift while it grew.
    auto bar = engine::DrawNode::create();
    bar->drawSolidRect({0, 0}, {kProgressTrack.width, kProgressTrack.height}, {1.0f, 0.78f, 0.25f, 1});
    bar->setPosition(kProgressTrack.x, kProgressTrack.y);
    bar->setScaleX(0);
    engine::DrawNode* progress = overlay->addChild(std::move(bar), 2);

    auto end = [overlay, finish](int code) {
        // Tested before overlay is touched, because that pointer may be dead once the overlay has
        // ended.
        if (!*finish) return;
        auto cb = std::move(*finish);
        *finish = nullptr;
        // The callback is already in a local, since removing the overlay may destroy the closures
        // that hold it. It runs after the removal, so it finds this overlay gone and can show
        // another at once.
        overlay->removeFromParent();
        cb(code);
    };
    overlay->onTap = [end](engine::Vec2 p) {
        if (kCloseButton.containsPoint(p)) end(1);
    };
    // The tween passes its progress from 0 to 1, then the last step ends the video as watched. The
    // actions belong to the overlay, so closing it early takes them along. A negative duration is
    // raised to 0.
    overlay->runAction(engine::Sequence::create(
        engine::Tween::create(std::max(0.0, seconds),
                              [progress](engine::Node*, double p) { progress->setScaleX(static_cast<float>(p)); }),
        engine::CallFunc::create([end] { end(0); })));
}

// Only the timer ends this one: no onTap is set, so the player can't close it early.
void ShowInterstitialOverlay(std::function<void()> done, double seconds) {
    auto finish = once(std::move(done));
    if (engine::Node* old = root()->getChildByName(kInterstitialName)) old->removeFromParent();
    auto made = std::make_unique<ModalOverlay>();
    made->setContentSize({engine::kDesignWidth, engine::kDesignHeight});
    ModalOverlay* overlay = root()->addChild(std::move(made), kModalZ, std::string(kInterstitialName));
    auto shapes = engine::DrawNode::create();
    shapes->drawSolidRect({0, 0}, {540, 960}, {0.96f, 0.93f, 0.86f, 1});
    shapes->drawSolidRect({60, 280}, {480, 680}, {0.99f, 0.76f, 0.55f, 1});
    overlay->addChild(std::move(shapes));
    addText(overlay, "광고", 40, {270, 520}, {90, 60, 40, 255});
    addText(overlay, "잠시 후 돌아간다옹", 22, {270, 440}, {90, 60, 40, 255});
    overlay->runAction(engine::Sequence::create(engine::DelayTime::create(std::max(0.0, seconds)),
                                                engine::CallFunc::create([overlay, finish] {
                                                    if (!*finish) return;
                                                    auto cb = std::move(*finish);
                                                    *finish = nullptr;
                                                    overlay->removeFromParent();
                                                    cb();
                                                })));
}

// Can be repeated freely: hiding an absent banner and showing a present one both change nothing.
void SetBannerVisible(bool visible) {
    engine::Node* banner = root()->getChildByName(kBannerName);
    if (!visible) {
        if (banner) banner->removeFromParent();
        return;
    }
    if (banner) return;
    auto strip = engine::DrawNode::create();
    strip->drawSolidRect({0, 0}, {540, kBannerHeight}, {0.2f, 0.45f, 0.85f, 1});
    strip->setContentSize({540, kBannerHeight});
    engine::Node* node = root()->addChild(std::move(strip), kBannerZ, std::string(kBannerName));
    addText(node, "배너 광고", 20, {270, kBannerHeight / 2}, {255, 255, 255, 255});
}

namespace {
// Outlives the notice node, so the text alone doesn't tell whether a notice is up; ShownNotice
// checks for the node first.
std::string& noticeText() {
    static std::string text;
    return text;
}
}  // namespace

// A new message replaces the old node along with its timer, so the earlier countdown can't remove
// the later notice. The strip covers y 896 to 960, with the text centred at 928.
void ShowNoticeOverlay(const std::string& message, double seconds) {
    noticeText() = message;
    if (engine::Node* old = root()->getChildByName(kNoticeName)) old->removeFromParent();
    auto strip = engine::DrawNode::create();
    strip->drawSolidRect({0, 960 - kNoticeHeight}, {540, 960}, {0.15f, 0.15f, 0.15f, 0.85f});
    strip->setContentSize({540, 960});
    engine::Node* node = root()->addChild(std::move(strip), kBannerZ, std::string(kNoticeName));
    addText(node, message, 18, {270, 960 - kNoticeHeight / 2}, {255, 255, 255, 255});
    // It takes no touch: the game goes on under it, and it goes by itself.
    node->runAction(engine::Sequence::create(engine::DelayTime::create(seconds), engine::RemoveSelf::create()));
}

bool IsNoticeShown() { return root()->getChildByName(kNoticeName) != nullptr; }

std::string ShownNotice() { return IsNoticeShown() ? noticeText() : std::string(); }

bool IsModalOverlayShown() {
    return root()->getChildByName(kVideoName) != nullptr || root()->getChildByName(kInterstitialName) != nullptr;
}

bool IsBannerShown() { return root()->getChildByName(kBannerName) != nullptr; }

// The centre of the button, (478, 898), which is also where its label stands; a tap there passes
// the overlay's hit test.
engine::Vec2 VideoOverlayCloseButton() {
    return {kCloseButton.x + kCloseButton.width / 2, kCloseButton.y + kCloseButton.height / 2};
}

namespace {

// Holds nothing but the two durations; what is on screen lives in the overlay root, so presenters
// made one after another act on the same overlays.
class OverlayPresenter final : public AdPresenter {
public:
    OverlayPresenter(double videoSeconds, double interstitialSeconds)
        : video_(videoSeconds), interstitial_(interstitialSeconds) {}
    // Implements AdPresenter.
    void showVideo(std::function<void(int)> done) override { ShowVideoOverlay(std::move(done), video_); }
    void showInterstitial(std::function<void()> done) override {
        ShowInterstitialOverlay(std::move(done), interstitial_);
    }
    void setBannerShown(bool shown) override { SetBannerVisible(shown); }

private:
    double video_, interstitial_;
};

}  // namespace

std::unique_ptr<AdPresenter> MakeOverlayPresenter(double videoSeconds, double interstitialSeconds) {
    return std::make_unique<OverlayPresenter>(videoSeconds, interstitialSeconds);
}
