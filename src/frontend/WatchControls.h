#pragma once
// The keys of a replay being watched: pause, a frame at a time while paused, the speed, and
// jumps of ten seconds back and forth. What they ask for; the watching itself runs the game.

#include <string>

#include "platform/Platform.h"

namespace zf {

// A jump back or forward: ten seconds of play.
inline constexpr int kSeekFrames = 600;

// Half speed, normal, 2x, 4x, 8x, and as fast as the machine goes.
enum class WatchSpeed { Half, Normal, Double, Four, Eight, Fastest };

struct WatchControls {
    WatchSpeed speed = WatchSpeed::Normal;
    bool paused = false;
    long presented = 0;  // pictures shown since watching began; half speed plays every other
};

// What the keys of one frame ask for beyond pause and speed, which they change at once.
struct WatchRequest {
    bool leave = false;  // Escape
    int seek = 0;        // frames to jump, back (below 0) or forward
    bool step = false;   // one frame on, while paused
};

// P, Pause or a pad's Start pause and resume; Up and Down change the speed; Left and Right
// jump; Space, Enter or a fire button steps while paused; Escape leaves. Every key is asked
// each frame, so none keeps a press for later.
WatchRequest ReadWatchKeys(Platform& platform, WatchControls& controls);

// Frames of play for the next picture at a fixed speed: 0 while paused, at half speed every
// other picture. The fastest speed is a matter of time, not frames: -1.
int FramesForPicture(WatchControls& controls);

// "1/2X", "1X", "2X", "4X", "8X", "MAX".
std::string SpeedText(WatchSpeed speed);
// Frames of play as minutes and seconds, "M:SS".
std::string ClockText(long frames);

}  // namespace zf
