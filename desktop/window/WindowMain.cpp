#include "desktop/window/WindowMain.h"

#include <SDL.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "desktop/DataDirLock.h"
#include "desktop/DesktopPaths.h"
#include "desktop/Options.h"
#include "desktop/headless/Runtime.h"
#include "desktop/platform/Overlays.h"
#include "desktop/platform/PlatformChoice.h"
#include "desktop/window/DesktopAudio.h"
#include "desktop/window/DesktopConveniences.h"
#include "desktop/window/DisplayLoss.h"
#include "desktop/window/StateFile.h"
#include "desktop/window/WindowManagerCheck.h"
#include "desktop/window/WindowPlacement.h"
#include "engine/audio/Audio.h"
#include "engine/audio/GatedAudio.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/files/FileSystem.h"
#include "engine/files/FileUtils.h"
#include "engine/files/WriteBehind.h"
#include "engine/ime/Keyboard.h"
#include "engine/input/sdl/SdlPointer.h"
#include "engine/render/PictureCodec.h"
#include "engine/render/Renderer.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "game/core/AppDelegate.h"
#include "game/platform/SoundTable.h"
#include "host/FrameStats.h"
#include "host/PointerInput.h"

namespace {

constexpr const char* kTag = "window";
constexpr auto kFrame = std::chrono::microseconds(16667);
// Shown over the first screen when the data directory takes no file.
constexpr const char* kNothingSavedNotice = "데이터 폴더에 쓸 수 없어 게임이 저장되지 않습니다";

using engine::ime::Keyboard;

// The window's state between events.
struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<engine::render::sdl::SdlRenderer> renderer;
    bool fullscreen = false;
    bool stopped = false;  // minimised: the game is in the background
    bool quit = false;
    engine::input::sdl::SdlPointer pointer;  // the mouse, the fingers and the wheel
    bool swallowEscapeRelease = false;
    bool pauseOnFocusLoss = false;
    WindowPlacement placement;  // the windowed frame, saved at the end
    int drawnW = 0, drawnH = 0;  // the output's size at the last frame drawn
    std::string picturesDir;     // where F12 puts its pictures
    DesktopConveniences conveniences;
};

// The largest 540 x 960 multiple that fits the display, at most 1:1.
void defaultWindowSize(int& w, int& h) {
    w = static_cast<int>(engine::kDesignWidth);
    h = static_cast<int>(engine::kDesignHeight);
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return;
    const double scale = std::min({1.0, usable.w * 0.95 / w, usable.h * 0.92 / h});
    w = static_cast<int>(std::lround(w * scale));
    h = static_cast<int>(std::lround(h * scale));
}

// The windowed frame's place and size, kept while the window is neither
// fullscreen nor maximised, so fullscreen and the next start can go back to it.
void noteWindowedPlacement(Window& win) {
    if (win.fullscreen || (SDL_GetWindowFlags(win.window) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED))) return;
    SDL_GetWindowPosition(win.window, &win.placement.x, &win.placement.y);
    SDL_GetWindowSize(win.window, &win.placement.width, &win.placement.height);
}

// The cat of the title on the window's frame and in the task bar: the icon
// installed beside the package, else the one the build painted.
void setWindowIcon(SDL_Window* window) {
    const std::string installed = DefaultPackageDir() + "../icons/hicolor/64x64/apps/pondrel.png";
    for (const std::string& path : {installed, std::string(PONDREL_DESKTOP_ICON)}) {
        std::ifstream in(path, std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (bytes.empty()) continue;
        if (SDL_Surface* icon = engine::DecodePictureBytes(bytes.data(), bytes.size())) {
            SDL_SetWindowIcon(window, icon);
            SDL_FreeSurface(icon);
            return;
        }
    }
    engine::logLine(engine::LogLevel::Info, kTag, "no window icon at %s", installed.c_str());
}

// Does the saved window still show on one of the screens there are now?
bool onSomeDisplay(const WindowPlacement& p) {
    const SDL_Rect frame{p.x, p.y, p.width, p.height};
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds, both;
        // At least a good corner of it, so the title bar can be caught.
        if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_IntersectRect(&bounds, &frame, &both) && both.w >= 100 &&
            both.h >= 100)
            return true;
    }
    return false;
}

