// The window build: SDL's OpenGL renderer, or Direct3D for "/dx" on Windows (any renderer
// when the one asked for is missing), showing the persistent canvas drawn on the CPU,
// presented with vsync on a 60 Hz display and held to 60 frames per second by the monotonic clock;
// sound through SDL's audio device; keyboard and the first joystick from SDL events. In a
// browser the picture goes to the page's canvas without a renderer (PagePresenter).

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Files.h"
#include "platform/Messages.h"
#include "platform/PlatformFactory.h"
#include "platform/audio/AudioDevice.h"
#include "platform/input/Joystick.h"
#include "platform/services/PlatformServices.h"
#include "platform/video/FullScreen.h"
#include "platform/video/Pacer.h"
#ifdef __EMSCRIPTEN__
#include "platform/video/PagePresenter.h"
#else
#include "platform/video/WindowPresenter.h"
#endif
#include "platform/web/BrowserPage.h"
#include "platform/window/WindowPresence.h"

namespace zf {

namespace {

// Alt+Enter is the desktop's other full-screen key: it must not also choose in a menu.
bool FullScreenChord(const SDL_Keysym& keysym) {
    return (keysym.sym == SDLK_RETURN || keysym.sym == SDLK_KP_ENTER) &&
           (keysym.mod & KMOD_ALT) != 0;
}

#ifdef __EMSCRIPTEN__
using Presenter = PagePresenter;
#else
using Presenter = WindowPresenter;

// "/dx" draws with Direct3D where Windows has it (whichever version SDL offers). On Linux
// both switches draw with OpenGL, through SDL's ES 2 renderer where the driver offers it:
// with software GL its upload and draw of the picture take less time, the slowest frames
// a third of a millisecond less, and input is read that much closer to the blank.
std::vector<const char*> RenderDrivers([[maybe_unused]] WindowRenderer renderer) {
#ifdef _WIN32
    if (renderer == WindowRenderer::Direct3D) {
        return {"direct3d11", "direct3d"};
    }
    return {"opengl"};
#else
    return {"opengles2", "opengl"};
#endif
}
#endif

std::uint32_t ClockSeed() {
    return static_cast<std::uint32_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

class WindowPlatform final : public PlatformServices<Platform> {
  public:
    explicit WindowPlatform(WindowRenderer renderer)
        : PlatformServices(ClockSeed()), renderer_choice_(renderer) {
        PrepareBrowserPage(HomeDir());
        StartVideo();
        audio_.Open();
        joystick_.Init();
    }
    ~WindowPlatform() override {
        CloseDisplay();
        canvas_.Close();
        joystick_.Quit();
        audio_.Close();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        // The page's storage holds every file saved before the program ends.
        FinishSavedFiles();
    }

    void OpenDisplay(int width, int height, int depth, [[maybe_unused]] int refreshHz) override {
        CloseDisplay();
        width = std::max(1, width);
        height = std::max(1, height);
#ifdef __EMSCRIPTEN__
        page_full_screen_ = PageFullScreen{};
        // The page has one canvas at the size asked for; the browser shows it full screen.
        window_ = SDL_CreateWindow("Zentaflorix", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   width, height, 0);
        if (depth != 0) {
            AskPageFullScreen();
        }
#else
        // A window opens at the display's size and may then take any size, the picture fitted
        // into it as into a full screen of another shape.
        window_ = depth == 0 ? SDL_CreateWindow("Zentaflorix", SDL_WINDOWPOS_CENTERED,
                                                SDL_WINDOWPOS_CENTERED, width, height,
                                                SDL_WINDOW_RESIZABLE)
                             : OpenFullScreen(width, height, refreshHz);
#endif
        if (window_ == nullptr) {
            Fail();
        }
        ShowIcon();
        if (!AttachPresenter(width, height) || !canvas_.Reopen(width, height)) {
            Fail();
        }
        pacer_.Restart(PresentsWithVsync(renderer_));
        presence_ = WindowPresence{};
        audio_.SetGain(level_);
        stale_ = true;
    }

    // The canvas stays: a display opened again at its size goes on with its picture.
    void CloseDisplay() override {
#ifdef __EMSCRIPTEN__
        LeavePageFullScreen();
#endif
        presenter_.Detach();
        if (renderer_ != nullptr) {
            SDL_DestroyRenderer(renderer_);
            renderer_ = nullptr;
        }
        if (window_ != nullptr) {
            SDL_DestroyWindow(window_);
            window_ = nullptr;
        }
    }

    // A minimised window is not drawn into, nor is a picture already shown presented again
    // (a paused game): the pacing alone goes on. The events are pumped after the wait, so
    // the next frame reads the input of the moment it draws in.
    void FlipFrame() override {
        const bool drawn = canvas_.TakeDrawn();
        const bool overlayChanged = TakeOverlayChanged();
        if (!presence_.hidden && (drawn || overlayChanged || stale_)) {
            PutOnOverlay();
            if (const SDL_Surface* picture = canvas_.Picture()) {
                Present(*picture);
                CountPresentedFrame();
            }
            TakeOffOverlay();
            canvas_.TakeDrawn();  // the overlay's own drawing changes nothing of the picture
            stale_ = false;
        }
        pacer_.Wait();
        PumpEvents();
#ifdef __EMSCRIPTEN__
        FollowPageFullScreen();
#endif
    }

#ifdef __EMSCRIPTEN__
    bool FullScreenLeft() override {
        return std::exchange(page_full_screen_.left, false);
    }
#endif
    // The screenshots are saved files too; in a browser the player gets the PNG as a download.
    bool SavePNG(const Pixmap& pixmap, const std::string& fileName, int level) override {
        const bool saved = PlatformServices::SavePNG(pixmap, fileName, level);
        if (saved) {
            KeepSavedFiles();
            OfferDownload(fileName);
        }
        return saved;
    }
    bool SaveJPEG(const Pixmap& pixmap, const std::string& fileName, int quality) override {
        const bool saved = PlatformServices::SaveJPEG(pixmap, fileName, quality);
        if (saved) {
            KeepSavedFiles();
        }
        return saved;
    }
    void HideMouse() override {
        SDL_ShowCursor(SDL_DISABLE);
    }
    void SetWindowIcon(Image image) override {
        icon_ = image;
        ShowIcon();
    }

    // The first mode SDL lists is the largest; the desktop's own may be missing from the list.
    std::optional<DisplaySize> LargestDisplayMode() override {
        SDL_DisplayMode largest{};
        SDL_DisplayMode desktop{};
        const bool listed = SDL_GetDisplayMode(0, 0, &largest) == 0;
        const bool known = SDL_GetDesktopDisplayMode(0, &desktop) == 0;
        if (!listed && !known) {
            return std::nullopt;
        }
        return DisplaySize{std::max(largest.w, desktop.w), std::max(largest.h, desktop.h)};
    }

    void PlaySound(Sound sound) override {
        if (const StoredSound* stored = sounds_.Find(sound)) {
            audio_.Start(stored->samples, stored->loop, -1);
        }
    }
    void PlaySound(Sound sound, Channel channel) override {
        const StoredSound* stored = sounds_.Find(sound);
        if (stored != nullptr && channel.valid()) {
            audio_.Start(stored->samples, stored->loop, channel.id);
            sounds_.Hold(channel, sound);
        }
    }
    void StopChannel(Channel channel) override {
        if (channel.valid()) {
            audio_.Stop(channel.id);
            sounds_.Release(channel);
        }
    }
    void StopAllSounds() override {
        audio_.FadeAll();
        sounds_.ReleaseAll();
    }
    void SetSoundLevel(float level) override {
        level_ = level;
        audio_.SetGain(presence_.Away() ? 0.0f : level_);
    }

    // A game the page hands over counts as a file dropped on the window.
    std::string TakeDroppedFile() override {
        if (std::string page = TakePageReplay(); !page.empty()) {
            dropped_ = std::move(page);
        }
        return PlatformServices::TakeDroppedFile();
    }
    int WindowLeft() override {
        PumpEvents();
        return std::exchange(presence_.left, 0);
    }
    bool WindowHidden() override {
        PumpEvents();
        return presence_.hidden;
    }
    // Blocks on the event queue, no frames and no timer; the frame clock starts afresh
    // once the window is back, with no frames to catch up. The sound device is held still
    // once a wait has passed with nothing to do: by then the fade to the silence of a
    // window away has long ended, so nothing clicks.
    void WaitWhileHidden() override {
        bool held = false;
        while (presence_.hidden) {
            if (!WaitForEvent(kHiddenWaitMs) && !held) {
                audio_.Hold(true);
                held = true;
            }
            PumpEvents();
        }
        if (held) {
            audio_.Hold(false);
        }
        pacer_.Restart(PresentsWithVsync(renderer_));
    }

    // In a browser the touch controls press the keys bound now.
    void SetControls(const Controls& controls) override {
        PlatformServices::SetControls(controls);
        ShowPageControls(controls);
    }
    int JoyCount() override {
        return joystick_.Count();
    }
    float JoyX() override {
        PumpEvents();
        return joystick_.X();
    }
    float JoyY() override {
        PumpEvents();
        return joystick_.Y();
    }

  private:
    // SDL falls back to drivers that show nothing (offscreen, dummy) when there is no
    // display; the game would then run unseen for ever. They serve only when asked for.
    static void StartVideo() {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            RuntimeError(std::string("no display (") + SDL_GetError() + ")" + kNoDisplayHelp);
        }
        const std::string driver = SDL_GetCurrentVideoDriver();
        if ((driver == "offscreen" || driver == "dummy") && !DriverAskedFor(driver)) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            RuntimeError(std::string("no display") + kNoDisplayHelp);
        }
    }

