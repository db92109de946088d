// The real program on the window platform, timed from outside through a forwarding platform.
// Usage: bench_window startup
//            milliseconds from main() to the first FlipFrame (the title picture drawn) and
//            to its return (presented and paced), with the time spent in SDL start-up,
//            image decoding, sound decoding and opening the display;
//        bench_window title|game [FRAMES]
//            flip intervals, CPU time per frame and peak memory over FRAMES presented frames
//            of the title screen, or of a game started with Enter on the title screen.

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "FrameStats.h"
#include "RendererName.h"
#include "app/MasterLoop.h"
#include "platform/Files.h"
#include "platform/ForwardingPlatform.h"
#include "platform/PlatformFactory.h"

namespace {

using Clock = std::chrono::steady_clock;

double Millis(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Calls `call`, adding the time it took to `total`.
template <class F>
auto Timed(Clock::duration& total, F&& call) {
    const auto begin = Clock::now();
    auto result = call();
    total += Clock::now() - begin;
    return result;
}

// Adds up the time spent in the calls that make up start-up, and stops at the first flip.
class StartUpTimer final : public zf::ForwardingPlatform {
  public:
    StartUpTimer(zf::Platform& real, Clock::time_point start)
        : ForwardingPlatform(real), start_(start) {}

    zf::Image LoadImage(const std::string& name, int flags) override {
        return Timed(images_, [&] { return real_.LoadImage(name, flags); });
    }
    zf::Image LoadAnimImage(const std::string& name, int cellWidth, int cellHeight, int firstCell,
                            int cellCount, int flags) override {
        return Timed(images_, [&] {
            return real_.LoadAnimImage(name, cellWidth, cellHeight, firstCell, cellCount, flags);
        });
    }
    zf::Sound LoadSound(const std::string& name, bool loop) override {
        return Timed(sounds_, [&] { return real_.LoadSound(name, loop); });
    }
    void OpenDisplay(int width, int height, int depth, int refreshHz) override {
        Timed(display_, [&] {
            real_.OpenDisplay(width, height, depth, refreshHz);
            return 0;
        });
    }
    void FlipFrame() override {
        const auto drawn = Clock::now();
        real_.FlipFrame();
        const auto presented = Clock::now();
        std::printf("first picture drawn %.1f ms, presented (with one frame of pacing) %.1f ms\n",
                    Millis(drawn - start_), Millis(presented - start_));
        std::printf("  of which: images %.1f ms, sounds %.1f ms, opening the display %.1f ms\n",
                    Millis(images_), Millis(sounds_), Millis(display_));
        throw zf::ProgramEnd{0};
    }

  private:
    Clock::time_point start_;
    Clock::duration images_{};
    Clock::duration sounds_{};
    Clock::duration display_{};
};

// Measures every presented frame after the warm-up; in "game" presses Enter once on the
// title screen so that its menu starts a game.
class FrameMeter final : public zf::ForwardingPlatform {
  public:
    FrameMeter(zf::Platform& real, long frames, bool startGame)
        : ForwardingPlatform(real), frames_(frames), game_(startGame), pressEnter_(startGame) {}

    void FlipFrame() override {
        real_.FlipFrame();
        ++flips_;
        if (flips_ == zf::bench::kWarmUpFrames) {
            stats_.Begin();
        } else if (flips_ > zf::bench::kWarmUpFrames) {
            stats_.Flipped();
        }
        if (flips_ == zf::bench::kWarmUpFrames + frames_) {
            stats_.Report(game_ ? "game" : "title", zf::bench::RendererName());
            // 0 where the display tells no 60 Hz refresh rate (Xvfb): the clock paces.
            std::printf("swap interval %d\n", SDL_GL_GetSwapInterval());
            throw zf::ProgramEnd{0};
        }
    }
    int KeyHit(zf::Key key) override {
        const int hits = real_.KeyHit(key);
        if (key == zf::Key::Enter && pressEnter_ && flips_ >= 5) {
            pressEnter_ = false;
            return hits + 1;
        }
        return hits;
    }

  private:
    long frames_;
    bool game_;
    bool pressEnter_;
    long flips_ = 0;
    zf::bench::FrameStats stats_;
};

}  // namespace

int main(int argc, char** argv) {
    const auto start = Clock::now();
    const std::string mode = argc > 1 ? argv[1] : "startup";
    const long frames = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 1200;
    try {
        const auto sdlStart = Clock::now();
        const std::unique_ptr<zf::Platform> window = zf::MakeWindowPlatform();
        const auto sdlReady = Clock::now();
        const auto world = std::make_unique<zf::World>();
        if (mode == "startup") {
            std::printf("SDL video, audio and joystick start-up %.1f ms\n",
                        Millis(sdlReady - sdlStart));
            StartUpTimer timer(*window, start);
            return zf::RunProgramGuarded(timer, {}, zf::HomeDir(), *world);
        }
        FrameMeter meter(*window, frames, mode == "game");
        return zf::RunProgramGuarded(meter, {}, zf::HomeDir(), *world);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_window: %s\n", error.what());
        return 1;
    }
}