void setFullscreen(Window& win, bool on) {
    if (on) noteWindowedPlacement(win);
    win.fullscreen = on;
    if (!WindowManagerDoesFullscreen(win.window)) {
        // Nobody to ask: cover the window's display with the window, and back
        // (there is no window manager's frame to take off).
        SDL_Rect bounds{0, 0, win.placement.width, win.placement.height};
        const int display = SDL_GetWindowDisplayIndex(win.window);
        if (on && SDL_GetDisplayBounds(display < 0 ? 0 : display, &bounds) != 0) return;
        // Size first: the move's configure event, handled later, then already carries the new size.
        SDL_SetWindowSize(win.window, bounds.w, bounds.h);
        SDL_SetWindowPosition(win.window, on ? bounds.x : win.placement.x, on ? bounds.y : win.placement.y);
        win.renderer->invalidate();
        return;
    }
    SDL_SetWindowFullscreen(win.window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!on) {
        // Some window managers give the window back at the screen's size; say the windowed frame again.
        SDL_SetWindowSize(win.window, win.placement.width, win.placement.height);
        SDL_SetWindowPosition(win.window, win.placement.x, win.placement.y);
    }
    // The renderer letterboxes from the output's size at each frame; the next one is drawn whatever it shows.
    win.renderer->invalidate();
}

void queue(std::function<void()> fn) { engine::Director::get().queueInput(std::move(fn)); }

// A key of the two-set layout from the key's position, whatever the system layout.
char twoSetLetter(SDL_Scancode code, bool shift) {
    if (code < SDL_SCANCODE_A || code > SDL_SCANCODE_Z) return 0;
    const char c = static_cast<char>('a' + (code - SDL_SCANCODE_A));
    // Caps Lock is ignored; only Shift doubles.
    return shift ? static_cast<char>(c - 'a' + 'A') : c;
}

// Other keys that type a character (digits, space, punctuation), unshifted.
char plainCharacter(SDL_Keycode key) {
    if (key == SDLK_SPACE) return ' ';
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<char>(key);
    if (key > SDLK_SPACE && key < 0x7F && !(key >= SDLK_a && key <= SDLK_z)) return static_cast<char>(key);
    return 0;
}

void setBackground(Window& win, AppDelegate& delegate, bool background) {
    if (win.stopped == background) return;
    win.stopped = background;
    win.renderer->invalidate();
    if (background) {
        Keyboard::get().focusLost();
        Keyboard::get().finishPendingEnd();
        delegate.applicationDidEnterBackground();
    } else {
        delegate.applicationWillEnterForeground();
    }
}

void handleKeyDown(Window& win, const SDL_KeyboardEvent& e) {
    const SDL_Keycode key = e.keysym.sym;
    if (key == SDLK_F12 && !e.repeat) {
        // A picture of the window as it is shown, into the Pictures folder, said on screen.
        std::string error;
        if (!engine::files::fileSystem().createDirectories(win.picturesDir, error)) {
            engine::logLine(engine::LogLevel::Warn, kTag, "%s", error.c_str());
            return;
        }
        const std::string path = NewPicturePath(win.picturesDir, ".png");
        engine::render::sdl::SdlRenderer* r = win.renderer.get();
        r->invalidate();
        r->beforeNextPresent([r, path] {
            // Written aside and renamed, so nobody ever sees half a picture under its name.
            const std::string part = path + ".part";
            std::error_code ec;
            if (r->saveOutputPNG(part) && (std::filesystem::rename(part, path, ec), !ec)) {
                engine::logLine(engine::LogLevel::Info, kTag, "window picture: %s", path.c_str());
                ShowNoticeOverlay(PictureSavedNotice(path));
            } else {
                std::filesystem::remove(part, ec);
                engine::logLine(engine::LogLevel::Warn, kTag, "cannot write %s: %s", path.c_str(), SDL_GetError());
            }
        });
        return;
    }
    if (key == SDLK_F11 && !e.repeat) {
        setFullscreen(win, !win.fullscreen);
        return;
    }
    Keyboard& keyboard = Keyboard::get();
    if (keyboard.isEditing()) {
        switch (key) {
            case SDLK_ESCAPE:
                if (!e.repeat) {
                    win.swallowEscapeRelease = true;
                    queue([] { Keyboard::get().escape(); });
                }
                return;
            case SDLK_RETURN:
            case SDLK_KP_ENTER: queue([] { Keyboard::get().returnKey(); }); return;
            case SDLK_BACKSPACE:
                // The system input method handles its own composition's backspace.
                if (keyboard.mode() == Keyboard::Mode::TwoSet || SDL_IsTextInputActive() == SDL_FALSE)
                    queue([] { Keyboard::get().backspace(); });
                return;
            default: break;
        }
        if (keyboard.mode() != Keyboard::Mode::TwoSet) return;
        const bool shift = (e.keysym.mod & KMOD_SHIFT) != 0;
        char c = twoSetLetter(e.keysym.scancode, shift);
        if (!c) c = plainCharacter(key);
        if (c && !(e.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI))) queue([c] { Keyboard::get().key(c); });
        return;
    }
    if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
        win.conveniences.keyWhileWaiting('\n');
        return;
    }
    if (key == SDLK_BACKSPACE) {
        win.conveniences.keyWhileWaiting('\b');
        return;
    }
    if (key == SDLK_ESCAPE && !e.repeat) {
        queue([] { engine::Director::get().events().keyPressed(engine::KeyCode::Back); });
        return;
    }
    if (keyboard.mode() == Keyboard::Mode::TwoSet && !(e.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)))
        if (const char c = twoSetLetter(e.keysym.scancode, (e.keysym.mod & KMOD_SHIFT) != 0))
            win.conveniences.letterWithoutEditing(c);
}

