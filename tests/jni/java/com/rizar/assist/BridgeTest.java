package com.rizar.assist;

import java.io.File;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

// Both directions of the bridge in a real VM: every native called from Java
// with distinctive arguments, every wrapper called from C++ and checked against
// what G recorded. Run with -Xcheck:jni; any JNI warning fails the run too.
//
// Usage: BridgeTest PROBE_LIBRARY WRITABLE_DIR
public final class BridgeTest {
    private static final long EPOCH = 1700000000L;
    private static final String SAVE = "uCPondrel.101";
    private static final List<String> failures = new ArrayList<>();

    private static void check(boolean ok, String what) {
        if (!ok) failures.add(what);
    }

    private static void checkEquals(Object expected, Object actual, String what) {
        if (expected == null ? actual != null : !expected.equals(actual))
            failures.add(what + ": expected <" + expected + "> but was <" + actual + ">");
    }

    // Lists are told apart by their first difference; printing a thousand calls helps nobody.
    private static void checkList(List<String> expected, List<String> actual, String what) {
        int n = Math.min(expected.size(), actual.size());
        for (int i = 0; i < n; ++i) {
            if (!expected.get(i).equals(actual.get(i))) {
                failures.add(what + ": call " + i + " expected <" + expected.get(i) + "> but was <" + actual.get(i) + ">");
                return;
            }
        }
        if (expected.size() != actual.size())
            failures.add(what + ": expected " + expected.size() + " entries but got " + actual.size()
                         + (actual.size() > n ? ", next <" + actual.get(n) + ">" : ", missing <" + expected.get(n) + ">"));
    }

    private static byte[] readSave(File dir) throws IOException {
        File f = new File(dir, SAVE);
        return f.exists() ? Files.readAllBytes(f.toPath()) : null;
    }

    // One round of the wrappers as the probe calls them, as G records them.
    private static List<String> expectedRound(int round, String sharePath) {
        return Arrays.asList("CallAppInfo()", "Vibrate(" + (40 + round) + ")", "CallMorePage()",
            "CallMarketBrowser()", "CallPrivacy()", "CallCross(7001)", "GetCrossID()",
            "CallAppShareWithImage(" + sharePath + ")", "getExternalPath()", "LoadADFront()", "ShowADFront()",
            "ShowVideoAD(1)", "LoadVideoAD(2)", "isLoadedVideo()", "CallNotice()", "GoogleLogin()",
            "ShowBannerAd()", "HideBannerAd()", "googleSave()", "googleLoad()", "isCapturePermission()",
            "setCapturePermission()", "StartFireBase()", "CreateAds(3)",
            // AppManager's wrappers: setRequestAD, setBannerAD, hideBannerAD
            "LoadADFront()", "ShowBannerAd()", "HideBannerAd()");
    }

    private static void valueKeys() {
        checkEquals(1, G.nativeGetIntValue(1000), "key 1000 on a new record (notifications on)");
        Probe.setOptNotify(0);
        checkEquals(0, G.nativeGetIntValue(1000), "key 1000 after the third switch is off");
        Probe.setOptNotify(1);
        checkEquals(0, G.nativeGetIntValue(1001), "key 1001 on the day the record was made");
        Probe.setClock(EPOCH + 86399);
        checkEquals(0, G.nativeGetIntValue(1001), "key 1001 a second before a whole day");
        Probe.setClock(EPOCH + 86400);
        checkEquals(1, G.nativeGetIntValue(1001), "key 1001 a day later");
        Probe.setClock(EPOCH + 40L * 86400 + 5);
        checkEquals(40, G.nativeGetIntValue(1001), "key 1001 forty days later");
        checkEquals(EPOCH + 40L * 86400 + 5, G.nativeGetInt64Value(1001), "int64 key 1001 is the time now");
        Probe.setClock(EPOCH);
        checkEquals(0, G.nativeGetIntValue(7), "unknown int key");
        checkEquals(0L, G.nativeGetInt64Value(1000), "int64 key 1000 is unknown");
        String unknown = G.nativeGetStringValue(5);
        check(unknown != null, "unknown string key gives a string, not null");
        checkEquals("", unknown, "unknown string key");
        String teaser = G.nativeGetStringValue(1000);
        check(teaser != null && teaser.startsWith("[") && teaser.indexOf("]\n") > 1
              && !teaser.endsWith("]\n"), "key 1000 is a teaser \"[category]\\nprompt\": " + teaser);
        check(teaser != null && Arrays.equals(Probe.stringValueBytes(1000), teaser.getBytes(StandardCharsets.UTF_8)),
              "the teaser reaches Java with its Korean text intact");
    }

    private static void appInfo() {
        String[] texts = {"com.rizar.pondrel", "고양이 초성 퀴즈", "ko-KR", "v1.0.0 𝄞", "", "a\u0000b ✓"};
        G.nativeCallAppInfo(texts[0], texts[1], texts[2], texts[3], texts[4], texts[5], 123456, -42);
        for (int i = 0; i < 6; ++i) {
            checkEquals(texts[i], Probe.appInfo(i), "app_info text " + i + " back in Java");
            check(Arrays.equals(texts[i].getBytes(StandardCharsets.UTF_8), Probe.appInfoBytes(i)),
                  "app_info text " + i + " is standard UTF-8 in the game");
        }
        checkEquals(123456, Probe.appInfoValue(1), "app_info_value1");
        checkEquals(-42, Probe.appInfoValue(2), "app_info_value2");
    }

