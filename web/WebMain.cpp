// The browser host: the game in a canvas, one frame per animation frame of the
// page, nothing ever waiting on the browser's thread. Start-up waits (through
// events) for the save in IndexedDB and the package's first files, then runs
// exactly as the window does.
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/null/NullAudio.h"
#include "engine/audio/sdl_mixer/MixerAudio.h"
#include "engine/base/Clock.h"
#include "engine/base/Geometry.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/ime/Keyboard.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/sdl/SdlPointer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "game/core/AppDelegate.h"
#include "game/platform/SoundTable.h"
#include "host/PointerInput.h"
#include "web/WebAudio.h"
#include "web/WebFiles.h"
#include "web/WebPlatform.h"

namespace {

constexpr const char* kTag = "web";
// Decoding ahead gets what is left of a 60 Hz frame after the game's own work.
constexpr double kDecodeBudgetSeconds = 0.006;

using engine::ime::Keyboard;

struct Host {
    SDL_Window* window = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<engine::render::sdl::SdlRenderer> renderer;
    std::unique_ptr<AppDelegate> delegate;
    web::WebAudio* audio = nullptr;
    bool started = false;
    bool hidden = false;
    bool firstFrameShown = false;
    bool ended = false;
    engine::input::sdl::SdlPointer pointer;  // the mouse, the fingers and the wheel
    bool swallowEscapeRelease = false;
    int outputW = 0;
    int outputH = 0;
};

Host& host() {
    static Host h;
    return h;
}

// clang-format off
// The accelerated renderer is WebGL; where WebGL itself draws on the CPU
// (SwiftShader, llvmpipe) SDL's software renderer is cheaper. Asked on a canvas
// of its own, because a canvas that once had a WebGL context can never draw 2D.
EM_JS(char*, pondrel_js_webgl_name, (), {
    var canvas = document.createElement("canvas");
    var gl = canvas.getContext("webgl");
    if (!gl) return 0;
    var info = gl.getExtension("WEBGL_debug_renderer_info");
    var name = String(info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : gl.getParameter(gl.RENDERER));
    var lose = gl.getExtension("WEBGL_lose_context");
    if (lose) lose.loseContext();
    var size = lengthBytesUTF8(name) + 1;
    var ptr = _malloc(size);
    stringToUTF8(name, ptr, size);
    return ptr;
});

// The page's address may name the renderer (?renderer=webgl or ?renderer=software):
// 1 WebGL whatever it draws on, 2 software, 0 the host's own choice. Lets a machine
// without a GPU try the accelerated path, and a player with a faulty GPU avoid it.
EM_JS(int, pondrel_js_renderer_asked, (), {
    var asked = new URLSearchParams(location.search).get("renderer");
    return asked === "webgl" ? 1 : asked === "software" ? 2 : 0;
});

EM_JS(void, pondrel_js_first_frame, (), {
    Module.pondrelFirstFrameMs = performance.now();
    if (Module.onFirstFrame) Module.onFirstFrame();
});

EM_JS(void, pondrel_js_quit, (), {
    if (Module.onGameEnded) Module.onGameEnded();
});
// clang-format on

bool isSoftwareGL(const std::string& name) {
    for (const char* marker : {"SwiftShader", "llvmpipe", "softpipe", "Software", "swrast", "Basic Render"})
        if (name.find(marker) != std::string::npos) return true;
    return false;
}

// What WebGL draws on, "" without WebGL.
std::string webglName() {
    std::string gl;
    if (char* name = pondrel_js_webgl_name()) {
        gl = name;
        std::free(name);
    }
    return gl;
}

// The canvas and its renderer. SDL's window is the canvas's backing store, in
// device pixels (fitCanvas keeps it so); the page's CSS alone sizes the canvas.
bool createCanvas(Host& h) {
    const std::string gl = webglName();
    const int asked = pondrel_js_renderer_asked();
    const bool accelerated = !gl.empty() && asked != 2 && (asked == 1 || !isSoftwareGL(gl));
    const int w = static_cast<int>(engine::kDesignWidth), hh = static_cast<int>(engine::kDesignHeight);
    if (accelerated) {
        h.window = SDL_CreateWindow("폰드 렐루뷔다", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, w, hh,
                                    SDL_WINDOW_RESIZABLE);
        if (h.window) h.sdl = SDL_CreateRenderer(h.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (h.sdl) {
            SDL_RendererInfo info;
            SDL_GetRendererInfo(h.sdl, &info);
            engine::logLine(engine::LogLevel::Info, kTag, "renderer: %s on %s%s", info.name, gl.c_str(),
                            asked == 1 ? ", as the page asked" : "");
            return true;
        }
        if (h.window) SDL_DestroyWindow(h.window);
        h.window = nullptr;
    }
    const std::string why = gl.empty()      ? std::string("no WebGL")
                            : asked == 2    ? "as the page asked; WebGL is " + gl
                            : accelerated ? "WebGL failed"
                                          : "WebGL is " + gl;
    // The software renderer's pixels go to a 2D canvas as they are, never through WebGL.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    h.window = SDL_CreateWindow("폰드 렐루뷔다", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, w, hh,
                                SDL_WINDOW_RESIZABLE);
    if (h.window) h.sdl = SDL_CreateRenderer(h.window, -1, SDL_RENDERER_SOFTWARE);
    if (h.sdl) engine::logLine(engine::LogLevel::Info, kTag, "renderer: software (%s)", why.c_str());
    return h.sdl != nullptr;
}

// A pixel of the canvas for every device pixel of its CSS box, whatever the
// page, a rotation or a zoom made of it. SDL's own resize handling would keep a
// pixel per CSS pixel (its software renderer knows no pixel ratio), so the
// window is set to the device-pixel size here, between frames.
void fitCanvas(Host& h) {
    double cssW = 0, cssH = 0;
    if (emscripten_get_element_css_size("#canvas", &cssW, &cssH) != EMSCRIPTEN_RESULT_SUCCESS || cssW <= 0 || cssH <= 0)
        return;
    const double ratio = emscripten_get_device_pixel_ratio();
    const int w = static_cast<int>(cssW * ratio + 0.5), hh = static_cast<int>(cssH * ratio + 0.5);
    int ww = 0, wh = 0;
    SDL_GetWindowSize(h.window, &ww, &wh);
    if (ww != w || wh != hh) SDL_SetWindowSize(h.window, w, hh);
}

// The portrait design is letterboxed in whatever the canvas is (the renderer
// works the rectangle out each frame); a new size draws the whole frame again.
void updateViewport(Host& h) {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(h.sdl, &ow, &oh);
    if (ow == h.outputW && oh == h.outputH) return;
    h.outputW = ow;
    h.outputH = oh;
    h.renderer->invalidate();
}

void queue(std::function<void()> fn) { engine::Director::get().queueInput(std::move(fn)); }

// The first touch or key of the page: sound may start now.
void gesture(Host& h) {
    if (h.audio && !h.audio->isUnlocked()) h.audio->unlock();
}

// The two-set layout by key position, whatever the system layout: SDL reads the
// scancode from the event's `code` (the physical key), so a desktop input method
// that reports key code 229 for every key types the same letters. Caps Lock is
// ignored, only Shift doubles.
char typedCharacter(const SDL_Keysym& key) {
    if (key.scancode >= SDL_SCANCODE_A && key.scancode <= SDL_SCANCODE_Z) {
        const char c = static_cast<char>('a' + (key.scancode - SDL_SCANCODE_A));
        return (key.mod & KMOD_SHIFT) ? static_cast<char>(c - 'a' + 'A') : c;
    }
    const SDL_Keycode k = key.sym;
    if (k == SDLK_SPACE) return ' ';
    if (k > SDLK_SPACE && k < 0x7F && !(k >= SDLK_a && k <= SDLK_z)) return static_cast<char>(k);
    return 0;
}

void backPressed() {
    queue([] { engine::Director::get().events().keyPressed(engine::KeyCode::Back); });
    queue([] { engine::Director::get().events().keyReleased(engine::KeyCode::Back); });
}

void handleKeyDown(Host& h, const SDL_KeyboardEvent& e) {
    gesture(h);
    const SDL_Keycode key = e.keysym.sym;
    Keyboard& keyboard = Keyboard::get();
    if (keyboard.isEditing()) {
        switch (key) {
            case SDLK_ESCAPE:
                if (!e.repeat) {
                    h.swallowEscapeRelease = true;
                    queue([] { Keyboard::get().escape(); });
                }
                return;
            case SDLK_RETURN:
            case SDLK_KP_ENTER: queue([] { Keyboard::get().returnKey(); }); return;
            case SDLK_BACKSPACE: queue([] { Keyboard::get().backspace(); }); return;
            default: break;
        }
        const char c = typedCharacter(e.keysym);
        if (c && !(e.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI))) queue([c] { Keyboard::get().key(c); });
        return;
    }
    if (key == SDLK_ESCAPE && !e.repeat)
        queue([] { engine::Director::get().events().keyPressed(engine::KeyCode::Back); });
}

