// Giving an action a key or a pad button on the controls screen.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "frontend/ControlsBinding.h"

namespace zf {
namespace {

using Kind = BindOutcome::Kind;

// A name KeyFromName does not know becomes code 0, the same press as in the row for a key without
// a name, so a misspelt key fails a row that expects Added.
PhysicalPress KeyPress(const char* name) {
    return {PhysicalPress::Kind::Key, KeyFromName(name).value_or(0)};
}

PhysicalPress ButtonPress(const char* name) {
    return {PhysicalPress::Kind::Button, PadButtonFromName(name).value_or(-1)};
}

// Goes through KeyPress, so the expected lists and the simulated press share one lookup.
int Code(const char* name) {
    return KeyPress(name).code;
}

int Button(const char* name) {
    return ButtonPress(name).code;
}

// Each row starts from the default controls, makes one Bind call and checks the three parts of the
// outcome. The controls are then compared whole with defaults edited by change, so a row also
// fails when an action it does not mention was altered.
TEST(ControlsBinding, KeysAreAddedMovedTakenOffOrRefused) {
    const struct {
        const char* what;
        Action action;
        PhysicalPress press;
        Kind kind;
        // For Added, the action that lost the press; for Refused, the action that keeps it, which
        // for Back's own Escape is Back itself.
        std::optional<Action> other;
        std::optional<int> pushedOut;
        std::function<void(Controls&)> change;  // from the defaults
    } cases[] = {
        {"a new key joins",
         Action::Fire,
         KeyPress("W"),
         Kind::Added,
         {},
         {},
         [](Controls& c) {
             c[Action::Fire].keys = {Code("Space"), Code("W")};
         }},
        {"another action's key moves over",
         Action::Fire,
         KeyPress("Left"),
         Kind::Added,
         Action::Left,
         {},
         [](Controls& c) {
             c[Action::Fire].keys = {Code("Space"), Code("Left")};
             // Left may end up with no key at all, while Down's only key has to stay put.
             c[Action::Left].keys.clear();
         }},
        {"the action's own key comes off",
         Action::Select,
         KeyPress("Return"),
         Kind::Removed,
         {},
         {},
         [](Controls& c) { c[Action::Select].keys = {Code("Keypad Enter")}; }},
        {"a fourth key pushes out the oldest",
         Action::Louder,
         KeyPress("L"),
         Kind::Added,
         {},
         Code("+"),
         [](Controls& c) {
             // Three keys are the limit: L goes in at the end and +, the first, drops out.
             c[Action::Louder].keys = {Code("="), Code("Keypad +"), Code("L")};
         }},
        {"Back keeps its only key",
         Action::Back,
         KeyPress("Escape"),
         Kind::Refused,
         Action::Back,
         {},
         [](Controls&) {}},
        {"Down's only key does not move",
         Action::Fire,
         KeyPress("Down"),
         Kind::Refused,
         Action::Down,
         {},
         [](Controls&) {}},
        {"F1 is never bound",
         Action::Fire,
         KeyPress("F1"),
         Kind::Unusable,
         {},
         {},
         [](Controls&) {}},
        {"a key without a name",
         Action::Fire,
         PhysicalPress{PhysicalPress::Kind::Key, 0},
         Kind::Unusable,
         {},
         {},
         [](Controls&) {}},
        {"a pad button moves from Fire",
         Action::Pause,
         ButtonPress("a"),
         Kind::Added,
         Action::Fire,
         {},
         [](Controls& c) {
             c[Action::Pause].buttons = {Button("start"), Button("a")};
             c[Action::Fire].buttons = {Button("b"), Button("x")};
         }},
        {"a pad's last button may go",
         Action::Pause,
         ButtonPress("start"),
         Kind::Removed,
         {},
         {},
         [](Controls& c) { c[Action::Pause].buttons.clear(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Controls controls = DefaultControls();
        const BindOutcome outcome = Bind(controls, c.action, c.press);
        EXPECT_EQ(outcome.kind, c.kind);
        EXPECT_EQ(outcome.other, c.other);
        EXPECT_EQ(outcome.pushedOut, c.pushedOut);
        Controls expected = DefaultControls();
        // An empty change leaves plain defaults, so the refused and unusable rows prove that Bind
        // altered nothing.
        c.change(expected);
        EXPECT_EQ(controls, expected);
    }
}

}  // namespace
}  // namespace zf
