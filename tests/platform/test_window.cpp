#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "Fixtures.h"
#include "shell/Assets.h"

extern char** environ;

namespace zf::test {
namespace {

// A private X server for the window tests. Xvfb picks a free display number itself and
// reports it once it accepts clients, so parallel runs never meet.
class Xvfb {
  public:
    Xvfb() {
        int report[2];
        if (pipe(report) != 0) {
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, report[1], 3);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        std::string args[] = {"Xvfb", "-displayfd",   "3",         "-screen",
                              "0",    "1280x1024x24", "-nolisten", "tcp"};
        char* argv[] = {args[0].data(), args[1].data(), args[2].data(),
                        args[3].data(), args[4].data(), args[5].data(),
                        args[6].data(), args[7].data(), nullptr};
        pid_t pid = 0;
        const bool spawned = posix_spawnp(&pid, "Xvfb", &actions, nullptr, argv, environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        close(report[1]);
        std::string number;
        pollfd wait{report[0], POLLIN, 0};
        while (spawned && poll(&wait, 1, 10000) > 0) {
            char c = 0;
            if (read(report[0], &c, 1) != 1 || c == '\n') {
                break;
            }
            number += c;
        }
        close(report[0]);
        if (!spawned) {
            return;
        }
        pid_ = pid;
        display_ = ":" + number;
        if (number.empty()) {
            Stop();
        }
    }
    ~Xvfb() { Stop(); }
    bool Running() const { return pid_ != 0; }
    const std::string& Display() const { return display_; }

  private:
    void Stop() {
        if (pid_ != 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
            pid_ = 0;
        }
    }

    pid_t pid_ = 0;
    std::string display_;
};

TEST(Window, NoXServerIsAClearFatalError) {
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("DISPLAY", ":zf-none", 1);
    try {
        MakeWindowPlatform();
        ADD_FAILURE() << "a window platform without an X server";
    } catch (const FatalError& error) {
        EXPECT_NE(std::string(error.what()).find("video"), std::string::npos) << error.what();
    }
}

TEST(Window, OpensDrawsGrabsAndReopens) {
    Xvfb server;
    if (!server.Running()) {
        GTEST_SKIP() << "Xvfb could not be started";
    }
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("DISPLAY", server.Display().c_str(), 1);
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
    try {
        p->FlipFrame();
        ADD_FAILURE() << "closing the window must end the program";
    } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.status, 0);
    }
}

// A game-like frame from the built-in art: a backdrop, sprites at fractional positions in
// tint and alpha, a bunker's blocks, the faded title picture, text and the ground line.
void DrawScene(Platform& p, const Assets& art, int width, int height) {
    p.CloseDisplay();
    p.OpenDisplay(width, height, 0, 60);
    p.SetLogicalCanvas(320, 240);
    p.SetBlendAlpha();
    p.SetLineWidth(2);
    p.SetAlpha(1);
    p.DrawImage(art.backdrops[0], 0, 0, 0);
    p.SetAlpha(0.3f);
    p.DrawImageRect(art.invader1, 80, 60, 160, 160, 0);
    p.SetAlpha(0.8f);
    p.SetTint(0, 255, 0);
    for (int step = 0; step < 8; ++step) {
        p.DrawImage(art.invader2, 20.0f + 18.125f * static_cast<float>(step),
                    30.0f + 2.5f * static_cast<float>(step), step % 2);
    }
    p.SetTint(255, 0, 0);
    for (int row = 0; row < 10; ++row) {
        for (int col = 0; col < 8; ++col) {
            p.DrawImage(art.block, static_cast<float>(52 + 2 * col),
                        static_cast<float>(190 + 2 * row), 0);
        }
    }
    p.SetTint(255, 255, 255);
    p.DrawText("SCORE <1> 000120", 10, 0);
    p.DrawText("*", 40.5f, 100.25f);
    p.DrawImage(art.base, 151.375f, 215, 0);
    p.DrawLine(10, 226, 310, 226);
}

// Both builds draw the same picture at every scale of the options screen, up to the last
// bit of blending arithmetic.
TEST(Window, DrawsWhatTheHeadlessBuildDraws) {
    Xvfb server;
    if (!server.Running()) {
        GTEST_SKIP() << "Xvfb could not be started";
    }
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("DISPLAY", server.Display().c_str(), 1);
    auto window = MakeWindowPlatform();
    auto headless = MakeHeadlessPlatform(7);
    RegisterBuiltinFiles(*window);
    RegisterBuiltinFiles(*headless);
    const Assets windowArt = LoadAssets(*window);
    const Assets headlessArt = LoadAssets(*headless);
    for (const float scale : {1.0f, 2.0f, 2.5f, 3.2f}) {
        SCOPED_TRACE(scale);
        const int width = static_cast<int>(320.0f * scale);
        const int height = static_cast<int>(240.0f * scale);
        DrawScene(*window, windowArt, width, height);
        DrawScene(*headless, headlessArt, width, height);
        const Pixmap seen = window->GrabCanvas(0, 0, width, height);
        const Pixmap expected = headless->GrabCanvas(0, 0, width, height);
        int differing = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const Rgb a = PixelAt(seen, x, y);
                const Rgb b = PixelAt(expected, x, y);
                if (std::abs(a.r - b.r) > 2 || std::abs(a.g - b.g) > 2 || std::abs(a.b - b.b) > 2) {
                    if (differing++ == 0) {
                        ADD_FAILURE() << "first difference at " << x << "," << y << ": window "
                                      << testing::PrintToString(a) << ", headless "
                                      << testing::PrintToString(b);
                    }
                }
            }
        }
        EXPECT_EQ(differing, 0);
    }
}

}  // namespace
}  // namespace zf::test
