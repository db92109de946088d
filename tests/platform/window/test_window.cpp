#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "Fixtures.h"
#include "platform/video/Pacer.h"
#include "support/Xvfb.h"

namespace zf::test {
namespace {

TEST(Window, NoXServerIsAClearFatalError) {
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("DISPLAY", ":zf-none", 1);
    try {
        MakeWindowPlatform();
        ADD_FAILURE() << "a window platform without an X server";
    } catch (const FatalError& error) {
        EXPECT_NE(std::string(error.what()).find("no display"), std::string::npos) << error.what();
    }
}

TEST(Window, OpensDrawsGrabsAndReopens) {
    Xvfb server;
    if (!DrawOn(server)) {
        GTEST_SKIP() << "Xvfb could not be started";
    }
    const auto sprite = MakePng({"#.", ".."});
    auto p = MakeWindowPlatform();
    p->RegisterFile("sprite", sprite);
    const Image image = p->LoadImage("sprite", kImageMasked);

    for (int depth : {0, 16}) {
        SCOPED_TRACE(depth == 0 ? "window" : "full screen");
        p->CloseDisplay();
        p->OpenDisplay(640, 480, depth, 60);
        p->SetLogicalCanvas(320, 240);
        p->SetBlendAlpha();
        p->HideMouse();
        p->DrawImage(image, 100, 50, 0);
        p->FlipFrame();
        p->FlipFrame();  // the picture stays across flips
        const Pixmap quarter = p->GrabCanvas(0, 0, 320, 240);
        EXPECT_EQ(PixelAt(quarter, 200, 100), (Rgb{255, 255, 255}));
        EXPECT_EQ(PixelAt(quarter, 201, 101), (Rgb{255, 255, 255}));
        EXPECT_EQ(PixelAt(quarter, 202, 100), (Rgb{0, 0, 0}));
    }
    p->OpenDisplay(320, 240, 0, 60);
    p->SetLineWidth(2);
    p->DrawLine(10, 226, 310, 226);
    const Pixmap ground = p->GrabCanvas(0, 225, 320, 4);
    EXPECT_EQ(PixelAt(ground, 100, 0), (Rgb{0, 0, 0}));
    EXPECT_EQ(PixelAt(ground, 100, 1), (Rgb{255, 255, 255}));
    EXPECT_EQ(PixelAt(ground, 100, 2), (Rgb{255, 255, 255}));
    EXPECT_EQ(PixelAt(ground, 100, 3), (Rgb{0, 0, 0}));

    // Keys and the close button arrive as SDL events.
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_KP_ENTER;
    SDL_PushEvent(&key);
    EXPECT_EQ(p->KeyHit(Key::Enter), 1);
    EXPECT_TRUE(p->KeyDown(Key::Enter));
    key.type = SDL_KEYUP;
    SDL_PushEvent(&key);
    EXPECT_FALSE(p->KeyDown(Key::Enter));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_THROW(p->FlipFrame(), QuitRequest) << "closing the window asks the program to end";
}

// 1200 flips of a window: never faster than 60 per second on average, and none before its
// place in the 60 Hz schedule that the first second of frames sets. The bounds are loose for
// a shared machine; the timing itself is measured in the benchmarks.
void ExpectSixtyFramesPerSecond(Platform& p, bool vsync) {
    p.OpenDisplay(640, 480, 0, 60);
    p.SetLogicalCanvas(320, 240);
    SDL_RendererInfo info{};
    ASSERT_EQ(SDL_GetRendererInfo(SDL_GetRenderer(SDL_GL_GetCurrentWindow()), &info), 0);
    EXPECT_EQ((info.flags & SDL_RENDERER_PRESENTVSYNC) != 0, vsync);
    constexpr int kFrames = 1200;
    std::vector<std::int64_t> shown;
    for (int frame = 0; frame <= kFrames; ++frame) {
        p.ClearScreen();
        p.DrawText("PACING", static_cast<float>(frame % 200), 100);
        p.FlipFrame();
        shown.push_back(MonotonicNanos());
    }
    const double mean = static_cast<double>(shown.back() - shown.front()) / kFrames / 1e6;
    EXPECT_GE(mean, 16.6);
    std::int64_t start = shown.front();
    for (int frame = 0; frame < 60; ++frame) {
        start = std::min(start, shown[frame] - frame * kFrameNanos);
    }
    int ahead = 0;
    for (int frame = 1; frame <= kFrames; ++frame) {
        // With vsync a frame wakes its reserve before the blank, which moves with the work.
        ahead += shown[frame] - frame * kFrameNanos < start - kFrameNanos / 2 - 1'000'000;
    }
    // A loaded machine only makes frames late, never early.
    EXPECT_EQ(ahead, 0) << "frames before their place in the schedule";
    if (!vsync) {
        // The clock makes up short stalls: even a loaded machine stays near 60 per second,
        // well short of a frame slept twice. Xvfb's blank lapses on a loaded machine and
        // vsync never makes up a late frame, so there the mean is the load's.
        EXPECT_LE(mean, 30.0);
    }
}

// Xvfb tells no refresh rate, so the clock alone paces.
TEST(Window, ClockHoldsSixtyFramesPerSecond) {
    Xvfb server;
    if (!DrawOn(server)) {
        GTEST_SKIP() << "Xvfb could not be started";
    }
    unsetenv("SDL_RENDER_VSYNC");
    auto p = MakeWindowPlatform();
    ExpectSixtyFramesPerSecond(*p, false);
}

// SDL's own setting forces vsync: presents then wait for Xvfb's timer-driven blank, which
// lapses on a loaded machine and then lets presents through at once; the clock holds those.
TEST(Window, VsyncHoldsSixtyFramesPerSecond) {
    Xvfb server;
    if (!DrawOn(server)) {
        GTEST_SKIP() << "Xvfb could not be started";
    }
    setenv("SDL_RENDER_VSYNC", "1", 1);
    auto p = MakeWindowPlatform();
    ExpectSixtyFramesPerSecond(*p, true);
    unsetenv("SDL_RENDER_VSYNC");
}

}  // namespace
}  // namespace zf::test
