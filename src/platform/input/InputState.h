#pragma once
// Polled input as the game asks for it: presses counted per key until asked, held keys,
// and the first joystick's buttons. Filled from SDL events in the window, from the script
// headless.

#include <array>

#include "platform/Platform.h"

namespace zf {

inline constexpr int kJoyButtonCount = 3;

struct InputState {
    std::array<int, kKeyCount> hits{};
    std::array<bool, kKeyCount> down{};
    std::array<int, kJoyButtonCount> joyHits{};
    int anyHits = 0;  // every press, of the keys above or any other, and every click

    void Press(Key key);
    void Release(Key key);
    int TakeHit(Key key);
    bool Down(Key key) const;
    void PressJoyButton(int button);
    int TakeJoyHit(int button);
    // A press of something the game has no name for: another key, a mouse button, a touch.
    void PressOther();
    int TakeAnyHit();
    // Forgets pending presses and held states, of the keys and the joystick buttons alike.
    void Flush();
};

}  // namespace zf
