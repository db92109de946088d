#pragma once
// Which keys and pad buttons give each of the player's actions. The game reads actions as
// the keys it always knew (Key::Left, Key::Space, ...); this table says which physical keys
// and buttons press them. Keys are SDL key codes, the labels on the keys, so the key marked M
// mutes whatever the keyboard's layout; pad buttons are a game controller's buttons.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zf {

// The keys the game reads, each pressed by an action of the player's controls below: Space
// fires (and chooses in the menus), Enter selects, Escape goes back, Pause pauses, F10 takes a
// screenshot, F11 switches between window and full screen (Alt+Enter too), Minus and Plus
// set the volume and M mutes. F1, which opens the controls, F2, which opens the kept games
// from the title screen, F3, which starts the daily game there, F4, which opens the hall of
// fame, and F5, which sets it up there and sends a kept game from the list, are the keys no
// binding moves.
enum class Key {
    Left,
    Right,
    Up,
    Down,
    Space,
    Enter,
    Escape,
    F10,
    F11,
    Pause,
    Minus,
    Plus,
    M,
    F1,
    F2,
    F3,
    F4,
    F5
};
inline constexpr int kKeyCount = 18;

enum class Action {
    Left,
    Right,
    Fire,
    Up,
    Down,
    Select,
    Pause,
    Back,
    Screenshot,
    FullScreen,
    Quieter,
    Louder,
    Mute
};
inline constexpr int kActionCount = 13;
// Keys, and pad buttons, an action may hold.
inline constexpr int kMostBindings = 3;

// Key codes the game knows by their labels, for what is fixed around the bindings: Escape
// cancels a binding, F1 opens the controls and cannot be bound.
inline constexpr int kEscapeKeyCode = 27;
inline constexpr int kF1KeyCode = (1 << 30) | 58;
inline constexpr int kF2KeyCode = (1 << 30) | 59;
inline constexpr int kF3KeyCode = (1 << 30) | 60;
inline constexpr int kF4KeyCode = (1 << 30) | 61;
inline constexpr int kF5KeyCode = (1 << 30) | 62;

struct ActionBinding {
    std::vector<int> keys;     // key codes, in the order they were given
    std::vector<int> buttons;  // pad buttons
    bool operator==(const ActionBinding&) const = default;
};

struct Controls {
    std::array<ActionBinding, kActionCount> actions;
    ActionBinding& operator[](Action action) { return actions[static_cast<std::size_t>(action)]; }
    const ActionBinding& operator[](Action action) const {
        return actions[static_cast<std::size_t>(action)];
    }
    bool operator==(const Controls&) const = default;
};

// One key or pad button as the player pressed it.
struct PhysicalPress {
    enum class Kind { Key, Button } kind = Kind::Key;
    int code = 0;
    bool operator==(const PhysicalPress&) const = default;
};

// The keys the game always had: arrows, Space, Enter, P, Escape, F10, F11, minus, plus, M;
// a pad's A, B and X fire and its Start pauses.
Controls DefaultControls();
// Actions that must always keep a key, so that the menus can always be used and left.
bool NeedsAKey(Action action);
// "Left", ..., "Full screen": the names zf.keys and the controls screen use.
std::string_view ActionName(Action action);
// The key the game reads for the action.
Key KeyOfAction(Action action);
// The action a key or button is bound to, if any.
std::optional<Action> ActionOf(const Controls& controls, PhysicalPress press);

// SDL's name of a key ("Space", "Left Ctrl", "A"), with "Comma" for the comma keys, which
// a list of keys could not otherwise hold; empty for a key that has no name.
std::string KeyName(int code);
// The key of a name as KeyName gives it, in any case; also "Enter", "Minus" and "Plus".
std::optional<int> KeyFromName(std::string_view name);
// A key's or button's name as the screens write it, in the font's capitals.
std::string Label(PhysicalPress press);
// SDL's name of a game controller button ("a", "start", "leftshoulder"), empty for none.
std::string PadButtonName(int button);
std::optional<int> PadButtonFromName(std::string_view name);
// The D-pad's four buttons, which move the base and the menus' cursor like the stick and
// are not bound.
bool IsDpad(int button);
// A pad's face buttons A, B and X, which an unmapped joystick's buttons 0 to 2 stand for.
int PadFaceButton(int index);

}  // namespace zf
