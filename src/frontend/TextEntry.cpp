/*
 * Edits one line of text, either typed directly or put together by stepping through the allowed
 * characters and taking one with Fire. HearEntryPress tries a press as a character, then as
 * Backspace, then as one of the player's controls. Both ways change the same entry.text, and
 * entry.pick remembers the choice between presses.
 */
#include "frontend/TextEntry.h"

#include <cctype>

namespace zf {
namespace {

constexpr int kBackspaceKeyCode = 8;

// The picks run through the characters, then this one, then End: with 3 characters, 0 to 2 are
// characters, 3 rubs out and 4 ends.
int RubOut(const TextEntry& entry) {
    return static_cast<int>(entry.characters.size());
}
int End(const TextEntry& entry) {
    return RubOut(entry) + 1;
}

void Put(TextEntry& entry, char c) {
    // A full line ignores further characters.
    if (entry.text.size() < entry.most) {
        entry.text += c;
    }
}

void RubOutLast(TextEntry& entry) {
    if (!entry.text.empty()) {
        entry.text.pop_back();
    }
}

// A key whose label is one of the line's characters, as it goes in.
char Typed(const TextEntry& entry, PhysicalPress press) {
    // Only printable ASCII codes can be typed; 0 stands for no character.
    if (press.kind != PhysicalPress::Kind::Key || press.code < 0x20 || press.code >= 0x7F) {
        return 0;
    }
    char c = static_cast<char>(press.code);
    if (entry.capitals) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return entry.characters.find(c) != std::string_view::npos ? c : 0;
}

EntryStep TakePick(TextEntry& entry) {
    // A negative pick matches no branch, so Fire before any step changes nothing.
    if (entry.pick == End(entry)) {
        return EntryStep::Done;
    }
    if (entry.pick == RubOut(entry)) {
        RubOutLast(entry);
    } else if (entry.pick >= 0) {
        Put(entry, entry.characters[static_cast<std::size_t>(entry.pick)]);
    }
    return EntryStep::Going;
}

}  // namespace

EntryStep HearEntryPress(TextEntry& entry, const Controls& controls, PhysicalPress press) {
    // Typing comes before the controls, so a key bound to Fire still types its character where the
    // line allows it.
    if (const char c = Typed(entry, press)) {
        Put(entry, c);
        return EntryStep::Going;
    }
    if (press.kind == PhysicalPress::Kind::Key && press.code == kBackspaceKeyCode) {
        RubOutLast(entry);
        return EntryStep::Going;
    }
    const std::optional<Action> action = ActionOf(controls, press);
    if (!action) {
        return EntryStep::Going;
    }
    switch (*action) {
        case Action::Up:
            StepEntryPick(entry, -1);
            return EntryStep::Going;
        case Action::Down:
            StepEntryPick(entry, 1);
            return EntryStep::Going;
        case Action::Fire:
            return TakePick(entry);
        // All three end the entry with the text as it stands.
        case Action::Select:
        case Action::Back:
        case Action::Pause:
            return EntryStep::Done;
        default:
            return EntryStep::Going;
    }
}

void StepEntryPick(TextEntry& entry, int step) {
    const int count = End(entry) + 1;
    // With 3 characters count is 5: a step down from 4 gives 10 % 5 = 0, a step up from 0 gives 4
    // % 5 = 4. Adding count keeps the remainder from going negative. From no pick, down starts at
    // the first character and up at End.
    entry.pick = entry.pick < 0 ? (step > 0 ? 0 : count - 1) : (entry.pick + step + count) % count;
}

std::string ShownEntry(const TextEntry& entry) {
    std::string shown = entry.text;
    if (entry.pick < 0) {
        shown += '_';
    } else if (entry.pick == RubOut(entry)) {
        shown += "<RUB OUT>";
    } else if (entry.pick == End(entry)) {
        shown += "<END>";
    } else if (const char c = entry.characters[static_cast<std::size_t>(entry.pick)]; c == ' ') {
        // Spelled out, as a blank between the brackets would be hard to read.
        shown += "<SPACE>";
    } else {
        shown += '<';
        shown += c;
        shown += '>';
    }
    return shown;
}

}  // namespace zf
