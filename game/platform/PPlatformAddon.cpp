/*
 * Turns each wrapper call into a class, method and signature triple and hands it to the installed
 * PlatformResolver. The generic call functions share one pattern: build the triple, fetch the
 * resolver, and call the resolver method that fits the argument and return type. When no resolver
 * is installed, the miss is logged and the default result is returned. Cloud saves and loads also
 * register themselves in AppManager's cloud_requests, so that their later answers can be claimed.
 */
#include "game/platform/PPlatformAddon.h"

#include "game/core/AppManager.h"
#include "game/platform/PlatformResolver.h"

namespace {

// Without a platform side every lookup fails, the way JNI fails without the class.
PlatformResolver* resolver(const PlatformMethod& method) {
    // Fetched anew on every call, so a resolver installed or removed at run time takes effect with
    // the next call.
    PlatformResolver* r = GetPlatformResolver();
    if (!r) LogPlatformMiss(method, "no platform side");
    return r;
}

constexpr const char* G = PPlatformAddon::kPlatformClass;

}  // namespace

// --- Generic call functions ----------------------------------------------------

void PPlatformAddon::CallVoidReturnJavaFunc(const char* cls, const char* method, const char* sig) {
    // The triple holds the caller's pointers, which must stay valid until the call returns.
    const PlatformMethod m{cls, method, sig};
    if (PlatformResolver* r = resolver(m)) r->callVoid(m);
}

void PPlatformAddon::CallVoidReturnJavaFunc(const char* cls, const char* method, const char* sig, int a) {
    const PlatformMethod m{cls, method, sig};
    if (PlatformResolver* r = resolver(m)) r->callVoidInt(m, a);
}

int PPlatformAddon::CallIntReturnJavaFunc(const char* cls, const char* method, const char* sig) {
    const PlatformMethod m{cls, method, sig};
    // The resolver's success flag is ignored, so a real 0 and a call that was not made look the
    // same to the caller.
    int result = 0;
    if (PlatformResolver* r = resolver(m)) r->callInt(m, result);
    return result;
}

bool PPlatformAddon::CallBoolReturnJavaFunc(const char* cls, const char* method, const char* sig) {
    const PlatformMethod m{cls, method, sig};
    bool result = false;
    if (PlatformResolver* r = resolver(m)) r->callBool(m, result);
    return result;
}

std::string PPlatformAddon::CallStringReturnJavaFunc(const char* cls, const char* method, const char* sig) {
    const PlatformMethod m{cls, method, sig};
    std::string result;
    if (PlatformResolver* r = resolver(m)) r->callString(m, result);
    return result;
}

// --- Wrappers --------------------------------------------------------------------

void PPlatformAddon::CallAppInfo() { CallVoidReturnJavaFunc(G, "CallAppInfo", "()V"); }
// The signature must agree with the call function used: (I)V means one int in and nothing out, so
// it goes through the overload with an int.
void PPlatformAddon::Vibrate(int ms) { CallVoidReturnJavaFunc(G, "Vibrate", "(I)V", ms); }
void PPlatformAddon::CallMorePage() { CallVoidReturnJavaFunc(G, "CallMorePage", "()V"); }
void PPlatformAddon::CallMarketBrowser() { CallVoidReturnJavaFunc(G, "CallMarketBrowser", "()V"); }
void PPlatformAddon::CallPrivacy() { CallVoidReturnJavaFunc(G, "CallPrivacy", "()V"); }
void PPlatformAddon::CallCross(int id) { CallVoidReturnJavaFunc(G, "CallCross", "(I)V", id); }
int PPlatformAddon::GetCrossID() { return CallIntReturnJavaFunc(G, "GetCrossID", "()I"); }

// The one call with a string argument has no generic call function of its own.
void PPlatformAddon::CallAppShareWithImage(const char* path) {
    const PlatformMethod m{G, "CallAppShareWithImage", "(Ljava/lang/String;)V"};
    // The resolver takes a std::string, which must not be built from a null pointer, so null is
    // sent as an empty path.
    if (PlatformResolver* r = resolver(m)) r->callVoidString(m, path ? path : "");
}

std::string PPlatformAddon::getExternalPath() {
    return CallStringReturnJavaFunc(G, "getExternalPath", "()Ljava/lang/String;");
}
void PPlatformAddon::LoadADFront() { CallVoidReturnJavaFunc(G, "LoadADFront", "()V"); }
void PPlatformAddon::ShowADFront() { CallVoidReturnJavaFunc(G, "ShowADFront", "()V"); }
void PPlatformAddon::ShowVideoAD(int kind) { CallVoidReturnJavaFunc(G, "ShowVideoAD", "(I)V", kind); }
void PPlatformAddon::LoadVideoAD(int kind) { CallVoidReturnJavaFunc(G, "LoadVideoAD", "(I)V", kind); }
bool PPlatformAddon::isLoadedVideo() { return CallBoolReturnJavaFunc(G, "isLoadedVideo", "()Z"); }
void PPlatformAddon::CallNotice() { CallVoidReturnJavaFunc(G, "CallNotice", "()V"); }
void PPlatformAddon::GoogleLogin() { CallVoidReturnJavaFunc(G, "GoogleLogin", "()V"); }
// The Java side spells these two "Ad".
void PPlatformAddon::ShowBannerAD() { CallVoidReturnJavaFunc(G, "ShowBannerAd", "()V"); }
void PPlatformAddon::HideBannerAD() { CallVoidReturnJavaFunc(G, "HideBannerAd", "()V"); }
// The bridge counts what it asked, so it can tie each answer to its request.
void PPlatformAddon::googleSave() {
    // Registered before the call because the platform side may answer from within it; a 100 that
    // arrived with no save queued would be claimed as NotCloud and go to the screen in front.
    AppManager::GetInstance()->cloud_requests.sent(CloudRequests::Kind::Save);
    CallVoidReturnJavaFunc(G, "googleSave", "()V");
}
void PPlatformAddon::googleLoad() {
    // Same order as for a save: a 200 that found no load queued would be dropped, and the loaded
    // state never set.
    AppManager::GetInstance()->cloud_requests.sent(CloudRequests::Kind::Load);
    CallVoidReturnJavaFunc(G, "googleLoad", "()V");
}
bool PPlatformAddon::isCapturePermission() { return CallBoolReturnJavaFunc(G, "isCapturePermission", "()Z"); }
void PPlatformAddon::setCapturePermission() { CallVoidReturnJavaFunc(G, "setCapturePermission", "()V"); }
void PPlatformAddon::StartFireBase() { CallVoidReturnJavaFunc(G, "StartFireBase", "()V"); }
void PPlatformAddon::CreateAds(int kind) { CallVoidReturnJavaFunc(G, "CreateAds", "(I)V", kind); }
