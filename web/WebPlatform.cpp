#include "web/WebPlatform.h"

#include <emscripten.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "game/core/GameRecord.h"
#include "game/platform/Natives.h"
#include "game/platform/PlatformResolver.h"
#include "host/CloudFolder.h"

namespace {

constexpr const char* kTag = "platform";

// clang-format off
// Calls Module.platform[name] with no argument (kind 0), `number` (1) or
// `text` (2). Returns its answer as text (malloc'd; "" for none), or null when
// the page has no such method.
EM_JS(char*, pondrel_js_platform_call, (const char* name, int kind, int number, const char* text), {
    var method = UTF8ToString(name);
    var side = Module.platform;
    if (!side || typeof side[method] !== "function") return 0;
    var answer;
    try {
        answer = kind === 0 ? side[method]() : side[method](kind === 1 ? number : UTF8ToString(text));
    } catch (e) {
        console.error("pondrel: platform method " + method + " failed:", e);
        answer = undefined;
    }
    var out = answer === undefined || answer === null ? "" : String(answer);
    var size = lengthBytesUTF8(out) + 1;
    var ptr = _malloc(size);
    stringToUTF8(out, ptr, size);
    return ptr;
});
// clang-format on

// Forwards one call; false when the page lacks the method (logged once per name).
bool forward(const PlatformMethod& m, int kind, int number, const std::string& text, std::string* answer) {
    char* out = pondrel_js_platform_call(m.name, kind, number, text.c_str());
    if (!out) {
        static std::set<std::string> told;
        if (told.insert(m.name).second)
            engine::logLine(engine::LogLevel::Info, kTag, "the page has no platform method %s", m.name);
        return false;
    }
    if (answer) *answer = out;
    std::free(out);
    return true;
}

std::string savePath() { return engine::FileUtils::get().getWritablePath() + SAVE_FILE_NAME; }

class WebResolver final : public PlatformResolver {
public:
    bool callVoid(const PlatformMethod& m) override {
        if (std::strcmp(m.name, "CallAppInfo") == 0) {
            int major = 0, minor = 0, patch = 0;
            std::sscanf(PONDREL_VERSION, "%d.%d.%d", &major, &minor, &patch);
            natives::callAppInfo({"com.rizar.pondrel", "Pondrel", "web", std::string("v") + PONDREL_VERSION, "Web", "ko"},
                                 major * 10000 + minor * 100 + patch, 0);
            return true;
        }
        // The cloud is a file: the page is told where the save is, or where to put the one picked.
        if (std::strcmp(m.name, "googleSave") == 0 || std::strcmp(m.name, "googleLoad") == 0)
            return forward(m, 2, 0, savePath(), nullptr);
        return forward(m, 0, 0, "", nullptr);
    }
    bool callVoidInt(const PlatformMethod& m, int a) override { return forward(m, 1, a, "", nullptr); }
    bool callVoidString(const PlatformMethod& m, const std::string& utf8) override {
        return forward(m, 2, 0, utf8, nullptr);
    }
    bool callInt(const PlatformMethod& m, int& out) override {
        std::string answer;
        if (!forward(m, 0, 0, "", &answer)) return false;
        out = std::atoi(answer.c_str());
        return true;
    }
    bool callBool(const PlatformMethod& m, bool& out) override {
        std::string answer;
        if (!forward(m, 0, 0, "", &answer)) return false;
        out = answer == "true" || answer == "1";
        return true;
    }
    bool callString(const PlatformMethod& m, std::string& utf8Out) override {
        return forward(m, 0, 0, "", &utf8Out);
    }
};

}  // namespace

extern "C" {
// "Load from a file": the page wrote the picked file at `path`; it replaces the
// save only if it passes the same checks as the desktop's cloud copy. Returns the
// cloud code the page then answers googleLoad with.
EMSCRIPTEN_KEEPALIVE int pondrel_load_save_file(const char* path) { return cloud::CopyCloudToSave(path, savePath()); }

// A requesting method's answer, for phase (b) of the next frame.
EMSCRIPTEN_KEEPALIVE void pondrel_send_int_value(int value) {
    engine::Director::get().queuePlatformResult([value] { natives::onSendIntValue(value); });
}
}

namespace web {

void InstallWebPlatform() {
    static WebResolver resolver;
    SetPlatformResolver(&resolver);
}

}  // namespace web
