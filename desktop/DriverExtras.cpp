// Commands and dump sections that other desktop modules add to the headless
// driver: one line per module, each defined in that module's own file.
#include "desktop/DriverDrawing.h"
#include "desktop/Options.h"
#include "desktop/DriverPlatform.h"
#include "desktop/ScriptDriver.h"

void RegisterDriverExtras(ScriptDriver& driver, const Options& options) {
    RegisterDriverPlatform(driver, options);
    RegisterDriverDrawing(driver, options);
}
