#include "desktop/platform/PlatformRecording.h"

#include <filesystem>

#include "desktop/DesktopPaths.h"
#include "desktop/Options.h"
#include "engine/base/Log.h"
#include "game/platform/Natives.h"

PlatformRecording::PlatformRecording(Answers answers) : PlatformSide(std::move(answers)) {
    using TR = TableResolver;
    const auto nothing = [] {};
    const auto nothingInt = [](int) {};

    // The application information is not a value: it is answered inside the
    // call here too, so every screen sees the same version text as in the window.
    add("CallAppInfo", "()V", TR::VoidFn([] {
            const DesktopAppInfo info = MakeDesktopAppInfo();
            natives::callAppInfo(info.texts, info.value1, info.value2);
        }));
    add("GetCrossID", "()I", TR::IntFn([this] { return answers_.GetCrossID; }));
    add("isLoadedVideo", "()Z", TR::BoolFn([this] { return answers_.isLoadedVideo; }));
    add("isCapturePermission", "()Z", TR::BoolFn([this] { return answers_.isCapturePermission; }));
    add("getExternalPath", "()Ljava/lang/String;", TR::StringFn([this] { return answers_.getExternalPath; }));
    add("CallAppShareWithImage", "(Ljava/lang/String;)V", TR::VoidStringFn([](const std::string&) {}));
    for (const char* name : {"Vibrate", "CallCross", "ShowVideoAD", "LoadVideoAD", "CreateAds"})
        add(name, "(I)V", TR::VoidIntFn(nothingInt));
    for (const char* name : {"CallMorePage", "CallMarketBrowser", "CallPrivacy", "LoadADFront", "ShowADFront",
                             "CallNotice", "GoogleLogin", "ShowBannerAd", "HideBannerAd", "googleSave", "googleLoad",
                             "setCapturePermission", "StartFireBase"})
        add(name, "()V", TR::VoidFn(nothing));
}

PlatformRecording::Answers PlatformRecording::answersFromOptions(const Options& options) {
    Answers a;
    a.isLoadedVideo = !options.flag("video-none");
    a.isCapturePermission = !options.flag("capture-refused");
    if (!ParseAnswerInt(options.setting("cross-id", "-1"), a.GetCrossID)) a.GetCrossID = -1;
    const std::string dataDir = DataDir(options);
    const std::string cacheDir = options.setting("cache-dir");
    if (cacheDir.empty()) {
        // The default external directory exists, so captures into it succeed; one
        // set by a script is taken as it is (a missing one makes captures fail).
        a.getExternalPath = dataDir + "external/";
        std::error_code ec;
        std::filesystem::create_directories(a.getExternalPath, ec);
    } else {
        a.getExternalPath = cacheDir;
    }
    return a;
}
