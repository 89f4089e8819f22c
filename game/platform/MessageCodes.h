#pragma once
// The values the platform side sends back through the value callback, one name for
// each, shared by the screens that wait for them and the desktop side that sends them.

// ShowVideoAD(1)
inline constexpr int kVideoWatched = 0;
inline constexpr int kVideoCancelled = 1;
inline constexpr int kVideoNotLoaded = 10;
inline constexpr int kVideoNoNetwork = 100;
// setCapturePermission(); any other value is a refusal.
inline constexpr int kCaptureGranted = 1000;
// googleSave() and googleLoad()
inline constexpr int kCloudSaved = 100;
inline constexpr int kCloudSaveFailed = -101;
inline constexpr int kCloudLoaded = 200;
inline constexpr int kCloudLoadFailed = -201;
inline constexpr int kCloudNothingSaved = -202;
inline constexpr int kCloudNotRun = -100;
// ShowADFront(): any value means the advertisement is over.
inline constexpr int kAdClosed = 0;
// setCapturePermission(): a refusal as the platform side sends one.
inline constexpr int kCaptureRefused = 0;

// What a screen waits for after a call that answers through the value callback.
enum class PlatformWait { None, Advertisement, Video, CapturePermission, CloudSave, CloudLoad };

// How long each wait lasts when no answer comes, and the answer it then ends with:
// the platform side's own failure answer, so a screen never stays trapped.
struct PlatformWaitRow {
    PlatformWait wait;
    const char* name;
    float timeout;  // seconds
    int failure;
};
inline constexpr PlatformWaitRow kPlatformWaits[] = {
    {PlatformWait::Advertisement, "advertisement", 30.0f, kAdClosed},
    {PlatformWait::Video, "video", 120.0f, kVideoCancelled},
    {PlatformWait::CapturePermission, "capture permission", 30.0f, kCaptureRefused},
    {PlatformWait::CloudSave, "cloud save", 30.0f, kCloudSaveFailed},
    {PlatformWait::CloudLoad, "cloud load", 30.0f, kCloudLoadFailed},
};
constexpr const PlatformWaitRow* platformWaitRow(PlatformWait wait) {
    for (const PlatformWaitRow& row : kPlatformWaits)
        if (row.wait == wait) return &row;
    return nullptr;
}
