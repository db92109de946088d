#pragma once
// A game pad for tests that need no hardware: SDL's virtual joystick, with a mapping that
// puts every control the game reads away from the raw numbers of an unmapped joystick.

#include <SDL.h>

#include <string>

namespace zf::test {

// What a pad's mapping says, in the mapping's own words. It puts everything away from the
// raw numbers an unmapped joystick is read by: the face buttons A, B, X on raw buttons 3 to 5
// (raw 0 to 2 are Y, Back and Start), the left stick on raw axes 2 and 3 (raw 0 and 1 are the
// right stick), the D-pad on the hat. A pad read raw instead of mapped shows at once.
inline constexpr const char* kMapping =
    "a:b3,b:b4,x:b5,y:b0,back:b1,start:b2,leftx:a2,lefty:a3,rightx:a0,righty:a1,"
    "dpup:h0.1,dpright:h0.2,dpdown:h0.4,dpleft:h0.8,";
inline constexpr int kRawA = 3;
inline constexpr int kLeftX = 2;
inline constexpr int kLeftY = 3;

// An SDL virtual joystick standing in for a pad: four axes, six buttons and a hat, plugged
// in on construction and unplugged on Unplug or destruction.
class VirtualPad {
  public:
    explicit VirtualPad(const char* name) {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
        desc.naxes = 4;
        desc.nbuttons = 6;
        desc.nhats = 1;
        desc.name = name;
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        stick_ = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
        if (stick_ != nullptr) {
            guid_ = SDL_JoystickGetGUID(stick_);
        }
    }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;
    ~VirtualPad() { Unplug(); }

    bool Plugged() const { return stick_ != nullptr; }
    // The pad's line for SDL's mapping database. Mappings name a pad by its GUID without
    // the checksum SDL keeps in its bytes 2 and 3.
    std::string MappingLine() const {
        char text[33];
        SDL_JoystickGetGUIDString(guid_, text, sizeof text);
        std::string guid = text;
        guid.replace(4, 4, "0000");
        return guid + ",Test Pad," + kMapping;
    }
    void Axis(int axis, Sint16 value) { SDL_JoystickSetVirtualAxis(stick_, axis, value); }
    void Hat(Uint8 value) { SDL_JoystickSetVirtualHat(stick_, 0, value); }
    void Click(int button) {
        SDL_JoystickSetVirtualButton(stick_, button, SDL_PRESSED);
        SDL_JoystickUpdate();
        SDL_JoystickSetVirtualButton(stick_, button, SDL_RELEASED);
        SDL_JoystickUpdate();
    }
    void Unplug() {
        if (stick_ == nullptr) {
            return;
        }
        const SDL_JoystickID id = SDL_JoystickInstanceID(stick_);
        SDL_JoystickClose(stick_);
        stick_ = nullptr;
        for (int index = 0; index < SDL_NumJoysticks(); ++index) {
            if (SDL_JoystickGetDeviceInstanceID(index) == id) {
                SDL_JoystickDetachVirtual(index);
            }
        }
    }

  private:
    SDL_Joystick* stick_ = nullptr;
    SDL_JoystickGUID guid_{};
};

}  // namespace zf::test