void handleKeyUp(Window& win, const SDL_KeyboardEvent& e) {
    if (e.keysym.sym != SDLK_ESCAPE) return;
    // The Escape that ended an editing belongs to the keyboard, not to the screen.
    if (win.swallowEscapeRelease) {
        win.swallowEscapeRelease = false;
        return;
    }
    queue([] { engine::Director::get().events().keyReleased(engine::KeyCode::Back); });
}

void handleEvent(Window& win, AppDelegate& delegate, const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: win.quit = true; break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED: setBackground(win, delegate, true); break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED: setBackground(win, delegate, false); break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    queue([] { Keyboard::get().focusLost(); });
                    if (win.pauseOnFocusLoss) setBackground(win, delegate, true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    if (win.pauseOnFocusLoss) setBackground(win, delegate, false);
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    noteWindowedPlacement(win);
                    win.renderer->invalidate();
                    break;
                case SDL_WINDOWEVENT_MOVED: noteWindowedPlacement(win); break;
                case SDL_WINDOWEVENT_EXPOSED:
                    // The window's pixels are gone: draw again, even if nothing changed.
                    win.renderer->invalidate();
                    if (win.stopped) win.renderer->renderFrame(true);
                    break;
                case SDL_WINDOWEVENT_CLOSE: win.quit = true; break;
                default: break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            QueuePointer(win.pointer.translate(e, engine::input::sdl::ViewOf(win.window, win.sdl, *win.renderer),
                                               !win.stopped));
            break;
        case SDL_KEYDOWN: handleKeyDown(win, e.key); break;
        case SDL_KEYUP: handleKeyUp(win, e.key); break;
        case SDL_TEXTINPUT: {
            const std::string text = e.text.text;
            queue([text] { Keyboard::get().text(text); });
            break;
        }
        case SDL_TEXTEDITING: {
            const std::string text = e.edit.text;
            queue([text] { Keyboard::get().composition(text); });
            break;
        }
        default: break;
    }
}

// OpenGL drivers that rasterise on the CPU themselves; SDL's own software
// renderer is cheaper than going through them.
bool isSoftwareOpenGL(const std::string& name) {
    for (const char* marker : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR", "swrast", "Basic Render"})
        if (name.find(marker) != std::string::npos) return true;
    return false;
}

// What OpenGL here draws with, known before any of it is loaded: without a GPU's
// device node Mesa can only rasterise on the CPU, so there is nothing to ask;
// with one, a short-lived child process opens a renderer and names its driver,
// so the driver (a software one is ~50 MiB of libLLVM) is never mapped here.
enum class OpenGlKind { Unknown, Hardware, Software };

OpenGlKind probeOpenGL(std::string& driver) {
    std::error_code ec;
    if (!std::filesystem::exists("/dev/dri", ec) && !std::filesystem::exists("/dev/nvidia0", ec)) {
        driver = "software (no GPU device)";
        return OpenGlKind::Software;
    }
    int fds[2];
    if (::pipe(fds) != 0) return OpenGlKind::Unknown;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return OpenGlKind::Unknown;
    }
    if (child == 0) {
        ::close(fds[0]);
        std::string name = "-";
        if (SDL_Init(SDL_INIT_VIDEO) == 0) {
            if (SDL_Window* w = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN)) {
                if (SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED)) {
                    SDL_RendererInfo info;
                    SDL_GetRendererInfo(r, &info);
                    name = info.name;
                    using GetString = const unsigned char* (*)(unsigned int);
                    constexpr unsigned int kGlRenderer = 0x1F01;
                    if (std::string(info.name).rfind("opengl", 0) == 0)
                        if (auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")))
                            if (const unsigned char* g = getString(kGlRenderer)) name = reinterpret_cast<const char*>(g);
                }
            }
        }
        const ssize_t written = ::write(fds[1], name.data(), name.size());
        (void)written;
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string answer;
    char buffer[256];
    pollfd p{fds[0], POLLIN, 0};
    // A driver that hangs must not hang the game: after two seconds, ask in-process.
    while (::poll(&p, 1, 2000) > 0) {
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n <= 0) break;
        answer.append(buffer, static_cast<size_t>(n));
    }
    ::close(fds[0]);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    if (answer.empty()) return OpenGlKind::Unknown;
    driver = answer;
    if (answer == "-") return OpenGlKind::Software;
    return isSoftwareOpenGL(answer) ? OpenGlKind::Software : OpenGlKind::Hardware;
}

