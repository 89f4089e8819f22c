#pragma once
// Small static helpers shared by the whole game. Each group is defined in its own
// .cpp beside this header: ZuUtil.cpp holds the save-file and shuffle helpers
// (part of the core that the fuzz build links on its own).
#include <functional>
#include <string>

class ZuUtil {
public:
    // --- Files in the writable directory (ZuUtil.cpp) ---
    // Reads the whole file into a new malloc'ed buffer that the caller frees.
    // Null out-pointers: nothing happens. Otherwise they are first set to null/0;
    // *out_size is the number of bytes actually read.
    static void LoadFile(const char* name, void** out_data, int* out_size);
    // True only if all `size` bytes were written and the file replaced. The old
    // file stays intact until the new one is complete on disk.
    static bool SaveFile(const char* name, void* data, int size);
    // The save-file scramble, in place; applying it twice restores the bytes.
    static void SimpleEncrypt(char* data, int size);

    // --- Random permutation (ZuUtil.cpp) ---
    // Writes a permutation of src[0..n) into dst[0..n), reseeding the shared
    // generator with the current time plus `salt`. Leaves src in any order.
    static void mixArray(int* src, int* dst, int n, int salt);

    // --- Sound and vibration (ZuUtilSound.cpp) ---
    // Paths are `dir` + `name` in a 256-byte buffer; `on` is the caller's switch.
    // While any music plays, PlayBGM keeps it, whatever `name` is.
    static void PlayBGM(const char* dir, const char* name, bool on, bool loop);
    static void StopBGM();
    // The audio engine's effect id, or -1 when switched off.
    static int PlayEff(const char* dir, const char* name, bool on, bool loop);
    static void StopEffAll();
    static void Vibrate(int ms, bool on);

    // --- Screen capture (ZuUtilCapture.cpp; AppManager::makeCaptureScreen in AppManagerCapture.cpp) ---
    // Writes the screen to the platform's external directory + "screenshot.jpg"
    // after the current frame; the callback runs once, in a later frame. Without
    // an external directory nothing is written and the callback says false.
    static void captureScreen(std::function<void(bool, const std::string&)> callback);
};
