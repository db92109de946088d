/*
 * Holds the default bindings and translates between physical codes, names and the game's own keys.
 * A press goes through ActionOf to an Action and from there through KeyOfAction to the Key the
 * game polls, so a rebound key changes only the first step. KeyName and KeyFromName, and
 * PadButtonName and PadButtonFromName, turn codes to text and back, so a saved binding must read
 * back as the same code. The action table is indexed by the numeric value of Action.
 */
#include "platform/Controls.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <utility>

namespace zf {

// InputState compares raw key codes with these constants without including SDL, so a constant that
// differs from SDL's code must stop the build here.
static_assert(kEscapeKeyCode == SDLK_ESCAPE);
static_assert(kF1KeyCode == SDLK_F1);
static_assert(kF2KeyCode == SDLK_F2);
static_assert(kF3KeyCode == SDLK_F3);
static_assert(kF4KeyCode == SDLK_F4);
static_assert(kF5KeyCode == SDLK_F5);

namespace {

struct ActionInfo {
    std::string_view name;
    Key key;
};
// The row number is the Action's value, so rows must stay in the order of the enum. A missing last
// row would still compile, leaving an empty name and a zero Key.
constexpr std::array<ActionInfo, kActionCount> kActions{{
    {"Left", Key::Left},
    {"Right", Key::Right},
    {"Fire", Key::Space},
    {"Up", Key::Up},
    {"Down", Key::Down},
    {"Select", Key::Enter},
    {"Pause", Key::Pause},
    {"Back", Key::Escape},
    {"Screenshot", Key::F10},
    {"Full screen", Key::F11},
    {"Quieter", Key::Minus},
    {"Louder", Key::Plus},
    {"Mute", Key::M},
}};

// Names SDL gives no key, or gives one that a comma-separated list cannot hold; the older
// names of the runner's scripts are among them.
constexpr std::pair<std::string_view, int> kOwnNames[] = {
    {"Comma", SDLK_COMMA},  {"Keypad Comma", SDLK_KP_COMMA},
    {"Enter", SDLK_RETURN}, {"Minus", SDLK_MINUS},
    {"Plus", SDLK_PLUS},
};

// Giving both ends to std::equal makes texts of different length unequal instead of reading past
// the shorter one. The casts matter because tolower is undefined for negative char values.
bool SameText(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

// Relies on SDL numbering the four D-pad buttons in one unbroken run from up to right.
bool IsDpad(int button) {
    return button >= SDL_CONTROLLER_BUTTON_DPAD_UP && button <= SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
}

Controls DefaultControls() {
    Controls controls;
    controls[Action::Left].keys = {SDLK_LEFT};
    controls[Action::Right].keys = {SDLK_RIGHT};
    // The order counts: InputState reports a Fire button by its place in this list, so A is
    // joystick button 0, B is 1 and X is 2.
    controls[Action::Fire] = {
        {SDLK_SPACE}, {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_X}};
    controls[Action::Up].keys = {SDLK_UP};
    controls[Action::Down].keys = {SDLK_DOWN};
    controls[Action::Select].keys = {SDLK_RETURN, SDLK_KP_ENTER};
    controls[Action::Pause] = {{SDLK_p, SDLK_PAUSE}, {SDL_CONTROLLER_BUTTON_START}};
    controls[Action::Back].keys = {SDLK_ESCAPE};
    controls[Action::Screenshot].keys = {SDLK_F10};
    controls[Action::FullScreen].keys = {SDLK_F11};
    controls[Action::Quieter].keys = {SDLK_MINUS, SDLK_KP_MINUS};
    // Plus is shifted equals on many layouts.
    controls[Action::Louder].keys = {SDLK_PLUS, SDLK_EQUALS, SDLK_KP_PLUS};
    controls[Action::Mute].keys = {SDLK_m};
    return controls;
}

bool NeedsAKey(Action action) {
    return action == Action::Select || action == Action::Back || action == Action::Up ||
           action == Action::Down;
}

std::string_view ActionName(Action action) {
    return kActions[static_cast<std::size_t>(action)].name;
}

// The fixed key the game polls for an action, whatever is bound to it: P and the Pause key both
// arrive as Key::Pause.
Key KeyOfAction(Action action) {
    return kActions[static_cast<std::size_t>(action)].key;
}

// Searches in enum order, so a code bound to two actions counts for the earlier one. The kind
// picks the list, because a pad button and a key may share the same number.
std::optional<Action> ActionOf(const Controls& controls, PhysicalPress press) {
    for (int index = 0; index < kActionCount; ++index) {
        const ActionBinding& binding = controls.actions[static_cast<std::size_t>(index)];
        const std::vector<int>& codes =
            press.kind == PhysicalPress::Kind::Key ? binding.keys : binding.buttons;
        if (std::find(codes.begin(), codes.end(), press.code) != codes.end()) {
            return static_cast<Action>(index);
        }
    }
    return std::nullopt;
}

std::string KeyName(int code) {
    for (const auto& [name, key] : kOwnNames) {
        // Only the commas are written under their own names; Enter, Minus and Plus are accepted
        // when read but written with SDL's names.
        if (key == code && (code == SDLK_COMMA || code == SDLK_KP_COMMA)) {
            return std::string(name);
        }
    }
    return SDL_GetKeyName(static_cast<SDL_Keycode>(code));
}

std::optional<int> KeyFromName(std::string_view name) {
    for (const auto& [own, key] : kOwnNames) {
        if (SameText(own, name)) {
            return key;
        }
    }
    // Only a key's own name: SDL also takes stray bytes as a character's code, whose name it
    // then writes otherwise, so the key would not read back as saved.
    const SDL_Keycode key = SDL_GetKeyFromName(std::string(name).c_str());
    // The comparison ignores case, so "a" is accepted although SDL names that key "A".
    if (key == SDLK_UNKNOWN || !SameText(SDL_GetKeyName(key), name)) {
        return std::nullopt;
    }
    return key;
}

std::string Label(PhysicalPress press) {
    std::string name =
        press.kind == PhysicalPress::Kind::Key ? KeyName(press.code) : PadButtonName(press.code);
    // Upper-cases byte by byte for display: "Space" becomes "SPACE".
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return name;
}

std::string PadButtonName(int button) {
    const char* name =
        SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(button));
    // SDL returns null for a button it does not know, and a std::string must not be built from
    // null.
    return name != nullptr ? name : "";
}

std::optional<int> PadButtonFromName(std::string_view name) {
    const SDL_GameControllerButton button =
        SDL_GameControllerGetButtonFromString(std::string(name).c_str());
    // The D-pad steers, as the stick does; it is not a button to bind.
    if (button == SDL_CONTROLLER_BUTTON_INVALID || IsDpad(button)) {
        return std::nullopt;
    }
    return static_cast<int>(button);
}

// The index must be 0 to 2 and is not checked; the order is that of Fire's default buttons.
int PadFaceButton(int index) {
    constexpr int kFace[] = {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B,
                             SDL_CONTROLLER_BUTTON_X};
    return kFace[index];
}

}  // namespace zf
