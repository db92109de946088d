#pragma once
// What the overlay tells of a replay being watched.

#include <string>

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

}  // namespace zf