    // SDL_VIDEODRIVER holds one driver name or several separated by commas.
    static bool DriverAskedFor(const std::string& driver) {
        const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
        const std::string list = std::string(",") + (asked != nullptr ? asked : "") + ",";
        return list.find("," + driver + ",") != std::string::npos;
    }

    // Long enough to leave the processor alone; short enough that SIGTERM, which SDL turns
    // into a quit event only when it next looks at its events, ends the game soon.
    static constexpr int kHiddenWaitMs = 250;

    static constexpr const char* kNoDisplayHelp =
        ": set DISPLAY, or start the game from a desktop session";

    // The display's mode of exactly that size when it has one, else the desktop's full
    // screen (the canvas then keeps its shape between black bars as it is presented). Says
    // which on the terminal.
    static SDL_Window* OpenFullScreen(int width, int height, int refreshHz) {
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        std::string why =
            "the display has no " + size + " mode at " + std::to_string(refreshHz) + " Hz";
        if (const std::optional<SDL_DisplayMode> exact =
                ExactMode(DisplayModes(), width, height, refreshHz)) {
            if (SDL_Window* window = OpenInMode(*exact)) {
                std::fprintf(stderr, "%s\n", ExactModeNote(*exact).c_str());
                return window;
            }
            why = "the display's " + size + " mode could not be set";
        }
        SDL_DisplayMode desktop{};
        if (SDL_GetDesktopDisplayMode(0, &desktop) != 0) {
            return nullptr;
        }
        SDL_Window* window =
            SDL_CreateWindow("Zentaflorix", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                             height, SDL_WINDOW_FULLSCREEN_DESKTOP);
        if (window != nullptr) {
            ReportProblem(DesktopNote(why, width, height, desktop));
        }
        return window;
    }

