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

    void Press(Key key);
    void Release(Key key);
    int TakeHit(Key key);
    bool Down(Key key) const;
    void PressJoyButton(int button);
    int TakeJoyHit(int button);
    // Forgets pending presses and held states, of the keys and the joystick buttons alike.
    void Flush();
};

}  // namespace zf
