/*
 * Chooses the platform side for a run and owns the installed one in a function-local static, from
 * which CurrentPlatformSide hands out a plain pointer, null before the first install.
 */
#include "desktop/platform/PlatformChoice.h"

#include "desktop/Options.h"
#include "desktop/platform/PlatformDesktop.h"
#include "desktop/platform/PlatformRecording.h"

namespace {
std::unique_ptr<PlatformSide>& installedSide() {
    static std::unique_ptr<PlatformSide> side;
    return side;
}
}  // namespace

std::unique_ptr<PlatformSide> MakePlatformSide(const Options& options, bool headless) {
    // A window gets the desktop side whatever the platform option says.
    if (headless && options.platform != "simulated")
        return std::make_unique<PlatformRecording>(PlatformRecording::answersFromOptions(options));
    return std::make_unique<PlatformDesktop>(DesktopPlatformSettings::fromOptions(options, headless));
}

PlatformSide& InstallPlatformSide(const Options& options, bool headless) {
    // The earlier side is destroyed before the next is built, so two never exist together.
    installedSide().reset();
    installedSide() = MakePlatformSide(options, headless);
    installedSide()->install();
    return *installedSide();
}

PlatformSide* CurrentPlatformSide() { return installedSide().get(); }