// The accelerated renderer where the machine has one, SDL's software renderer
// where there is none or where OpenGL is itself software. Printed once.
SDL_Renderer* createRenderer(SDL_Window* window, OpenGlKind kind, const std::string& driver) {
    std::string why;
    if (kind == OpenGlKind::Software) {
        why = "OpenGL is " + driver;
    } else {
        if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)) {
            SDL_RendererInfo info;
            SDL_GetRendererInfo(r, &info);
            std::string gl;
            if (std::string(info.name).rfind("opengl", 0) == 0) {
                // The renderer's context is current now.
                using GetString = const unsigned char* (*)(unsigned int);
                constexpr unsigned int kGlRenderer = 0x1F01;
                if (auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")))
                    if (const unsigned char* s = getString(kGlRenderer)) gl = reinterpret_cast<const char*>(s);
            }
            if (!isSoftwareOpenGL(gl)) {
                engine::logLine(engine::LogLevel::Info, kTag, "renderer: %s%s%s", info.name, gl.empty() ? "" : " on ",
                                gl.c_str());
                return r;
            }
            SDL_DestroyRenderer(r);
            why = "OpenGL is " + gl;
        } else {
            why = std::string("no accelerated renderer: ") + SDL_GetError();
        }
    }
    // Left to itself SDL would show a software renderer's pixels through an OpenGL
    // texture of the window (llvmpipe again, and its memory); X11 takes them as they are.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (r) engine::logLine(engine::LogLevel::Info, kTag, "renderer: software (%s)", why.c_str());
    return r;
}

// --- runWindow's phases ------------------------------------------------------------

// Hints, what OpenGL draws with, then the video and event subsystems. False, with the reason printed, when there is no display.
bool initSdl(OpenGlKind& glKind, std::string& glDriver, bool systemIme) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // Asked before SDL starts, so the child begins with nothing of ours open.
    glKind = probeOpenGL(glDriver);
    // SDL opens X's input method with the video, and X's local input method reads
    // the locale's whole compose table first (about half of SDL's start-up). Typed
    // from scancodes, the game composes Hangul itself and never turns SDL's text
    // input on, so the table is not read then; the system's input method keeps it.
    const bool skipCompose = !systemIme && !std::getenv("XCOMPOSEFILE");
    if (skipCompose) ::setenv("XCOMPOSEFILE", "/dev/null", 1);
    const int sdl = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    // Not handed on to the browser or anything else the game starts.
    if (skipCompose) ::unsetenv("XCOMPOSEFILE");
    if (sdl != 0) {
        std::fprintf(stderr, "pondrel: cannot open a window: %s (try --headless)\n", SDL_GetError());
        return false;
    }
    // With no display SDL falls back to drivers that show nothing; the game would
    // then play on where nobody can see it. Only when asked for by name are they meant.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
        !(asked && std::strcmp(asked, driver) == 0)) {
        std::fprintf(stderr, "pondrel: cannot open a window: no display (try --headless)\n");
        SDL_Quit();
        return false;
    }
    // Sound comes later, off this thread (LateSoundDevice).
    return true;
}

