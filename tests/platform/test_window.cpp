/*
 * Runs the real window platform against a throwaway X server, or against none. Xvfb starts the
 * server as a child process and learns its display number through a pipe; the test then points SDL
 * at it through the environment, which has to happen before the platform is made. Drawing is
 * checked by grabbing pixels back, and input by pushing events onto SDL's own queue. Without an
 * Xvfb program the drawing test is skipped, not failed.
 */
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

// POSIX leaves it to the program to declare this; the server is started with the same environment
// as the test.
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
        // The child gets the pipe's write end as descriptor 3, the number that -displayfd names in
        // its arguments.
        posix_spawn_file_actions_adddup2(&actions, report[1], 3);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        // argv wants writable char pointers, so the strings live in this array, which has to
        // outlast the spawn call.
        std::string args[] = {"Xvfb", "-displayfd",   "3",         "-screen",
                              "0",    "1280x1024x24", "-nolisten", "tcp"};
        char* argv[] = {args[0].data(), args[1].data(), args[2].data(),
                        args[3].data(), args[4].data(), args[5].data(),
                        args[6].data(), args[7].data(), nullptr};
        pid_t pid = 0;
        const bool spawned = posix_spawnp(&pid, "Xvfb", &actions, nullptr, argv, environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        // With the parent's copy closed, a server that dies early ends the pipe and read returns
        // 0; otherwise poll would sit out its whole timeout.
        close(report[1]);
        std::string number;
        pollfd wait{report[0], POLLIN, 0};
        // Waits up to ten seconds for each byte and stops at the newline, at end of file or on a
        // timeout.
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
        // No number means the server never became ready; Stop ends it and clears pid_, so
        // Running() says false.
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
            // Collects the ended child so that no zombie stays behind. Clearing pid_ afterwards
            // makes a second Stop, from the destructor, do nothing.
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
        EXPECT_NE(std::string(error.what()).find("no display"), std::string::npos) << error.what();
    }
}

TEST(Window, OpensDrawsGrabsAndReopens) {
    // Declared before the platform and so destroyed after it: the window is closed while its
    // server still runs.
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
        // The canvas is drawn at twice its size, so the sprite's one white pixel at 100, 50 covers
        // device pixels 200 to 201 by 100 to 101.
        EXPECT_EQ(PixelAt(quarter, 200, 100), (Rgb{255, 255, 255}));
        EXPECT_EQ(PixelAt(quarter, 201, 101), (Rgb{255, 255, 255}));
        EXPECT_EQ(PixelAt(quarter, 202, 100), (Rgb{0, 0, 0}));
    }
    p->OpenDisplay(320, 240, 0, 60);
    p->SetLineWidth(2);
    p->DrawLine(10, 226, 310, 226);
    // The grab starts one row above the line, so the two lit rows, 226 and 227, are its rows 1 and
    // 2.
    const Pixmap ground = p->GrabCanvas(0, 225, 320, 4);
    EXPECT_EQ(PixelAt(ground, 100, 0), (Rgb{0, 0, 0}));
    EXPECT_EQ(PixelAt(ground, 100, 1), (Rgb{255, 255, 255}));
    EXPECT_EQ(PixelAt(ground, 100, 2), (Rgb{255, 255, 255}));
    EXPECT_EQ(PixelAt(ground, 100, 3), (Rgb{0, 0, 0}));

    // Keys and the close button arrive as SDL events.
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    // The keypad's Enter has to count as Key::Enter too.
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

}  // namespace
}  // namespace zf::test
