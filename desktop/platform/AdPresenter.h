#pragma once
// What the player sees of an advertisement, as the desktop platform side asks
// for it. The overlays (Overlays.h) are the real one; tests give their own.
#include <functional>

class AdPresenter {
public:
    virtual ~AdPresenter() = default;
    // A rewarded video: done(0) when watched to the end, done(1) when closed early.
    // Each `done` is called exactly once.
    virtual void showVideo(std::function<void(int)> done) = 0;
    // An interstitial; done() when it has closed.
    virtual void showInterstitial(std::function<void()> done) = 0;
    virtual void setBannerShown(bool shown) = 0;
};
