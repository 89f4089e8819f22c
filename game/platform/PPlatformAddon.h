#pragma once
// Calls into the platform side: static methods of the platform class, reached by
// class name, method name and JNI signature. No state; every function is static.
//
// A method the platform side does not have is simply not called: the call
// function returns its empty result (nothing, 0, false, "") and the game goes on.
// Asynchronous outcomes never come back by return value; they arrive later as
// one integer through the value native (Natives.h).
#include <string>

class PPlatformAddon {
public:
    // The platform class every wrapper talks to.
    static constexpr const char* kPlatformClass = "com/rizar/assist/G";

    // --- Generic call functions ------------------------------------------------
    static void CallVoidReturnJavaFunc(const char* cls, const char* method, const char* sig);
    static void CallVoidReturnJavaFunc(const char* cls, const char* method, const char* sig, int a);
    static int CallIntReturnJavaFunc(const char* cls, const char* method, const char* sig);
    static bool CallBoolReturnJavaFunc(const char* cls, const char* method, const char* sig);
    // The returned Java string as UTF-8; "" when the method cannot be found.
    static std::string CallStringReturnJavaFunc(const char* cls, const char* method, const char* sig);

    // --- Wrappers, one per platform method ----------------------------------
    // Answered through the app-info native, not by return value.
    static void CallAppInfo();
    static void Vibrate(int ms);
    static void CallMorePage();
    static void CallMarketBrowser();
    static void CallPrivacy();
    static void CallCross(int id);
    // Negative when there is nothing to promote.
    static int GetCrossID();
    static void CallAppShareWithImage(const char* path);
    // A writable directory for screenshots, ending in a separator.
    static std::string getExternalPath();
    static void LoadADFront();
    // Answers once, with any value, when the advertisement has closed.
    static void ShowADFront();
    // Answers once with a video code (0 watched, 1 cancelled, 10 no video, 100 no network).
    static void ShowVideoAD(int kind);
    static void LoadVideoAD(int kind);
    static bool isLoadedVideo();
    static void CallNotice();
    static void GoogleLogin();
    static void ShowBannerAD();
    static void HideBannerAD();
    // Answer once with a cloud code (100 / -101 saved or not; 200 / -201 / -202 loaded,
    // failed or nothing there; -100 the request did not run).
    static void googleSave();
    static void googleLoad();
    static bool isCapturePermission();
    // Answers once: 1000 when the permission is granted.
    static void setCapturePermission();
    static void StartFireBase();
    static void CreateAds(int kind);
};