    private static void values() {
        G.nativeOnSendIntValue(4242);
        G.nativeOnSendIntValue(-1);
        checkEquals("[4242, -1]", Arrays.toString(Probe.receivedValues()), "values reach mainlayer");
        Probe.beginFade();
        G.nativeOnSendIntValue(77);
        checkEquals("[4242, -1]", Arrays.toString(Probe.receivedValues()), "no value reaches a layer mid-fade");
        checkEquals("[77]", Arrays.toString(Probe.droppedValues()), "the value sent mid-fade is dropped");
        Probe.stepFrames(40);
        G.nativeOnSendIntValue(1000);
        checkEquals("[4242, -1, 1000]", Arrays.toString(Probe.receivedValues()), "the next screen gets values");
    }

    private static void saving(File dir) throws IOException {
        byte[] before = readSave(dir);
        check(before != null && before.length == 5444, "the new record was saved");
        G.nativeGoogleLoginSuccess();
        Probe.setOptNotify(0);  // in memory only
        G.nativeAchieveSyncComplete(3, 7);
        check(Arrays.equals(before, readSave(dir)), "nativeAchieveSyncComplete(3, 7) changes nothing");
        G.nativeAchieveSyncComplete(-1, 0);
        byte[] after = readSave(dir);
        check(after != null && after.length == 5444, "nativeAchieveSyncComplete(-1, 0) writes 5444 bytes");
        check(!Arrays.equals(before, after), "nativeAchieveSyncComplete(-1, 0) saves the record in memory");
        Files.delete(new File(dir, SAVE).toPath());
        G.nativeAchieveSyncComplete(-1, 0);
        check(Arrays.equals(after, readSave(dir)), "the save is written again after it was removed");
        Probe.setOptNotify(1);
    }

    private static void wrappers() {
        String share = "/sd/고양이 사진/𝄞 shot.jpg";
        String[] reply = {"pkg", "앱", "ko", "v9.9 퐁", "x", "y"};
        G.crossId = 31337;
        G.videoLoaded = true;
        G.capturePermission = true;
        G.externalPath = "/storage/고양이/𝄞/";
        G.appInfoReply = reply;
        G.calls.clear();
        final int rounds = 3;
        String[] answers = Probe.callEveryWrapper(rounds);
        List<String> expected = new ArrayList<>();
        for (int round = 0; round < rounds; ++round) expected.addAll(expectedRound(round, share));
        checkList(expected, G.calls, "the calls every wrapper makes");
        checkEquals(Arrays.asList("31337", "true", "true", "/storage/고양이/𝄞/"), Arrays.asList(answers),
                    "what the query wrappers return");
        checkEquals("v9.9 퐁", Probe.appInfo(3), "CallAppInfo answered through the native inside the call");
        checkEquals(7, Probe.appInfoValue(1), "app_info_value1 from the answer");

        G.crossId = -5;
        G.videoLoaded = false;
        G.capturePermission = false;
        G.externalPath = null;
        G.appInfoReply = null;
        answers = Probe.callEveryWrapper(1);
        checkEquals(Arrays.asList("-5", "false", "false", ""), Arrays.asList(answers),
                    "query wrappers with the other answers (a null string reads as \"\")");
    }

    private static void localReferences() {
        G.externalPath = "/storage/x/";
        G.crossed.clear();
        checkEquals(0, Probe.stringsHeldAfter(20), "strings that crossed the bridge are let go at once");
        check(G.crossed.size() == 40, "the strings crossed the bridge");
        G.externalPath = null;
    }

    private static void otherThread() {
        G.calls.clear();
        G.crossId = 808;
        checkEquals(808, Probe.callFromNewThread(), "a call from a thread the VM did not start");
        checkList(Arrays.asList("Vibrate(9)", "GetCrossID()"), G.calls, "calls from a newly attached thread");
        G.crossId = -1;
    }

    private static void misses() {
        G.calls.clear();
        String[] results = Probe.callMisses();
        checkEquals(Arrays.asList("0", "false", ""), Arrays.asList(results), "empty results of failed lookups");
        checkList(new ArrayList<String>(), G.calls, "a failed lookup calls nothing");
    }

    private static void platformExceptions() {
        G.calls.clear();
        G.throwFrom = "Vibrate";
        boolean thrown = false;
        try {
            Probe.callVibrateThenNotice();
        } catch (IllegalStateException e) {
            thrown = true;
        }
        G.throwFrom = "";
        check(thrown, "a platform exception reaches the Java caller, unhandled by the game");
        checkList(Arrays.asList("Vibrate(5)"), G.calls, "no call is made while the exception is pending");
    }

    public static void main(String[] args) throws IOException {
        System.load(new File(args[0]).getAbsolutePath());
        File dir = new File(args[1]);
        Probe.start(dir.getAbsolutePath() + "/", EPOCH);

        valueKeys();
        appInfo();
        values();
        saving(dir);
        wrappers();
        localReferences();
        otherThread();
        misses();
        platformExceptions();
        check(!Probe.ended(), "the main loop runs before nativeAppFinish");
        G.nativeAppFinish();
        check(Probe.ended(), "nativeAppFinish ends the main loop");

        if (!failures.isEmpty()) {
            for (String f : failures) System.out.println("FAIL: " + f);
            System.exit(1);
        }
        System.out.println("bridge conformance: ok");
    }
}
