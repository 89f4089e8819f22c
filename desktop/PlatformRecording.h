#pragma once
// The platform side of headless runs by default: every call is recorded and
// nothing is simulated. No value ever comes back by itself — a script sends
// them with `send V` — and the synchronous queries answer what the options and
// the driver's `answer METHOD VALUE` set.
#include <string>

#include "desktop/PlatformDesktop.h"

class ScriptDriver;
struct Options;

class PlatformRecording final : public PlatformSide {
public:
    struct Answers {
        bool isLoadedVideo = true;
        bool isCapturePermission = true;
        int GetCrossID = -1;
        std::string getExternalPath;  // always ends in '/'
    };

    explicit PlatformRecording(Answers answers);

    // From the options the desktop side reads too (--video-none, --capture-refused,
    // --cross-id, --cache-dir); the external path defaults to DATA_DIR/external/.
    static Answers answersFromOptions(const Options& options);
    const Answers& current() const { return answers_; }

    // Implements PlatformSide.
    nlohmann::json answers() const override;
    std::string setAnswer(const std::string& method, const std::string& value) override;

private:
    Answers answers_;
};

// The headless driver's platform part: installs the side --platform asks for,
// the `answer` command and the dump sections `answers` and `platform`.
void RegisterDriverPlatform(ScriptDriver& driver, const Options& options);