void handleKeyUp(Host& h, const SDL_KeyboardEvent& e) {
    if (e.keysym.sym != SDLK_ESCAPE) return;
    // The Escape that ended an editing belongs to the keyboard, not to the screen.
    if (h.swallowEscapeRelease) {
        h.swallowEscapeRelease = false;
        return;
    }
    queue([] { engine::Director::get().events().keyReleased(engine::KeyCode::Back); });
}

void handleEvent(Host& h, const SDL_Event& e) {
    switch (e.type) {
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
                h.renderer->invalidate();
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) queue([] { Keyboard::get().focusLost(); });
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const engine::PointerAction action =
                h.pointer.translate(e, engine::input::sdl::ViewOf(h.window, h.sdl, *h.renderer), !h.hidden);
            // The first touch of the page: sound may start now.
            if (action.kind == engine::PointerAction::Kind::Began) gesture(h);
            QueuePointer(action);
            break;
        }
        case SDL_KEYDOWN: handleKeyDown(h, e.key); break;
        case SDL_KEYUP: handleKeyUp(h, e.key); break;
        default: break;
    }
}

void frame() {
    Host& h = host();
    if (!h.started || h.ended) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) handleEvent(h, e);
    if (h.hidden) return;
    engine::Director& director = engine::Director::get();
    fitCanvas(h);
    updateViewport(h);
    // Return, Escape and focus loss end an editing after this frame's keys.
    queue([] { Keyboard::get().finishPendingEnd(); });
    director.mainLoopFrame();
    if (director.hasEnded()) {
        // Quitting: the page shows its goodbye; the save was written by the game already.
        h.ended = true;
        emscripten_cancel_main_loop();
        web::FlushSave();
        pondrel_js_quit();
        return;
    }
    // Pictures wanted ahead are decoded in what is left of this frame's time.
    const double until = emscripten_get_now() + kDecodeBudgetSeconds * 1000.0;
    engine::TextureCache::get().worker().decodeWhile([until] { return emscripten_get_now() < until; });
    if (!h.firstFrameShown) {
        h.firstFrameShown = true;
        pondrel_js_first_frame();
        // Only now the rest of the package: the first frame's bytes come first.
        EM_ASM({ Module.pondrelFetchRest(); });
    }
}

