#pragma once
// A private X server for the window tests, and SDL's video pointed at it.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

extern char** environ;

namespace zf::test {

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

// Points SDL's video at the server; false when it did not start.
inline bool DrawOn(const Xvfb& server) {
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("DISPLAY", server.Display().c_str(), 1);
    return server.Running();
}

}  // namespace zf::test