// The window where it was when the game last ended (if that still shows on a
// screen), its SDL renderer and the engine's renderer over it. False, with SDL
// closed again, when the window or its renderer cannot be made.
bool openWindow(Window& win, const std::optional<WindowPlacement>& saved, OpenGlKind glKind,
                const std::string& glDriver) {
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED, w = 0, h = 0;
    defaultWindowSize(w, h);
    if (saved && onSomeDisplay(*saved)) {
        x = saved->x;
        y = saved->y;
        w = saved->width;
        h = saved->height;
    }
    win.window = SDL_CreateWindow("폰드 렐루뷔다", x, y, w, h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!win.window) {
        std::fprintf(stderr, "pondrel: cannot open a window: %s\n", SDL_GetError());
        SDL_Quit();
        return false;
    }
    win.sdl = createRenderer(win.window, glKind, glDriver);
    if (!win.sdl) {
        std::fprintf(stderr, "pondrel: cannot draw in the window: %s\n", SDL_GetError());
        SDL_DestroyWindow(win.window);
        SDL_Quit();
        return false;
    }
    SDL_SetWindowMinimumSize(win.window, kMinWindowWidth, kMinWindowHeight);
    setWindowIcon(win.window);
    EndCleanlyWhenTheDisplayGoes();
    if (x != SDL_WINDOWPOS_CENTERED) {
        // A window manager puts a new window's frame where its contents were asked
        // for; now that the frame's borders are known, place the contents again.
        SDL_PumpEvents();
        SDL_SetWindowPosition(win.window, x, y);
    }
    win.renderer = std::make_unique<engine::render::sdl::SdlRenderer>(win.sdl);
    // The portrait design keeps its shape in any window, fullscreen or not.
    win.renderer->setLetterbox(true);
    engine::render::setActive(win.renderer.get());
    if (win.renderer->isSoftware()) win.renderer->setDirectWindow(win.window);
    noteWindowedPlacement(win);
    return true;
}

// The sound gate the game plays into until the device opens after the first frame.
engine::audio::GatedAudio* installSoundGate() {
    auto gate = std::make_unique<engine::audio::GatedAudio>(nullptr, engine::audio::GatedAudio::everyThere);
    engine::audio::GatedAudio* sound = gate.get();
    engine::audio::install(std::move(gate));
    return sound;
}

// The keyboard: two-set typing from scancodes unless the system's input method is asked for.
void setUpTyping(const Options& options) {
    Keyboard& keyboard = Keyboard::get();
    keyboard.setMode(options.flag("ime") ? Keyboard::Mode::System : Keyboard::Mode::TwoSet);
    SDL_StopTextInput();
    keyboard.onEditingChanged = [&keyboard](bool editing) {
        if (keyboard.mode() != Keyboard::Mode::System) return;
        if (editing)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    };
}

// Start-up, then frames at 60 a second at most until the game ends or the window
// closes; the engine is torn down after.
void runFrames(Window& win, const Options& options, DataDirAccess access, bool fullscreenPending,
               engine::audio::GatedAudio& sound, std::unique_ptr<AppDelegate> delegate) {
    engine::Director& director = engine::Director::get();
    // A frame that would show nothing new is not drawn (a still screen costs almost nothing).
    director.setDrawHandler([&win](bool) {
        // A new output size (a resize, fullscreen) shows a new letterbox even when the scene is still.
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(win.sdl, &ow, &oh);
        if (ow != win.drawnW || oh != win.drawnH) win.renderer->invalidate();
        win.drawnW = ow;
        win.drawnH = oh;
        win.renderer->renderFrameIfChanged(true);
    });
    // Effects are decoded on first use, and one at a time in frames with time to
    // spare, never all at start (that was a tenth of the time to the first frame).
    int nextEffect = 1;
    auto preloadOneEffect = [&nextEffect] {
        if (nextEffect >= SOUND_COUNT) return;
        engine::audio::get().preloadEffect(
            engine::FileUtils::get().fullPathForFilename(std::string(SOUND_DIR) + GetSoundName(nextEffect++)));
    };
    // SDL's audio subsystem is started here, on SDL's own thread; only the
    // device (the sound server, the mixer) opens on the sound device's thread.
    bool soundStarted = false;
    LateSoundDevice soundDevice([&soundStarted] { return OpenMixerOrNull(soundStarted); });
    if (access == DataDirAccess::ReadOnly) ShowNoticeOverlay(kNothingSavedNotice);
    std::unique_ptr<StateFile> stateFile;
    if (options.flag("state-file")) stateFile = std::make_unique<StateFile>(options.setting("state-file"));
    auto next = std::chrono::steady_clock::now();
    while (!win.quit && !director.hasEnded()) {
        SDL_Event e;
        if (win.stopped) {
            // In the background: no frames, but the window still answers.
            if (SDL_WaitEvent(&e)) handleEvent(win, *delegate, e);
            next = std::chrono::steady_clock::now();
            continue;
        }
        while (SDL_PollEvent(&e)) handleEvent(win, *delegate, e);
        if (win.quit || win.stopped) continue;
        // Return, Escape and focus loss end an editing after this frame's keys.
        queue([] { Keyboard::get().finishPendingEnd(); });
        FrameStats::get().frameBegin();
        director.mainLoopFrame();
        FrameStats::get().frameEnd();
        // The first frame is on the screen: now the sound device.
        if (!soundDevice.started()) {
            soundStarted = StartSoundSubsystem();
            soundDevice.start();
        }
        soundDevice.deliver(sound);
        win.conveniences.afterFrame();
        if (stateFile) stateFile->update();
        if (fullscreenPending) {
            fullscreenPending = false;
            setFullscreen(win, true);
        }
        // Never faster than 60 frames a second, vsync or not.
        next += kFrame;
        auto now = std::chrono::steady_clock::now();
        if (next - now > kFrame / 2 && sound.isUnlocked()) {
            preloadOneEffect();
            now = std::chrono::steady_clock::now();
        }
        if (next > now)
            std::this_thread::sleep_for(next - now);
        else if (now - next > kFrame * 4)
            next = now;
    }
    Keyboard::get().onEditingChanged = nullptr;
    // A device still opening is waited for (and closed) before the engine and SDL go.
    soundDevice.finish();
    TearDownEngine();
}

