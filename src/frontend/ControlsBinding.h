#pragma once
// What giving an action a key or pad button does to the controls: a key the action has is
// taken off it, a key another action has moves over, and a fourth key pushes out the
// action's oldest. Select, Back, Up and Down never lose their last key.

#include <optional>

#include "platform/Controls.h"

namespace zf {

struct BindOutcome {
    enum class Kind {
        Added,     // the action has the key now (taken from `other` when that is set)
        Removed,   // the action had it and has it no more
        Refused,   // `other` (or the action itself) would have been left without a key
        Unusable,  // a key that is never bound: F1, or one with no name
    } kind = Kind::Added;
    std::optional<Action> other;   // the action that lost the key, or would have
    std::optional<int> pushedOut;  // the action's oldest key or button, dropped for the new one
};

BindOutcome Bind(Controls& controls, Action action, PhysicalPress press);

}  // namespace zf
