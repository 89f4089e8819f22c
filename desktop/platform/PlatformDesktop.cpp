#include "desktop/platform/PlatformDesktop.h"

#include <ctime>
#include <filesystem>
#include <vector>

#include "desktop/DesktopPaths.h"
#include "desktop/Options.h"
#include "desktop/platform/Overlays.h"
#include "desktop/platform/Spawn.h"
#include "engine/action/Action.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/files/FileSystem.h"
#include "engine/files/FileUtils.h"
#include "engine/files/WriteBehind.h"
#include "game/core/GameRecord.h"
#include "game/platform/MessageCodes.h"
#include "game/platform/Natives.h"
#include "host/CloudFolder.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kTag = "platform";
constexpr const char* kSaveName = SAVE_FILE_NAME;
constexpr const char* kTimerNodeName = "platform timers";

// A screenshot is well under this; anything larger is not one.
constexpr size_t kMaxPictureBytes = size_t{64} << 20;

// A node above the scenes whose only job is to carry the platform's timers, so
// they outlive scene changes and pause with the director.
engine::Node* timerNode() {
    engine::Node* root = engine::Director::get().overlayRoot();
    if (engine::Node* node = root->getChildByName(kTimerNodeName)) return node;
    return root->addChild(engine::Node::create(), 0, std::string(kTimerNodeName));
}

void runAfter(double seconds, std::function<void()> fn) {
    timerNode()->runAction(
        engine::Sequence::create(engine::DelayTime::create(seconds), engine::CallFunc::create(std::move(fn))));
}

// Through the file layer: a folder made here survives a power cut with what is saved in it.
bool makeDirs(const std::string& dir) {
    std::string error;
    if (engine::files::fileSystem().createDirectories(dir, error)) return true;
    engine::logLine(engine::LogLevel::Warn, kTag, "%s", error.c_str());
    return false;
}

}  // namespace

// --- Settings ------------------------------------------------------------------------

DesktopPlatformSettings DesktopPlatformSettings::fromOptions(const Options& options, bool headless) {
    DesktopPlatformSettings s;
    const std::string dataDir = DataDir(options);
    s.cloudDir = WithTrailingSlash(options.setting("cloud-dir", dataDir + "cloud/"));
    // Headless runs keep everything they write beside their save file.
    s.cacheDir = WithTrailingSlash(options.setting("cache-dir", headless ? dataDir + "external/" : DefaultCacheDir()));
    s.picturesDir =
        WithTrailingSlash(options.setting("pictures-dir", headless ? dataDir + "pictures/" : DefaultPicturesDir()));
    s.instant = headless;
    s.videoNone = options.flag("video-none");
    s.captureRefused = options.flag("capture-refused");
    if (!ParseAnswerInt(options.setting("cross-id", "-1"), s.crossId)) s.crossId = -1;
    s.banner = !options.flag("no-banner");
    if (options.flag("video-instant")) s.videoSeconds = 0;
    static const std::pair<const char*, const char*> kPages[] = {
        {"store-url", "CallMarketBrowser"}, {"more-url", "CallMorePage"}, {"privacy-url", "CallPrivacy"},
        {"notice-url", "CallNotice"},       {"cross-url", "CallCross"},
    };
    // Without a URL the window opens the pages installed with the game: the project's
    // page for the store and more games, and the privacy page (the game keeps
    // everything on the machine). Headless runs open nothing a bot did not ask for.
    if (!headless) {
        const std::string pages = "file://" + DefaultPagesDir();
        s.pageUrls["CallMarketBrowser"] = pages + "about.html";
        s.pageUrls["CallMorePage"] = pages + "about.html";
        s.pageUrls["CallPrivacy"] = pages + "privacy.html";
    }
    for (const auto& [option, method] : kPages) {
        const std::string url = options.setting(option);
        if (!url.empty()) s.pageUrls[method] = url;
    }
    return s;
}

// --- PlatformDesktop -----------------------------------------------------------------

namespace {
PlatformAnswers initialAnswers(const DesktopPlatformSettings& s) {
    PlatformAnswers a;
    a.isLoadedVideo = false;  // until LoadVideoAD has had its while
    a.isCapturePermission = !s.captureRefused;
    a.GetCrossID = s.crossId;
    a.getExternalPath = s.cacheDir;
    return a;
}
}  // namespace

