#pragma once
// The desktop platform side: does what the phone would — shows advertisements
// (as the overlays of Overlays.h), shares screenshots to the Pictures folder,
// saves to a cloud folder, opens pages. The rules every side keeps are in
// PlatformSide.h.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "desktop/platform/AdPresenter.h"
#include "host/PlatformSide.h"

struct Options;

struct DesktopPlatformSettings {
    std::string cloudDir;     // the cloud: any folder, e.g. a synced one
    std::string cacheDir;     // what getExternalPath gives at first (screenshots go here)
    std::string picturesDir;  // where shared screenshots end up
    bool instant = false;     // overlays and the cloud answer in the next frame
    bool videoNone = false;   // no video to show: ShowVideoAD answers 10
    bool captureRefused = false;
    int crossId = -1;
    bool banner = true;
    // Pages by the method that opens them; a missing URL logs one line instead.
    std::map<std::string, std::string> pageUrls;
    // How long things take when they are not instant.
    double videoSeconds = 5.0;
    double interstitialSeconds = 1.0;
    double videoLoadSeconds = 1.0;
    double cloudSeconds = 0.6;

    // From the command line; `headless` makes every overlay instant.
    static DesktopPlatformSettings fromOptions(const Options& options, bool headless);
};

class PlatformDesktop final : public PlatformSide {
public:
    explicit PlatformDesktop(DesktopPlatformSettings settings);
    ~PlatformDesktop() override;

    // Advertisements show as the desktop overlays unless another presenter is
    // given; instant settings skip them and answer at once.
    void setAdPresenter(std::unique_ptr<AdPresenter> presenter);

    // As constructed; the live query answers are in current().
    const DesktopPlatformSettings& settings() const { return settings_; }
    bool isBannerShown() const { return bannerShown_; }

    // The cloud's two requests, done at once, between the game's writable
    // directory and the cloud folder; the codes they answer with.
    int saveToCloud() const;
    int loadFromCloud() const;
    // Copies a screenshot into the Pictures folder; the new file's path, or "".
    std::string shareImage(const std::string& path) const;

private:
    void registerMethods();
    // Runs `fn` after `seconds` of frame time (in the next frame when 0),
    // unless this side is gone by then.
    void after(double seconds, std::function<void()> fn);
    // Sends `value` through the value callback in the first frame after `seconds`.
    void answerAfter(double seconds, int value);
    double cloudWait() const { return settings_.instant ? 0 : settings_.cloudSeconds; }
    // `fn`, made to do nothing once this side is gone.
    template <class F>
    auto guard(F fn) {
        return [alive = std::weak_ptr<bool>(alive_), fn = std::move(fn)](auto&&... args) {
            if (!alive.expired()) fn(std::forward<decltype(args)>(args)...);
        };
    }
    void openPage(const char* method, const std::string& idText = std::string());

    DesktopPlatformSettings settings_;
    std::unique_ptr<AdPresenter> presenter_;
    bool bannerShown_ = false;
    bool videoShowing_ = false;
    bool interstitialShowing_ = false;
    // Pending timers hold this weakly, so a side that is gone is never called.
    std::shared_ptr<bool> alive_;
};