// Keeps the windowed frame (and whether it was fullscreen) for next time; closes SDL.
void closeWindow(Window& win, const std::string& configDir) {
    noteWindowedPlacement(win);
    WindowPlacement kept = win.placement;
    kept.fullscreen = win.fullscreen;
    SaveWindowPlacement(configDir, kept);
    engine::render::setActive(nullptr);
    win.renderer.reset();
    SDL_DestroyRenderer(win.sdl);
    SDL_DestroyWindow(win.window);
    SDL_Quit();
}

}  // namespace

int runWindow(const Options& options) {
    if (options.flag("stats")) FrameStats::get().enable();
    SetUpFiles(options);
    std::unique_ptr<DataDirLock> lock;
    const DataDirAccess access = TakeDataDirectory(lock);
    if (access == DataDirAccess::Refused) return 2;
    // Saves are written behind the frames: a slow disk's flushes never hold one.
    // Declared after the lock, so every save is on the disk before the lock goes.
    engine::files::InstalledWriteBehind saves;
    engine::FrameClock::get().setMode(engine::FrameClock::Mode::Monotonic);
    engine::FrameClock::get().reset();
    engine::CalendarClock::get().useRealTime();
    engine::audio::GatedAudio* sound = installSoundGate();
    // The desktop platform side (it shows its advertisements as the overlays of Overlays.h).
    InstallPlatformSide(options, false);
    if (!options.scene.empty() && !AppDelegate::setStartScene(options.scene.c_str())) {
        std::fprintf(stderr, "pondrel: unknown screen class '%s'\n", options.scene.c_str());
        return 2;
    }
    // The game starts before the window: its first screen's pictures decode on
    // the worker while SDL reaches the display and opens the window (nothing of
    // the game needs the window before it draws).
    auto delegate = std::make_unique<AppDelegate>();
    delegate->applicationDidFinishLaunching();
    auto abandon = [&delegate] {
        TearDownEngine();
        delegate.reset();
        return 1;
    };
    OpenGlKind glKind = OpenGlKind::Unknown;
    std::string glDriver;
    if (!initSdl(glKind, glDriver, options.flag("ime"))) return abandon();

    Window win;
    win.pauseOnFocusLoss = options.flag("pause-on-focus-loss");
    win.picturesDir = WithTrailingSlash(options.setting("pictures-dir", DefaultPicturesDir()));
    const std::string configDir = DefaultConfigDir();
    const std::optional<WindowPlacement> saved = LoadWindowPlacement(configDir);
    if (!openWindow(win, saved, glKind, glDriver)) return abandon();
    // Fullscreen once the window has been shown and drawn: asked for at once, X11
    // without a window manager would keep the window at its size while SDL draws
    // for the whole screen.
    const bool fullscreenPending = options.flag("fullscreen") || (saved && saved->fullscreen);
    setUpTyping(options);

    runFrames(win, options, access, fullscreenPending, *sound, std::move(delegate));
    closeWindow(win, configDir);
    FrameStats::get().print(stderr);
    return 0;
}