PlatformDesktop::PlatformDesktop(DesktopPlatformSettings settings)
    : PlatformSide(initialAnswers(settings)), settings_(std::move(settings)), alive_(std::make_shared<bool>(true)) {
    presenter_ = MakeOverlayPresenter(settings_.videoSeconds, settings_.interstitialSeconds);
    registerMethods();
}

PlatformDesktop::~PlatformDesktop() = default;

void PlatformDesktop::setAdPresenter(std::unique_ptr<AdPresenter> presenter) {
    presenter_ = presenter ? std::move(presenter) : MakeOverlayPresenter(settings_.videoSeconds, settings_.interstitialSeconds);
    presenter_->setBannerShown(bannerShown_);
}

void PlatformDesktop::after(double seconds, std::function<void()> fn) {
    auto guarded = guard(std::move(fn));
    if (seconds <= 0)
        engine::Director::get().queuePlatformResult(std::move(guarded));
    else
        runAfter(seconds, std::move(guarded));
}

void PlatformDesktop::answerAfter(double seconds, int value) {
    if (seconds <= 0)
        answerNextFrame(value);
    else
        runAfter(seconds, guard([value] { answerNextFrame(value); }));
}

void PlatformDesktop::registerMethods() {
    using TR = TableResolver;

    add("CallAppInfo", "()V", TR::VoidFn([] {
            const DesktopAppInfo info = MakeDesktopAppInfo();
            natives::callAppInfo(info.texts, info.value1, info.value2);
        }));
    add("Vibrate", "(I)V",
        TR::VoidIntFn([](int ms) { engine::logLine(engine::LogLevel::Info, kTag, "vibrate %d ms", ms); }));
    add("CallMorePage", "()V", TR::VoidFn([this] { openPage("CallMorePage"); }));
    add("CallMarketBrowser", "()V", TR::VoidFn([this] { openPage("CallMarketBrowser"); }));
    add("CallPrivacy", "()V", TR::VoidFn([this] { openPage("CallPrivacy"); }));
    add("CallNotice", "()V", TR::VoidFn([this] { openPage("CallNotice"); }));
    add("CallCross", "(I)V", TR::VoidIntFn([this](int id) { openPage("CallCross", std::to_string(id)); }));
    add("GetCrossID", "()I", TR::IntFn([this] { return answers_.GetCrossID; }));

    add("CallAppShareWithImage", "(Ljava/lang/String;)V",
        TR::VoidStringFn([this](const std::string& path) {
            // The phone's share sheet shows itself; here the player is told where the picture went.
            const std::string target = shareImage(path);
            if (!target.empty()) ShowNoticeOverlay(PictureSavedNotice(target));
        }));
    add("getExternalPath", "()Ljava/lang/String;", TR::StringFn([this] {
            const std::string& dir = answers_.getExternalPath;
            if (!dir.empty() && !makeDirs(dir)) engine::logLine(engine::LogLevel::Warn, kTag, "cannot make %s", dir.c_str());
            return dir;
        }));
    add("isCapturePermission", "()Z", TR::BoolFn([this] { return answers_.isCapturePermission; }));
    add("setCapturePermission", "()V",
        TR::VoidFn([this] { answerNextFrame(answers_.isCapturePermission ? kCaptureGranted : kCaptureRefused); }));

    // Interstitial: loading is silent; showing answers once it has closed, and
    // always, even when there was nothing to show.
    add("LoadADFront", "()V",
        TR::VoidFn([] { engine::logLine(engine::LogLevel::Debug, kTag, "interstitial prepared"); }));
    add("ShowADFront", "()V", TR::VoidFn([this] {
            // One advertisement at a time; a second request closes at once.
            if (settings_.instant || interstitialShowing_) {
                answerNextFrame(kAdClosed);
                return;
            }
            interstitialShowing_ = true;
            presenter_->showInterstitial(guard([this] {
                interstitialShowing_ = false;
                answerNextFrame(kAdClosed);
            }));
        }));

    // Rewarded video.
    add("LoadVideoAD", "(I)V", TR::VoidIntFn([this](int) {
            if (settings_.videoNone || answers_.isLoadedVideo) return;
            after(settings_.instant ? 0 : settings_.videoLoadSeconds, [this] { answers_.isLoadedVideo = true; });
        }));
    add("isLoadedVideo", "()Z", TR::BoolFn([this] { return answers_.isLoadedVideo; }));
    add("ShowVideoAD", "(I)V", TR::VoidIntFn([this](int) {
            // While one video plays there is no second one to show.
            if (settings_.videoNone || videoShowing_) {
                answerNextFrame(kVideoNotLoaded);
                return;
            }
            if (settings_.instant || settings_.videoSeconds <= 0) {
                answerNextFrame(kVideoWatched);
                return;
            }
            videoShowing_ = true;
            presenter_->showVideo(guard([this](int outcome) {
                videoShowing_ = false;
                answerNextFrame(outcome);
            }));
        }));

    add("ShowBannerAd", "()V", TR::VoidFn([this] {
            bannerShown_ = settings_.banner;
            presenter_->setBannerShown(bannerShown_);
        }));
    add("HideBannerAd", "()V", TR::VoidFn([this] {
            bannerShown_ = false;
            presenter_->setBannerShown(false);
        }));

    // The cloud: the work is done at once, the answer comes after a short wait,
    // as a network would give it — queued from the timer like every other value,
    // so it arrives in phase (b), not amid the actions of phase (c).
    add("googleSave", "()V", TR::VoidFn([this] { answerAfter(cloudWait(), saveToCloud()); }));
    add("googleLoad", "()V", TR::VoidFn([this] { answerAfter(cloudWait(), loadFromCloud()); }));

    add("GoogleLogin", "()V",
        TR::VoidFn([] { engine::logLine(engine::LogLevel::Info, kTag, "sign-in: the desktop has no game service"); }));
    add("StartFireBase", "()V",
        TR::VoidFn([] { engine::logLine(engine::LogLevel::Info, kTag, "analytics: not collected on the desktop"); }));
    add("CreateAds", "(I)V", TR::VoidIntFn([](int kind) {
            engine::logLine(engine::LogLevel::Info, kTag, "advertising started (kind %d)", kind);
        }));
}

