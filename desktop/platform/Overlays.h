#pragma once
// The desktop's advertisements, drawn in the director's overlay root: above
// every scene, asked first for input, surviving scene changes, and left out of
// captures and dumps (both look at the scene only).
//
//   ShowVideoOverlay        the rewarded video: the title "광고 영상", a progress
//                           bar over `seconds` and a close button (닫기);
//                           done(0) when watched to the end, done(1) when closed.
//   ShowInterstitialOverlay a full-screen advertisement for `seconds` (about a
//                           second); done() when it has gone.
//   SetBannerVisible        a thin banner strip over the bottom of the screen.
//
// The two modal ones swallow every touch and key while shown. Each `done` is
// called exactly once, on the engine's thread, from the overlay's own timer or
// touch handler; the platform side queues whatever value it sends from there.
// Their timers are actions, so they stand still while the director is paused.
#include <functional>
#include <memory>
#include <string>

#include "desktop/platform/AdPresenter.h"
#include "engine/base/Geometry.h"

void ShowVideoOverlay(std::function<void(int)> done, double seconds = 5.0);
void ShowInterstitialOverlay(std::function<void()> done, double seconds = 1.0);
void SetBannerVisible(bool visible);
// A line of the desktop side's own across the top of the screen for `seconds`
// (one at a time); it takes no input.
void ShowNoticeOverlay(const std::string& message, double seconds = 8.0);
bool IsNoticeShown();
// The notice's text while it is shown, else "".
std::string ShownNotice();

// Whether a modal overlay (video or interstitial) is up; whether the banner is.
bool IsModalOverlayShown();
bool IsBannerShown();
// Where the video's close button is, in design space (for tests and bots).
engine::Vec2 VideoOverlayCloseButton();

// The desktop platform side's presenter: videos of `videoSeconds`, interstitials
// of `interstitialSeconds`.
std::unique_ptr<AdPresenter> MakeOverlayPresenter(double videoSeconds, double interstitialSeconds);
