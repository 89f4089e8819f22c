#pragma once
// The platform side of headless runs by default: every call is recorded and
// nothing is simulated. No value ever comes back by itself — a script sends
// them with `send V` — and the synchronous queries answer what the options and
// the driver's `answer METHOD VALUE` set.
#include "host/PlatformSide.h"

struct Options;

class PlatformRecording final : public PlatformSide {
public:
    using Answers = PlatformAnswers;

    explicit PlatformRecording(Answers answers);

    // From the options the desktop side reads too (--video-none, --capture-refused,
    // --cross-id, --cache-dir); the external path defaults to DATA_DIR/external/.
    static Answers answersFromOptions(const Options& options);
};
