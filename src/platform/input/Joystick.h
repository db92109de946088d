#pragma once
// The first joystick, followed as pads come and go: an unplugged pad reads centred and
// pressed nothing, and the next one plugged in takes its place. A pad that SDL knows as a
// game controller (its mapping database, SDL_GAMECONTROLLERCONFIG, or a mapping added at run
// time) is read through its mapping: left stick or D-pad, and its buttons by their names,
// which the bindings give actions. Any other joystick is read raw: axes 0 and 1 (or its
// first hat), and buttons 0 to 2 as a pad's A, B and X.

#include <SDL.h>

#include "platform/input/InputState.h"

namespace zf {

// Raw axis -32768..32767 to -1..1, with both extremes exactly -1 and 1. A browser's pad
// reports a full push left or up as -1.0, which SDL makes -32767: that too reads -1.
float AxisPosition(Sint16 raw);

class Joystick {
  public:
    Joystick() = default;
    Joystick(const Joystick&) = delete;
    Joystick& operator=(const Joystick&) = delete;
    ~Joystick() { Quit(); }

    // Starts SDL's joystick and game-controller input and opens the first pad, if any. False
    // when joystick input is unavailable (then there is simply no joystick).
    bool Init();
    void Quit();
    int Count();
    // Hot-plugging and button presses of the first pad.
    void HandleEvent(const SDL_Event& event, InputState& input);
    float X() const { return Axis(0); }
    float Y() const { return Axis(1); }

  private:
    void OpenFirst();
    void CloseStick();
    float Axis(int axis) const;

    bool ready_ = false;
    SDL_GameController* pad_ = nullptr;  // set when the first joystick has a mapping
    SDL_Joystick* stick_ = nullptr;      // the first joystick; owned by pad_ when that is set
    SDL_JoystickID id_ = -1;
};

}  // namespace zf
