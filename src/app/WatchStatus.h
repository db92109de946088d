#pragma once
// What the overlay tells of a replay being watched, or of one that could not be.

#include <string>
#include <vector>

namespace zf {

struct WatchStatus {
    bool demo = false;  // the title screen's invitation: only PRESS ANY KEY
    long frame = 0;     // frames of play shown so far
    long length = 0;    // frames of the whole game
    std::string speed;  // "1X", ...
    bool paused = false;
    bool over = false;  // played to its end, or to where it differs
    bool differs = false;
    int hintFrames = 0;  // frames the keys are still shown for while playing
};

// Why a file named, dropped or handed over by the page was not played, for a few seconds.
struct ReplayProblem {
    std::vector<std::string> lines;
    int frames = 0;
};

}  // namespace zf
