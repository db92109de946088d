#include "platform/input/InputState.h"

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

int InputState::TakeHit(Key key) {
    return std::exchange(hits[Index(key)], 0);
}

bool InputState::Down(Key key) const {
    return down[Index(key)];
}

void InputState::PressJoyButton(int button) {
    ++anyHits;
    if (button >= 0 && button < kJoyButtonCount) {
        ++joyHits[static_cast<std::size_t>(button)];
    }
}

int InputState::TakeJoyHit(int button) {
    if (button < 0 || button >= kJoyButtonCount) {
        return 0;
    }
    return std::exchange(joyHits[static_cast<std::size_t>(button)], 0);
}

void InputState::PressOther() {
    ++anyHits;
}

int InputState::TakeAnyHit() {
    return std::exchange(anyHits, 0);
}

void InputState::Flush() {
    anyHits = 0;
    hits.fill(0);
    down.fill(false);
    joyHits.fill(0);
}

}  // namespace zf