void PlatformDesktop::openPage(const char* method, const std::string& idText) {
    auto it = settings_.pageUrls.find(method);
    if (it == settings_.pageUrls.end()) {
        engine::logLine(engine::LogLevel::Info, kTag, "%s%s%s: no page is set", method, idText.empty() ? "" : " ",
                        idText.c_str());
        return;
    }
    std::string url = it->second;
    for (size_t at = url.find("{id}"); at != std::string::npos; at = url.find("{id}", at + idText.size()))
        url.replace(at, 4, idText);
    if (SpawnProgram({"xdg-open", url}))
        engine::logLine(engine::LogLevel::Info, kTag, "%s: opening %s", method, url.c_str());
    else
        engine::logLine(engine::LogLevel::Warn, kTag, "%s: cannot start xdg-open for %s", method, url.c_str());
}

std::string PlatformDesktop::shareImage(const std::string& path) const {
    const engine::files::ReadResult picture = engine::files::fileSystem().readPrefix(path, kMaxPictureBytes + 1);
    if (picture.status != engine::files::ReadResult::Status::Read || picture.size > kMaxPictureBytes) {
        engine::logLine(engine::LogLevel::Warn, kTag, "share: cannot read %s", path.c_str());
        return {};
    }
    if (!makeDirs(settings_.picturesDir)) {
        engine::logLine(engine::LogLevel::Warn, kTag, "share: cannot make %s", settings_.picturesDir.c_str());
        return {};
    }
    const std::string extension = fs::path(path).has_extension() ? fs::path(path).extension().string() : ".jpg";
    const std::string target = NewPicturePath(settings_.picturesDir, extension);
    std::string error;
    if (!engine::files::fileSystem().writeAtomically(target, picture.bytes.data(), picture.bytes.size(), error)) {
        engine::logLine(engine::LogLevel::Warn, kTag, "share: cannot write %s: %s", target.c_str(), error.c_str());
        return {};
    }
    engine::logLine(engine::LogLevel::Info, kTag, "shared screenshot: %s", target.c_str());
    return target;
}

int PlatformDesktop::saveToCloud() const {
    // The copy is of the save file on the disk: every save made before it first.
    engine::files::flushWrites();
    if (!makeDirs(settings_.cloudDir)) {
        engine::logLine(engine::LogLevel::Warn, kTag, "cloud save: no cloud folder at %s", settings_.cloudDir.c_str());
        return cloud::kNotRun;
    }
    return cloud::CopySaveToCloud(engine::FileUtils::get().getWritablePath() + kSaveName, settings_.cloudDir + kSaveName);
}

int PlatformDesktop::loadFromCloud() const {
    // A save still on its way would land over the cloud's copy.
    engine::files::flushWrites();
    return cloud::CopyCloudToSave(settings_.cloudDir + kSaveName, engine::FileUtils::get().getWritablePath() + kSaveName);
}
