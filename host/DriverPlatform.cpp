/*
 * Lets a headless script change the platform side's answers, and lists answers and calls in dumps.
 * Recording starts before anything is registered, and the `platform` section empties the log, so a
 * dump shows the calls since the last one. The side must outlive the handlers.
 */
#include "host/DriverPlatform.h"

#include <nlohmann/json.hpp>

#include "host/PlatformSide.h"
#include "host/ScriptDriver.h"

void RegisterDriverPlatform(ScriptDriver& driver, PlatformSide& platform) {
    PlatformSide* side = &platform;
    side->recordCalls(true);

    // answer METHOD VALUE — the value is the rest of the line, so a path may hold blanks.
    driver.registerCommand("answer", [side](const std::string& rest) -> std::string {
        const size_t start = rest.find_first_not_of(" \t");
        const size_t end = start == std::string::npos ? start : rest.find_first_of(" \t", start);
        if (end == std::string::npos) return "usage: answer METHOD VALUE";
        const std::string method = rest.substr(start, end - start);
        std::string value = rest.substr(end + 1);
        // A path keeps its outer blanks; other values are trimmed, so "GetCrossID  7 " sets 7.
        if (method != "getExternalPath") {
            const size_t a = value.find_first_not_of(" \t");
            const size_t b = value.find_last_not_of(" \t");
            value = a == std::string::npos ? std::string() : value.substr(a, b - a + 1);
        }
        return side->setAnswer(method, value);
    });
    driver.registerDumpSection("answers", [side] { return side->answers(); });
    driver.registerDumpSection("platform", [side] { return nlohmann::json(side->takeCalls()); });
}
