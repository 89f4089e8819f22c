// Commands and dump sections that other desktop modules add to the headless
// driver: one line per module, each defined in that module's own file.
#include "host/DriverDrawing.h"
#include "host/DriverPlatform.h"
#include "host/Options.h"
#include "host/ScriptDriver.h"

void RegisterDriverExtras(ScriptDriver& driver, const Options& options, PlatformSide& side) {
    RegisterDriverPlatform(driver, side);
    RegisterDriverDrawing(driver, options);
}
