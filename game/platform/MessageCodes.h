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