// Keeps the emscripten helpers SDL's audio needs (library_pondrel.js).
extern "C" void pondrel_keep_audio_helpers();

std::unique_ptr<engine::audio::Audio> openMixerOrSilence() {
    pondrel_keep_audio_helpers();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0)
        if (auto mixer = engine::audio::sdl_mixer::MixerAudio::open(32)) return mixer;
    engine::logLine(engine::LogLevel::Warn, "audio", "no sound device (%s): the game is silent", SDL_GetError());
    return std::make_unique<engine::audio::null::NullAudio>();
}

// The save and the first files are in: start exactly as the window does.
void start() {
    Host& h = host();
    auto audio = std::make_unique<web::WebAudio>(openMixerOrSilence, web::HasArrived);
    h.audio = audio.get();
    engine::audio::install(std::move(audio));
    web::OnEveryArrival([](const std::string& path) {
        if (host().audio) host().audio->fileArrived(path);
    });
    for (int i = 1; i < SOUND_COUNT; ++i)
        engine::audio::get().preloadEffect(
            engine::FileUtils::get().fullPathForFilename(std::string(SOUND_DIR) + GetSoundName(i)));

    // Typing is the game's own on-screen keyboard and the two-set keys; no system
    // keyboard pops up over it.
    Keyboard::get().setMode(Keyboard::Mode::TwoSet);
    SDL_StopTextInput();
    web::InstallWebPlatform();

    engine::Director& director = engine::Director::get();
    director.setDrawHandler([](bool) { host().renderer->renderFrameIfChanged(true); });
    h.delegate = std::make_unique<AppDelegate>();
    h.delegate->applicationDidFinishLaunching();
    h.started = true;
}

}  // namespace

extern "C" {
// The browser's back button or an Android back gesture (the page keeps a history entry for it).
EMSCRIPTEN_KEEPALIVE void pondrel_back() {
    if (host().started && !host().ended) backPressed();
}

// The page was hidden (1) or shown again (0). Hidden: the game goes to the
// background and what is still to be persisted is; nothing new is saved.
EMSCRIPTEN_KEEPALIVE void pondrel_pause(int hidden) {
    Host& h = host();
    if (!h.started || h.ended || h.hidden == (hidden != 0)) {
        if (hidden) web::FlushSave();
        return;
    }
    h.hidden = hidden != 0;
    h.renderer->invalidate();
    if (h.hidden) {
        Keyboard::get().focusLost();
        Keyboard::get().finishPendingEnd();
        h.delegate->applicationDidEnterBackground();
        web::FlushSave();
    } else {
        h.delegate->applicationWillEnterForeground();
    }
}
}

int main() {
    engine::FileUtils& files = engine::FileUtils::get();
    files.setPackageRoot(web::kPackageRoot);
    files.setWritablePath(web::kDataDir);
    web::InstallFileHooks();
    engine::FrameClock::get().setMode(engine::FrameClock::Mode::Monotonic);
    engine::FrameClock::get().reset();
    engine::CalendarClock::get().useRealTime();

    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        engine::logLine(engine::LogLevel::Error, kTag, "cannot start SDL: %s", SDL_GetError());
        return 1;
    }
    Host& h = host();
    if (!createCanvas(h)) {
        engine::logLine(engine::LogLevel::Error, kTag, "cannot draw in the canvas: %s", SDL_GetError());
        return 1;
    }
    h.renderer = std::make_unique<engine::render::sdl::SdlRenderer>(h.sdl);
    h.renderer->setLetterbox(true);
    engine::render::setActive(h.renderer.get());
    fitCanvas(h);
    updateViewport(h);

    // Frames run from the start (so the page's resize and input reach SDL), the game once its files are in.
    emscripten_set_main_loop(frame, 0, 0);
    web::LoadFiles(start);
    return 0;
}