    // A full-screen window that switches the display to `mode`; null when the switch fails
    // (showing the window makes it, and says nothing when it fails).
    static SDL_Window* OpenInMode(const SDL_DisplayMode& mode) {
        SDL_Window* window =
            SDL_CreateWindow("Zentaflorix", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, mode.w,
                             mode.h, SDL_WINDOW_FULLSCREEN | SDL_WINDOW_HIDDEN);
        if (window == nullptr) {
            return nullptr;
        }
        SDL_SetWindowDisplayMode(window, &mode);
        SDL_ShowWindow(window);
        SDL_DisplayMode current{};
        if (SDL_GetCurrentDisplayMode(0, &current) != 0 || current.w != mode.w ||
            current.h != mode.h) {
            SDL_DestroyWindow(window);
            return nullptr;
        }
        return window;
    }

    // The full-screen modes of the first display, where the window opens.
    static std::vector<SDL_DisplayMode> DisplayModes() {
        std::vector<SDL_DisplayMode> modes;
        const int count = SDL_GetNumDisplayModes(0);
        for (int index = 0; index < count; ++index) {
            SDL_DisplayMode mode{};
            if (SDL_GetDisplayMode(0, index, &mode) == 0) {
                modes.push_back(mode);
            }
        }
        return modes;
    }

