/*
 * Holds what the platform sides share: a table of functions the game's calls reach, the live
 * answers, and a call log. A derived side fills the table through add(), and install() makes it
 * the current resolver until another replaces it or the side is destroyed. The table writes the
 * log through a pointer to calls_, which takeCalls empties.
 */
#include "host/PlatformSide.h"

#include <climits>
#include <cstdio>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/director/Director.h"
#include "game/platform/Natives.h"
#include "game/platform/PPlatformAddon.h"
#include "host/Parsing.h"

#ifndef PONDREL_VERSION
#error "PONDREL_VERSION must be set by the build"
#endif

PlatformSide::PlatformSide(PlatformAnswers answers) : answers_(std::move(answers)) {
    // An empty path stays empty: captures into it fail instead of writing to "/".
    if (!answers_.getExternalPath.empty()) answers_.getExternalPath = WithTrailingSlash(answers_.getExternalPath);
}

PlatformSide::~PlatformSide() {
    // Checked first, so that destroying an old side does not disconnect a newer one installed
    // since.
    if (isInstalled()) SetPlatformResolver(nullptr);
}

void PlatformSide::install() { SetPlatformResolver(&table_); }

bool PlatformSide::isInstalled() const { return GetPlatformResolver() == &table_; }

// Switching off only detaches the log; calls already kept stay until taken.
void PlatformSide::recordCalls(bool on) { table_.setCallLog(on ? &calls_ : nullptr); }

std::vector<std::string> PlatformSide::takeCalls() {
    std::vector<std::string> out;
    // Swapping empties calls_ in place, so the table's pointer to it remains valid.
    out.swap(calls_);
    return out;
}

void PlatformSide::add(const char* name, const char* sig, TableResolver::Function fn) {
    table_.add(PPlatformAddon::kPlatformClass, name, sig, std::move(fn));
}

void PlatformSide::answerNextFrame(int value) {
    engine::Director::get().queuePlatformResult([value] { natives::onSendIntValue(value); });
}

nlohmann::json PlatformSide::answers() const {
    return {{"isLoadedVideo", answers_.isLoadedVideo},
            {"isCapturePermission", answers_.isCapturePermission},
            {"GetCrossID", answers_.GetCrossID},
            {"getExternalPath", answers_.getExternalPath}};
}

// Returns "" on success. The parsers write only when they succeed, so a refused value leaves the
// former answer standing.
std::string PlatformSide::setAnswer(const std::string& method, const std::string& value) {
    if (method == "isLoadedVideo")
        return ParseAnswerBool(value, answers_.isLoadedVideo) ? "" : "isLoadedVideo answers true or false";
    if (method == "isCapturePermission")
        return ParseAnswerBool(value, answers_.isCapturePermission) ? "" : "isCapturePermission answers true or false";
    if (method == "GetCrossID")
        return ParseAnswerInt(value, answers_.GetCrossID) ? "" : "GetCrossID answers an integer";
    if (method == "getExternalPath") {
        if (value.empty()) return "getExternalPath answers a directory";
        // Same form as in the constructor, so the path ends in one slash however it was set.
        answers_.getExternalPath = WithTrailingSlash(value);
        return {};
    }
    return "no synchronous query '" + method + "' (isLoadedVideo, isCapturePermission, GetCrossID, getExternalPath)";
}

DesktopAppInfo MakeDesktopAppInfo() {
    int major = 0, minor = 0, patch = 0;
    std::sscanf(PONDREL_VERSION, "%d.%d.%d", &major, &minor, &patch);
    DesktopAppInfo info;
    info.texts = {"com.rizar.pondrel", "Pondrel", "desktop", std::string("v") + PONDREL_VERSION, "Linux", "ko"};
    // 1.2.3 gives 10203. Minor and patch have to stay below 100 for the numbers to sort like the
    // versions.
    info.value1 = major * 10000 + minor * 100 + patch;  // the version as one number
    info.value2 = 0;
    return info;
}

// Case matters: "True" is refused and `out` stays as it was.
bool ParseAnswerBool(const std::string& text, bool& out) {
    if (text == "true" || text == "1") {
        out = true;
        return true;
    }
    if (text == "false" || text == "0") {
        out = false;
        return true;
    }
    return false;
}

bool ParseAnswerInt(const std::string& text, int& out) {
    int64_t v = 0;
    // The bounds are those of int, so the cast below loses nothing.
    if (!ParseDecimal(text, INT_MIN, INT_MAX, v)) return false;
    out = static_cast<int>(v);
    return true;
}
