/*
 * Opens one joystick through SDL and feeds it to the game in two ways: buttons as events,
 * directions by polling. HandleEvent passes button changes to InputState as physical presses,
 * while Axis reads the device's present state when asked. Whether pad_ is set decides between the
 * mapped and the raw route in both. Init comes first, since hot-plug events open nothing until
 * ready_ is set.
 */
#include "platform/input/Joystick.h"

namespace zf {

namespace {

// Where one axis of the game's joystick comes from, on a mapped pad and on a raw joystick.
struct AxisSource {
    SDL_GameControllerAxis stick;
    SDL_GameControllerButton dpadNegative, dpadPositive;
    int rawAxis;
    Uint8 hatNegative, hatPositive;
};
// Indexed by the axis number given to Axis: 0 is horizontal, 1 vertical, negative being left or
// up.
constexpr AxisSource kSources[] = {
    {SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
     0, SDL_HAT_LEFT, SDL_HAT_RIGHT},
    {SDL_CONTROLLER_AXIS_LEFTY, SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_DOWN, 1,
     SDL_HAT_UP, SDL_HAT_DOWN},
};

// A D-pad or hat reads as full deflection: -1 (left, up), 1 (right, down), or 0 when
// neither or both of a pair are pressed.
float Direction(bool negative, bool positive) {
    return static_cast<float>(static_cast<int>(positive) - static_cast<int>(negative));
}

void Take(InputState& input, bool pressed, int button) {
    const PhysicalPress press{PhysicalPress::Kind::Button, button};
    if (pressed) {
        input.PressPhysical(press);
    } else {
        input.ReleasePhysical(press);
    }
}

}  // namespace

float AxisPosition(Sint16 raw) {
    if (raw <= -32767) {
        return -1.0f;
    }
    // Each side has its own divisor because the raw range is lopsided: -16384 gives exactly -0.5,
    // and 32767 gives exactly 1.
    return raw < 0 ? static_cast<float>(raw) / 32768.0f : static_cast<float>(raw) / 32767.0f;
}

bool Joystick::Init() {
    if (!ready_) {
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        // Also reads SDL_GAMECONTROLLERCONFIG and SDL's own mapping database.
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
            return false;
        }
        // Set on success alone, so a failed start is tried again at the next call and Quit has
        // nothing to shut down.
        ready_ = true;
    }
    if (stick_ == nullptr) {
        OpenFirst();
    }
    return true;
}

void Joystick::Quit() {
    // The device is closed while its subsystem is still running. A second Quit finds null pointers
    // and ready_ false, and does nothing.
    CloseStick();
    if (ready_) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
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
        if (SDL_IsGameController(index)) {
            pad_ = SDL_GameControllerOpen(index);
            stick_ = pad_ != nullptr ? SDL_GameControllerGetJoystick(pad_) : nullptr;
        }
        // Reached for an unmapped device, and for a mapped one that would not open as a
        // controller; pad_ is then null and the device is read raw. If this fails too, the loop
        // tries the next index.
        if (stick_ == nullptr) {
            stick_ = SDL_JoystickOpen(index);
        }
    }
    // Events name a device by its instance ID, which stays the same while indices shift as devices
    // come and go.
    id_ = stick_ != nullptr ? SDL_JoystickInstanceID(stick_) : -1;
}

void Joystick::CloseStick() {
    // Closing the controller also closes the joystick it owns, so stick_ must not be closed again.
    if (pad_ != nullptr) {
        SDL_GameControllerClose(pad_);
    } else if (stick_ != nullptr) {
        SDL_JoystickClose(stick_);
    }
    pad_ = nullptr;
    stick_ = nullptr;
    id_ = -1;
}

void Joystick::HandleEvent(const SDL_Event& event, InputState& input) {
    switch (event.type) {
        case SDL_JOYDEVICEADDED:
            if (ready_ && stick_ == nullptr) {
                OpenFirst();
            }
            break;
        case SDL_JOYDEVICEREMOVED:
            if (stick_ != nullptr && event.jdevice.which == id_) {
                // OpenFirst searches only while stick_ is null, so the old device has to go first.
                CloseStick();
                OpenFirst();
            }
            break;
        // A mapped pad reports each press twice, raw and mapped: only the mapped one counts.
        // An unmapped joystick's buttons 0 to 2 stand for a pad's A, B and X.
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP:
            if (pad_ == nullptr && stick_ != nullptr && event.jbutton.which == id_ &&
                event.jbutton.button < kJoyButtonCount) {
                Take(input, event.type == SDL_JOYBUTTONDOWN, PadFaceButton(event.jbutton.button));
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // The D-pad is left out because Axis already reads it as a direction.
            if (pad_ != nullptr && event.cbutton.which == id_ && !IsDpad(event.cbutton.button)) {
                Take(input, event.type == SDL_CONTROLLERBUTTONDOWN, event.cbutton.button);
            }
            break;
        default:
            break;
    }
}

float Joystick::Axis(int axis) const {
    if (stick_ == nullptr || !SDL_JoystickGetAttached(stick_)) {
        return 0.0f;
    }
    const AxisSource& source = kSources[axis];
    if (pad_ != nullptr) {
        const float dpad = Direction(SDL_GameControllerGetButton(pad_, source.dpadNegative) != 0,
                                     SDL_GameControllerGetButton(pad_, source.dpadPositive) != 0);
        // The D-pad wins over the stick; with neither or both of its pair pressed, the stick
        // decides.
        return dpad != 0.0f ? dpad : AxisPosition(SDL_GameControllerGetAxis(pad_, source.stick));
    }
    const Uint8 hat =
        SDL_JoystickNumHats(stick_) > 0 ? SDL_JoystickGetHat(stick_, 0) : SDL_HAT_CENTERED;
    // A diagonal hat sets two bits, so masking finds each axis its own: left-up gives -1 on both.
    const float dpad = Direction((hat & source.hatNegative) != 0, (hat & source.hatPositive) != 0);
    // A joystick without this axis returns the hat's value, 0 when that is centred.
    if (dpad != 0.0f || SDL_JoystickNumAxes(stick_) <= source.rawAxis) {
        return dpad;
    }
    return AxisPosition(SDL_JoystickGetAxis(stick_, source.rawAxis));
}

}  // namespace zf