    // SDL's refresh rate of the mode the window's display runs in; 0 when unknown.
    static int RefreshOf(SDL_Window* window) {
        SDL_DisplayMode mode{};
        const int display = SDL_GetWindowDisplayIndex(window);
        return display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate
                                                                              : 0;
    }

    void ShowIcon() {
        const Pixmap* pixels = images_.Frame(icon_, 0);
        if (window_ == nullptr || pixels == nullptr) {
            return;
        }
        SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<std::uint8_t*>(pixels->rgba.data()), pixels->width, pixels->height, 32,
            pixels->width * 4, SDL_PIXELFORMAT_RGBA32);
        if (icon != nullptr) {
            SDL_SetWindowIcon(window_, icon);
            SDL_FreeSurface(icon);
        }
    }

#ifdef __EMSCRIPTEN__
    void Present(const SDL_Surface& picture) {
        presenter_.Present(picture);
    }
#else
    // With vsync the picture is drawn to the end before the present that waits for the
    // blank, so the pacer learns how long before a blank a frame must wake.
    void Present(const SDL_Surface& picture) {
        if (presenter_.Draw(picture, pacer_.Vsync())) {
            pacer_.Ready();
            presenter_.Show();
        }
    }
#endif

#ifdef __EMSCRIPTEN__
    // A plain 2D canvas, which is faster than WebGL without a graphics processor, and paced
    // by the browser's animation frames (FrameWaitBrowser.cpp).
    bool AttachPresenter(int width, int height) {
        presenter_.Attach(width, height);
        return true;
    }
#else
    bool AttachPresenter(int width, int height) {
        renderer_ = CreateRenderer(window_, PacesByVerticalBlank(RefreshOf(window_)));
        return renderer_ != nullptr && presenter_.Attach(renderer_, width, height);
    }

    // Vsync only where the display runs at 60 Hz: elsewhere waiting for the vertical blank
    // would set the game's speed to the display's.
    SDL_Renderer* CreateRenderer(SDL_Window* window, bool vsync) const {
        const Uint32 flags = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        for (const char* driver : RenderDrivers(renderer_choice_)) {
            SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver);
            if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags)) {
                return renderer;
            }
        }
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "");
        return SDL_CreateRenderer(window, -1, flags);
    }
