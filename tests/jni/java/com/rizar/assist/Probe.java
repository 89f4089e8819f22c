package com.rizar.assist;

// Test-only natives, built into the probe copy of the bridge library: they set
// the game up, call every wrapper from C++ and report what reached the game.
final class Probe {
    private Probe() {}

    // Fresh game state in `writableDir` at calendar time `epoch`, with a running
    // screen whose "mainlayer" records every value it is sent.
    static native void start(String writableDir, long epoch);
    // Calls every PPlatformAddon wrapper and AppManager's three advertisement
    // wrappers `rounds` times; returns the last round's answers of GetCrossID,
    // isLoadedVideo, isCapturePermission and getExternalPath, as text.
    static native String[] callEveryWrapper(int rounds);
    // The generic call functions on methods that are not there: their results as text.
    static native String[] callMisses();
    // Vibrate(5) then CallNotice(), with no check between: the probe of the
    // platform's own exceptions.
    static native void callVibrateThenNotice();
    // Calls getExternalPath and CallAppShareWithImage `n` times each, then asks G
    // (through the bridge) how many of the strings that crossed are still held.
    static native int stringsHeldAfter(int n);
    // Calls Vibrate(9) and GetCrossID() from a new native thread, which the
    // bridge must attach to the VM itself; returns the id it got.
    static native int callFromNewThread();
    static native String appInfo(int index);
    // The same text as the game holds it, byte for byte (UTF-8).
    static native byte[] appInfoBytes(int index);
    static native int appInfoValue(int which);
    // AppManager::getStringValue(key) as the game holds it (UTF-8 bytes).
    static native byte[] stringValueBytes(int key);
    static native int[] receivedValues();
    static native int[] droppedValues();
    // Starts a fade to another such screen and runs one frame into it.
    static native void beginFade();
    static native void stepFrames(int n);
    static native boolean ended();
    static native void setOptNotify(int value);
    static native void setClock(long epoch);
}
