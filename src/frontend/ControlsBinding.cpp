/*
 * Tries one press against an action in the caller's Controls: the press is checked, its present
 * holder looked up, and then it is taken off, moved or added. Refusals are decided before anything
 * is erased, so Refused and Unusable leave the controls as they were. Keys and pad buttons are
 * kept in separate lists, and the kind of the press picks the list.
 */
#include "frontend/ControlsBinding.h"

#include <algorithm>
#include <vector>

namespace zf {

namespace {

std::vector<int>& CodesOf(Controls& controls, Action action, PhysicalPress press) {
    ActionBinding& binding = controls[action];
    return press.kind == PhysicalPress::Kind::Key ? binding.keys : binding.buttons;
}

// Whether taking one key or button away leaves an action the menus need without a key.
bool WouldStrand(const Controls& controls, Action action, PhysicalPress press) {
    // Pad buttons don't count here: an action that needs a key is stranded when its one key goes,
    // however many buttons it has.
    return press.kind == PhysicalPress::Kind::Key && NeedsAKey(action) &&
           controls[action].keys.size() == 1;
}

void Remove(std::vector<int>& codes, int code) {
    codes.erase(std::remove(codes.begin(), codes.end(), code), codes.end());
}

bool Usable(PhysicalPress press) {
    if (press.kind == PhysicalPress::Kind::Button) {
        return !PadButtonName(press.code).empty() && !IsDpad(press.code);
    }
    return press.code != kF1KeyCode && !KeyName(press.code).empty();
}

}  // namespace

BindOutcome Bind(Controls& controls, Action action, PhysicalPress press) {
    if (!Usable(press)) {
        return {BindOutcome::Kind::Unusable, std::nullopt, std::nullopt};
    }
    const std::optional<Action> holder = ActionOf(controls, press);
    if (holder == action) {
        if (WouldStrand(controls, action, press)) {
            return {BindOutcome::Kind::Refused, action, std::nullopt};
        }
        Remove(CodesOf(controls, action, press), press.code);
        return {BindOutcome::Kind::Removed, std::nullopt, std::nullopt};
    }
    if (holder && WouldStrand(controls, *holder, press)) {
        return {BindOutcome::Kind::Refused, holder, std::nullopt};
    }
    std::vector<int>& codes = CodesOf(controls, action, press);
    std::optional<int> pushedOut;
    // The oldest makes room for the new one.
    if (codes.size() >= static_cast<std::size_t>(kMostBindings)) {
        // New codes are added at the end, so the front one is the oldest; dropping it first keeps
        // a full list at kMostBindings.
        pushedOut = codes.front();
        codes.erase(codes.begin());
    }
    if (holder) {
        Remove(CodesOf(controls, *holder, press), press.code);
    }
    codes.push_back(press.code);
    return {BindOutcome::Kind::Added, holder, pushedOut};
}

}  // namespace zf
