package com.rizar.assist;

import java.lang.ref.WeakReference;
import java.util.ArrayList;
import java.util.List;

// The platform class as the game sees it: every static method the game calls,
// with the exact JNI signature, and the natives the game exports. Each call is
// recorded as "Name(args)" so the test can hold it against what the C++ side
// meant to call; the answers of the query methods are set by the test.
public final class G {
    private G() {}

    // --- Natives exported by the game ------------------------------------------
    public static native void nativeCallAppInfo(String s0, String s1, String s2, String s3, String s4, String s5,
                                                int value1, int value2);
    public static native void nativeOnSendIntValue(int value);
    public static native void nativeAppFinish();
    public static native int nativeGetIntValue(int key);
    public static native long nativeGetInt64Value(int key);
    public static native String nativeGetStringValue(int key);
    public static native void nativeGoogleLoginSuccess();
    public static native void nativeAchieveSyncComplete(int a, int b);

    // --- What the test records and answers ---------------------------------------
    public static final List<String> calls = new ArrayList<>();
    public static int crossId = -1;
    public static boolean videoLoaded = false;
    public static boolean capturePermission = false;
    public static String externalPath = null;
    // When set, CallAppInfo answers through the native at once, as a platform may.
    public static String[] appInfoReply = null;
    // The method named here throws after recording its call.
    public static String throwFrom = "";

    // Strings that crossed the bridge, held weakly: one still alive after a
    // collection, while the game's native frame is still running, is held by a
    // local reference the game forgot to delete.
    public static final List<WeakReference<String>> crossed = new ArrayList<>();
    public static int liveCrossed() {
        for (int i = 0; i < 3; ++i) System.gc();
        int live = 0;
        for (WeakReference<String> r : crossed)
            if (r.get() != null) ++live;
        return live;
    }

    private static void record(String name, String args) {
        calls.add(name + "(" + args + ")");
        if (name.equals(throwFrom)) throw new IllegalStateException("thrown by " + name);
    }

    // --- Static methods the game calls, by name and signature ----------------------
    public static void CallAppInfo() {
        record("CallAppInfo", "");
        if (appInfoReply != null) {
            String[] r = appInfoReply;
            nativeCallAppInfo(r[0], r[1], r[2], r[3], r[4], r[5], 7, -8);
        }
    }
    public static void Vibrate(int ms) { record("Vibrate", Integer.toString(ms)); }
    public static void CallMorePage() { record("CallMorePage", ""); }
    public static void CallMarketBrowser() { record("CallMarketBrowser", ""); }
    public static void CallPrivacy() { record("CallPrivacy", ""); }
    public static void CallCross(int id) { record("CallCross", Integer.toString(id)); }
    public static int GetCrossID() { record("GetCrossID", ""); return crossId; }
    public static void CallAppShareWithImage(String path) {
        crossed.add(new WeakReference<>(path));
        record("CallAppShareWithImage", path);
    }
    public static String getExternalPath() {
        record("getExternalPath", "");
        if (externalPath == null) return null;
        String fresh = new String(externalPath);
        crossed.add(new WeakReference<>(fresh));
        return fresh;
    }
    public static void LoadADFront() { record("LoadADFront", ""); }
    public static void ShowADFront() { record("ShowADFront", ""); }
    public static void ShowVideoAD(int kind) { record("ShowVideoAD", Integer.toString(kind)); }
    public static void LoadVideoAD(int kind) { record("LoadVideoAD", Integer.toString(kind)); }
    public static boolean isLoadedVideo() { record("isLoadedVideo", ""); return videoLoaded; }
    public static void CallNotice() { record("CallNotice", ""); }
    public static void GoogleLogin() { record("GoogleLogin", ""); }
    public static void ShowBannerAd() { record("ShowBannerAd", ""); }
    public static void HideBannerAd() { record("HideBannerAd", ""); }
    public static void googleSave() { record("googleSave", ""); }
    public static void googleLoad() { record("googleLoad", ""); }
    public static boolean isCapturePermission() { record("isCapturePermission", ""); return capturePermission; }
    public static void setCapturePermission() { record("setCapturePermission", ""); }
    public static void StartFireBase() { record("StartFireBase", ""); }
    public static void CreateAds(int kind) { record("CreateAds", Integer.toString(kind)); }
}
