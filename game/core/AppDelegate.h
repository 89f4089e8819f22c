#pragma once
// What the engine calls when the application starts, goes to the background and returns.

class AppDelegate {
public:
    AppDelegate();
    ~AppDelegate();

    bool applicationDidFinishLaunching();
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();

    // The desktop's development shortcut: start at a named screen after loading.
    // Returns false when the name is not a screen class.
    static bool setStartScene(const char* className);
};
