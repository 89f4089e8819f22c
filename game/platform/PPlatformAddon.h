#pragma once
// Calls into the platform side by class, method and signature.

class PPlatformAddon {
public:
    // Asks the platform side for the application information; it answers through
    // the app-info native, not by return value.
    static void CallAppInfo();
};