#endif

    // What the renderer does, not what was asked: a driver may refuse vsync, and SDL's own
    // SDL_RENDER_VSYNC setting overrides the request either way. A page has no renderer.
    static bool PresentsWithVsync(SDL_Renderer* renderer) {
        SDL_RendererInfo info{};
        return renderer != nullptr && SDL_GetRendererInfo(renderer, &info) == 0 &&
               (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    }

    [[noreturn]] void Fail() {
        const std::string error = SDL_GetError();
        CloseDisplay();
        RuntimeError("cannot open a display: " + error);
    }

#ifdef __EMSCRIPTEN__
    // The browser's full screen comes after the display opens (with the player's next key or
    // click) and may end at any time on the browser's own Escape.
    struct PageFullScreen {
        bool shown = false;
        bool left = false;
    };
    void FollowPageFullScreen() {
        const bool shown = PageIsFullScreen();
        if (page_full_screen_.shown && !shown) {
            page_full_screen_.left = true;
        }
        page_full_screen_.shown = shown;
    }
#endif
    // Waits up to ms for an event and handles it; false when none came. In a browser (a
    // hidden tab) the page runs meanwhile, and what came waits for the next pump.
    bool WaitForEvent(int ms) {
#ifdef __EMSCRIPTEN__
        YieldToPage(ms);
        return false;
#else
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, ms) == 0) {
            return false;
        }
        Handle(event);
        return true;
#endif
    }

    // Events after which the window's content may be lost or newly seen.
    static bool ShowsAfresh(Uint8 windowEvent) {
        return windowEvent == SDL_WINDOWEVENT_EXPOSED || windowEvent == SDL_WINDOWEVENT_SHOWN ||
               windowEvent == SDL_WINDOWEVENT_RESTORED ||
               windowEvent == SDL_WINDOWEVENT_SIZE_CHANGED;
    }

    void PumpEvents() override {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            Handle(event);
        }
    }

    void Handle(const SDL_Event& event) {
        switch (event.type) {
            case SDL_QUIT:
                throw QuitRequest{};
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                    throw QuitRequest{};
                }
                // A window closed for a new display may still report losing the focus.
                if (window_ != nullptr && event.window.windowID == SDL_GetWindowID(window_)) {
                    presence_.Take(event.window);
                    audio_.SetGain(presence_.Away() ? 0.0f : level_);
                    stale_ = stale_ || ShowsAfresh(event.window.event);
                }
                break;
            case SDL_KEYDOWN:
                if (event.key.repeat == 0) {
                    if (FullScreenChord(event.key.keysym)) {
                        input_.Press(Key::F11);
                    } else {
                        input_.PressKeyCode(event.key.keysym.sym);
                    }
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_FINGERDOWN:
                input_.PressOther();
                break;
            case SDL_DROPFILE:
                dropped_ = event.drop.file;
                SDL_free(event.drop.file);
                break;
            case SDL_KEYUP:
                if (FullScreenChord(event.key.keysym)) {
                    input_.Release(Key::F11);
                }
                input_.ReleaseKeyCode(event.key.keysym.sym);
                break;
            case SDL_AUDIODEVICEREMOVED:
                if (event.adevice.iscapture == 0) {
                    audio_.OnDeviceRemoved(event.adevice.which);
                }
                break;
#ifndef __EMSCRIPTEN__
            case SDL_RENDER_DEVICE_RESET:
                presenter_.Rebuild();
                stale_ = true;
                break;
#endif
            default:
                joystick_.HandleEvent(event, input_);
                break;
        }
    }

    int SoundRate() const override {
        return audio_.Rate();
    }

    [[maybe_unused]] WindowRenderer renderer_choice_;  // a page has no renderer to choose
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    Presenter presenter_;
    AudioDevice audio_;
    Joystick joystick_;
    Pacer pacer_;
    Image icon_;
#ifdef __EMSCRIPTEN__
    PageFullScreen page_full_screen_;
#endif
    WindowPresence presence_;
    float level_ = 1.0f;
    bool stale_ = true;  // what the window shows must be presented again
};

}  // namespace

std::unique_ptr<Platform> MakeWindowPlatform(WindowRenderer renderer) {
    return std::make_unique<WindowPlatform>(renderer);
}

}  // namespace zf
