#pragma once
// Polled input as the game asks for it: presses counted per key until asked, held keys,
// and the presses of the pad buttons bound to Fire. Physical keys and pad buttons reach it
// through the bindings, from SDL events in the window and from the script headless; while
// the controls screen listens for a key to bind, they reach only the listener.

#include <array>
#include <optional>
#include <vector>

#include "platform/Controls.h"
#include "platform/Platform.h"

namespace zf {

inline constexpr int kJoyButtonCount = kMostBindings;

struct InputState {
    std::array<int, kKeyCount> hits{};
    std::array<bool, kKeyCount> down{};
    std::array<int, kJoyButtonCount> joyHits{};
    Controls controls = DefaultControls();
    std::vector<PhysicalPress> held;  // keys and buttons held now, bound or not
    bool listening = false;
    std::optional<PhysicalPress> heard;  // the first press since listening began
    int anyHits = 0;  // every press, of the keys above or any other, and every click

    // The game's keys themselves, as the keys that are not bound (F1, Alt+Enter) give them.
    void Press(Key key);
    void Release(Key key);
    int TakeHit(Key key);
    bool Down(Key key) const;
    int TakeJoyHit(int button);

    // A key by its code: F1 opens the controls whatever the bindings say; any other key
    // goes through them.
    void PressKeyCode(int code);
    void ReleaseKeyCode(int code);
    // A physical key or pad button, pressed or released; repeats of a held one are dropped.
    void PressPhysical(PhysicalPress press);
    void ReleasePhysical(PhysicalPress press);
    // New bindings; what is held is let go, so nothing stays down under a key that moved.
    void SetControls(const Controls& newControls);
    void Listen();
    std::optional<PhysicalPress> TakeHeard();

    // A press of something the game has no name for: another key, a mouse button, a touch.
    void PressOther();
    int TakeAnyHit();
    // Forgets pending presses and held states, of the keys and the pad buttons alike.
    void Flush();
};

}  // namespace zf
