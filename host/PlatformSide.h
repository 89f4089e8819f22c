#pragma once
// The platform class on the desktop. On the phone the game calls static methods
// of a Java class; here the same (class, method, signature) keys reach a table
// of C++ functions. Two sides fill that table: the desktop side
// (PlatformDesktop.h), which really does what the phone would, and the
// recording side of headless runs (PlatformRecording.h). This is what both share.
//
// Two rules hold for every side:
//  - only ShowVideoAD, ShowADFront, setCapturePermission, googleSave and
//    googleLoad ever answer through the value callback, each exactly once per
//    call, queued for phase (b) of a later frame on the engine's thread; a stray
//    value would have real, unwanted effects on several screens;
//  - CallAppInfo answers inside the call (it touches no scene), so the title
//    screen has its version text from the first frame.
#include <array>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/platform/PlatformResolver.h"

// What the synchronous queries answer now. Each side keeps its live answers
// here; the driver's `answer` command and the dump read and write them.
struct PlatformAnswers {
    bool isLoadedVideo = true;
    bool isCapturePermission = true;
    int GetCrossID = -1;
    std::string getExternalPath;  // always ends in '/'
};

class PlatformSide {
public:
    virtual ~PlatformSide();
    PlatformSide(const PlatformSide&) = delete;
    PlatformSide& operator=(const PlatformSide&) = delete;

    // Makes this side the one the game's call functions reach.
    void install();
    bool isInstalled() const;

    // Keeps every call that reached this side, as "Name(args)", until taken
    // (headless runs list them in each dump; the window keeps none).
    void recordCalls(bool on);
    std::vector<std::string> takeCalls();

    // The answers of isLoadedVideo, isCapturePermission, GetCrossID and
    // getExternalPath, as the dump lists them.
    nlohmann::json answers() const;
    // Sets one of them; returns "" or what is wrong with the request.
    std::string setAnswer(const std::string& method, const std::string& value);
    const PlatformAnswers& current() const { return answers_; }

protected:
    explicit PlatformSide(PlatformAnswers answers);
    // Registers a method of the platform class.
    void add(const char* name, const char* sig, TableResolver::Function fn);

    // Sends `value` through the value callback in phase (b) of the next frame.
    static void answerNextFrame(int value);

    PlatformAnswers answers_;

private:
    TableResolver table_;
    std::vector<std::string> calls_;
};

// The application information every desktop side gives: six texts (the fourth
// is the version text "v" + the project version) and two numbers.
struct DesktopAppInfo {
    std::array<std::string, 6> texts;
    int value1;
    int value2;
};
DesktopAppInfo MakeDesktopAppInfo();

// Parses a query answer as the driver and the options write it.
bool ParseAnswerBool(const std::string& text, bool& out);
bool ParseAnswerInt(const std::string& text, int& out);
