/*
 * Keeps one joystick open, the first that SDL can open, and turns its button events into presses
 * in InputState. Init starts SDL's joystick subsystem on demand, and HandleEvent replaces the
 * stick as devices come and go. Outside a call, id_ is -1 whenever stick_ is null.
 */
#include "platform/Joystick.h"

namespace zf {

// The negative side has one step more, so each side gets its own divisor: -32768 gives -1 and
// 32767 gives exactly 1.
float AxisPosition(Sint16 raw) {
    return raw < 0 ? static_cast<float>(raw) / 32768.0f : static_cast<float>(raw) / 32767.0f;
}

bool Joystick::Init() {
    if (!ready_) {
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) {
            return false;
        }
        ready_ = true;
    }
    // Tried on each call, so a stick missing earlier can still be picked up.
    if (stick_ == nullptr) {
        OpenFirst();
    }
    return true;
}

void Joystick::Quit() {
    CloseStick();
    if (ready_) {
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
        ready_ = false;
    }
}

int Joystick::Count() {
    if (!Init()) {
        return 0;
    }
    const int count = SDL_NumJoysticks();
    return count < 0 ? 0 : count;
}

void Joystick::OpenFirst() {
    const int count = SDL_NumJoysticks();
    for (int index = 0; index < count && stick_ == nullptr; ++index) {
        stick_ = SDL_JoystickOpen(index);
    }
    id_ = stick_ != nullptr ? SDL_JoystickInstanceID(stick_) : -1;
}

void Joystick::CloseStick() {
    if (stick_ != nullptr) {
        SDL_JoystickClose(stick_);
        stick_ = nullptr;
        id_ = -1;
    }
}

void Joystick::HandleEvent(const SDL_Event& event, InputState& input) {
    switch (event.type) {
        case SDL_JOYDEVICEADDED:
            if (ready_ && stick_ == nullptr) {
                OpenFirst();
            }
            break;
        case SDL_JOYDEVICEREMOVED:
            // A removal event carries the instance id, not the device index that SDL_JoystickOpen
            // takes, hence the comparison with id_.
            if (stick_ != nullptr && event.jdevice.which == id_) {
                CloseStick();
                OpenFirst();
            }
            break;
        case SDL_JOYBUTTONDOWN:
            if (stick_ != nullptr && event.jbutton.which == id_) {
                input.PressJoyButton(event.jbutton.button);
            }
            break;
        default:
            break;
    }
}

float Joystick::Axis(int axis) const {
    if (stick_ == nullptr || !SDL_JoystickGetAttached(stick_) ||
        SDL_JoystickNumAxes(stick_) <= axis) {
        return 0.0f;
    }
    return AxisPosition(SDL_JoystickGetAxis(stick_, axis));
}

}  // namespace zf
