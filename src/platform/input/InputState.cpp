/*
 * Turns physical presses and releases into the counts and held flags that the game polls.
 * PressPhysical looks a press up in the bindings and adds to hits, joyHits or anyHits, and the
 * Take methods hand a count over and reset it. The held list drops repeats and tells whether
 * another key still keeps an action down. While listening is set, a new press goes to heard
 * instead of the counts.
 */
#include "platform/input/InputState.h"

#include <algorithm>
#include <utility>

namespace zf {

namespace {

std::size_t Index(Key key) {
    return static_cast<std::size_t>(key);
}

}  // namespace

void InputState::Press(Key key) {
    ++anyHits;
    ++hits[Index(key)];
    down[Index(key)] = true;
}

void InputState::Release(Key key) {
    down[Index(key)] = false;
}

// Returns the presses since the last call and zeroes them: two quick presses give 2, then 0.
int InputState::TakeHit(Key key) {
    return std::exchange(hits[Index(key)], 0);
}

bool InputState::Down(Key key) const {
    return down[Index(key)];
}

int InputState::TakeJoyHit(int button) {
    if (button < 0 || button >= kJoyButtonCount) {
        return 0;
    }
    return std::exchange(joyHits[static_cast<std::size_t>(button)], 0);
}

void InputState::PressKeyCode(int code) {
    // F1 to F5 skip both the bindings and the held list, so repeats of them are counted. While
    // listening they fall through to PressPhysical and can be heard like other keys.
    if (code == kF1KeyCode && !listening) {
        Press(Key::F1);
        return;
    }
    if (code == kF2KeyCode && !listening) {
        Press(Key::F2);
        return;
    }
    if (code == kF3KeyCode && !listening) {
        Press(Key::F3);
        return;
    }
    if (code == kF4KeyCode && !listening) {
        Press(Key::F4);
        return;
    }
    if (code == kF5KeyCode && !listening) {
        Press(Key::F5);
        return;
    }
    PressPhysical({PhysicalPress::Kind::Key, code});
}

// Does both releases whatever listening says, because it may have changed since the press.
// ReleasePhysical ignores a key that is not in held.
void InputState::ReleaseKeyCode(int code) {
    if (code == kF1KeyCode) {
        Release(Key::F1);
    }
    if (code == kF2KeyCode) {
        Release(Key::F2);
    }
    if (code == kF3KeyCode) {
        Release(Key::F3);
    }
    if (code == kF4KeyCode) {
        Release(Key::F4);
    }
    if (code == kF5KeyCode) {
        Release(Key::F5);
    }
    ReleasePhysical({PhysicalPress::Kind::Key, code});
}

void InputState::PressPhysical(PhysicalPress press) {
    if (std::find(held.begin(), held.end(), press) != held.end()) {
        return;
    }
    // Recorded before the listening check, so repeats of the heard key are still dropped once
    // listening ends.
    held.push_back(press);
    if (listening) {
        if (!heard) {
            heard = press;
        }
        return;
    }
    const std::optional<Action> action = ActionOf(controls, press);
    if (!action) {
        ++anyHits;
        return;
    }
    // Fire's pad buttons are the joystick buttons 0 to 2 play asks for, in their order.
    const std::vector<int>& fireButtons = controls[Action::Fire].buttons;
    if (*action == Action::Fire && press.kind == PhysicalPress::Kind::Button) {
        const auto at = std::find(fireButtons.begin(), fireButtons.end(), press.code);
        // ActionOf found the code in this list, so the search succeeds. Fire may have at most
        // kJoyButtonCount buttons, the size of joyHits.
        ++joyHits[static_cast<std::size_t>(at - fireButtons.begin())];
        ++anyHits;
        return;
    }
    Press(KeyOfAction(*action));
}

void InputState::ReleasePhysical(PhysicalPress press) {
    const auto at = std::find(held.begin(), held.end(), press);
    if (at == held.end()) {
        return;
    }
    // Erased before the search below, so only the others count: with Return and keypad Enter both
    // held, releasing one leaves Key::Enter down.
    held.erase(at);
    const std::optional<Action> action = ActionOf(controls, press);
    if (!action) {
        return;
    }
    // Another key of the same action may still hold it down.
    const bool stillHeld = std::any_of(held.begin(), held.end(), [&](PhysicalPress other) {
        return ActionOf(controls, other) == action;
    });
    if (!stillHeld) {
        Release(KeyOfAction(*action));
    }
}

// Counts not yet taken survive the change.
void InputState::SetControls(const Controls& newControls) {
    controls = newControls;
    down.fill(false);
    held.clear();
}

void InputState::Listen() {
    listening = true;
    heard.reset();
}

// Listening goes on until a press has been heard and taken, so this can be polled.
std::optional<PhysicalPress> InputState::TakeHeard() {
    if (!heard) {
        return std::nullopt;
    }
    listening = false;
    return std::exchange(heard, std::nullopt);
}

void InputState::PressOther() {
    ++anyHits;
}

int InputState::TakeAnyHit() {
    return std::exchange(anyHits, 0);
}

// Leaves the bindings, listening and heard as they are.
void InputState::Flush() {
    anyHits = 0;
    hits.fill(0);
    down.fill(false);
    joyHits.fill(0);
    held.clear();
}

}  // namespace zf
