#pragma once
// A line of text entered with the keyboard or, arcade-style, with a pad: typed characters go
// in as they are typed, Backspace rubs out, and Up and Down step through the characters the
// line takes, with RUB OUT and END after them, Fire taking the one shown. Enter, Escape and
// the pad's Start end it. The entry hears presses as the controls screen does, so nothing
// typed reaches the game's other keys.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/Controls.h"

namespace zf {

// The characters of a player's name and of a server's address, in the order Up and Down step.
inline constexpr std::string_view kNameCharacters = " ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-_";
inline constexpr std::string_view kAddressCharacters = "abcdefghijklmnopqrstuvwxyz0123456789.:/-_";

struct TextEntry {
    std::string text;
    std::string_view characters = kNameCharacters;
    std::size_t most = 12;
    bool capitals = true;  // typed letters go in as capitals
    // What Up and Down have chosen: a character's index, then RUB OUT and END; -1 for none.
    int pick = -1;
};

enum class EntryStep { Going, Done };

// One press heard while entering, read with the player's controls.
EntryStep HearEntryPress(TextEntry& entry, const Controls& controls, PhysicalPress press);
// Up (-1) or Down (+1), as the stick gives them.
void StepEntryPick(TextEntry& entry, int step);
// The text with the choice of Up and Down after it, or a cursor.
std::string ShownEntry(const TextEntry& entry);

}  // namespace zf
