#pragma once
// The platform class on the desktop. On the phone the game calls static methods
// of a Java class; here the same (class, method, signature) keys reach a table
// of C++ functions. Two sides fill that table: the desktop side below, which
// really does what the phone would (shows advertisements, shares to the
// Pictures folder, saves to a cloud folder, opens pages), and the recording
// side of headless runs (PlatformRecording.h).
//
// Two rules hold for every side:
//  - only ShowVideoAD, ShowADFront, setCapturePermission, googleSave and
//    googleLoad ever answer through the value callback, each exactly once per
//    call, queued for a later frame on the engine's thread; a stray value would
//    have real, unwanted effects on several screens;
//  - CallAppInfo answers inside the call (it touches no scene), so the title
//    screen has its version text from the first frame.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/PlatformResolver.h"

struct Options;

// What every desktop platform side shares: the table the game's calls reach,
// the log of calls for the headless dump, and the settable answers.
class PlatformSide {
public:
    virtual ~PlatformSide();
    PlatformSide(const PlatformSide&) = delete;
    PlatformSide& operator=(const PlatformSide&) = delete;

    // Makes this side the one the game's call functions reach.
    void install();
    bool isInstalled() const;

    // Keeps every call that reached this side, as "Name(args)", until taken
    // (headless runs list them in each dump; the window keeps none).
    void recordCalls(bool on);
    std::vector<std::string> takeCalls();

    // The answers the synchronous queries give now (isLoadedVideo,
    // isCapturePermission, GetCrossID, getExternalPath).
    virtual nlohmann::json answers() const = 0;
    // Sets one of them; returns "" or what is wrong with the request.
    virtual std::string setAnswer(const std::string& method, const std::string& value) = 0;

protected:
    PlatformSide();
    // Registers a method of the platform class.
    void add(const char* name, const char* sig, TableResolver::Function fn);

    // Sends `value` through the value callback in phase (b) of the next frame.
    static void answerNextFrame(int value);

private:
    TableResolver table_;
    std::vector<std::string> calls_;
};

// The application information every desktop side gives: six texts (the fourth
// is the version text "v" + the project version) and two numbers.
struct DesktopAppInfo {
    std::array<std::string, 6> texts;
    int value1;
    int value2;
};
DesktopAppInfo MakeDesktopAppInfo();

// Parses a query answer as the driver and the options write it.
bool ParseAnswerBool(const std::string& text, bool& out);
bool ParseAnswerInt(const std::string& text, int& out);
// A directory path with exactly one trailing '/'.
std::string WithTrailingSlash(std::string dir);

// What the player sees of an advertisement. Each `done` is called exactly once.
class AdPresenter {
public:
    virtual ~AdPresenter() = default;
    // A rewarded video: done(0) when watched to the end, done(1) when closed early.
    virtual void showVideo(std::function<void(int)> done) = 0;
    // An interstitial; done() when it has closed.
    virtual void showInterstitial(std::function<void()> done) = 0;
    virtual void setBannerShown(bool shown) = 0;
};

struct DesktopPlatformSettings {
    std::string cloudDir;     // the cloud: any folder, e.g. a synced one
    std::string cacheDir;     // what getExternalPath gives (screenshots go here)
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

// The desktop side, method by method.
class PlatformDesktop final : public PlatformSide {
public:
    explicit PlatformDesktop(DesktopPlatformSettings settings);
    ~PlatformDesktop() override;

    // Advertisements show as the desktop overlays (Overlays.h) unless another
    // presenter is given; instant settings skip them and answer at once.
    void setAdPresenter(std::unique_ptr<AdPresenter> presenter);

    const DesktopPlatformSettings& settings() const { return settings_; }
    bool isBannerShown() const { return bannerShown_; }

    // Implements PlatformSide.
    nlohmann::json answers() const override;
    std::string setAnswer(const std::string& method, const std::string& value) override;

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
    bool videoLoaded_ = false;
    bool bannerShown_ = false;
    bool videoShowing_ = false;
    bool interstitialShowing_ = false;
    // Pending timers hold this weakly, so a side that is gone is never called.
    std::shared_ptr<bool> alive_;
};

// The XDG Pictures folder ($XDG_PICTURES_DIR from user-dirs.dirs, else ~/Pictures).
std::string DefaultPicturesDir();
// The XDG cache folder of the game ($XDG_CACHE_HOME/pondrel/, else ~/.cache/pondrel/).
std::string DefaultCacheDir();

// Writes `bytes` to `path` so that it holds the old or the new contents at any
// moment: a temporary file beside it, flushed, renamed over it, directory flushed.
bool WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes);

// The platform side a run uses (--platform): the desktop side, or for headless
// runs by default the recording one.
std::unique_ptr<PlatformSide> MakePlatformSide(const Options& options, bool headless);
// Makes that side and installs it for the rest of the process (replacing an
// earlier one). The window and the headless runtime call this before start-up,
// whose CallAppInfo must already reach it.
PlatformSide& InstallPlatformSide(const Options& options, bool headless);
// The side installed by InstallPlatformSide, if any.
PlatformSide* CurrentPlatformSide();
