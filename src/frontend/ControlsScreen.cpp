/*
 * Runs the controls screen one frame at a time in two modes, told apart by view.listening: moving
 * the cursor, or waiting for the press to bind. Choosing an action starts the listening; the first
 * press heard ends it, is tried by Bind on a copy of the controls, and leaves a notice for the
 * next picture. Shell, platform and saved file are brought up to date together in Apply.
 * EnterControls has to set up the view before the first pass.
 */
#include "frontend/ControlsScreen.h"

#include <algorithm>
#include <cctype>

#include "frontend/ControlsBinding.h"
#include "frontend/MenuNavigation.h"
#include "presentation/Presentation.h"
#include "shell/ControlsFile.h"
#include "shell/Screenshot.h"

namespace zf {

namespace {

constexpr float kMarkerX = 4;
constexpr float kNameX = 12;
constexpr float kBindingsX = 108;
constexpr float kFirstRowY = 20;
constexpr float kRowStep = 11;
constexpr float kResetY = 166;
constexpr float kLeaveY = 177;
constexpr float kKeysDetailY = 194;
constexpr float kPadDetailY = 205;
constexpr float kBottomY = 222;
constexpr std::size_t kBindingsColumns = 26;
constexpr std::size_t kFullColumns = 39;
constexpr float kBackdropAlpha = 0.25f;
// Brighter than a menu's 0.1: every line is read here, not only the chosen one.
constexpr float kOtherLineAlpha = 0.3f;

int CursorDown(int cursor) {
    return cursor == kLeaveLine ? 1 : cursor + 1;
}
int CursorUp(int cursor) {
    return cursor == 1 ? kLeaveLine : cursor - 1;
}
constexpr MenuCycle kControlsCycle{CursorDown, CursorUp};

// Cuts text that is too long and marks the cut with '~': 27 characters in 26 columns become the
// first 25 and the '~'. At least one column is needed, or columns - 1 wraps round.
std::string Fitted(std::string text, std::size_t columns) {
    if (text.size() > columns) {
        text.resize(columns - 1);
        text += '~';
    }
    return text;
}

std::string ActionLabel(Action action) {
    std::string name(ActionName(action));
    for (char& c : name) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return name;
}

std::string NameOf(PhysicalPress press) {
    return Label(press);
}

std::string Listed(const std::vector<int>& codes, PhysicalPress::Kind kind, const char* separator) {
    std::string text;
    for (const int code : codes) {
        text += (text.empty() ? "" : separator) + NameOf({kind, code});
    }
    return text;
}

Action ActionAt(int line) {
    return static_cast<Action>(line - 1);
}

// A row: the keys, then the pad's buttons after a slash.
std::string RowText(const ActionBinding& binding) {
    std::string text = Listed(binding.keys, PhysicalPress::Kind::Key, ", ");
    if (!binding.buttons.empty()) {
        text += (text.empty() ? "/ " : " / ") +
                Listed(binding.buttons, PhysicalPress::Kind::Button, ", ");
    }
    return Fitted(text, kBindingsColumns);
}

void DrawListLine(Platform& platform, const Shell& shell, bool chosen, const std::string& text,
                  float x, float y) {
    platform.SetAlpha(chosen ? shell.DrawAlpha : kOtherLineAlpha);
    platform.DrawText(text, x, y);
}

void DrawRows(Platform& platform, const Shell& shell, const ControlsView& view) {
    for (int line = 1; line <= kActionCount; ++line) {
        const float y = kFirstRowY + kRowStep * static_cast<float>(line - 1);
        const bool chosen = line == view.cursor;
        const std::string bindings = chosen && view.listening
                                         ? "PRESS A KEY OR BUTTON"
                                         : RowText(shell.controls[ActionAt(line)]);
        DrawListLine(platform, shell, chosen, ActionLabel(ActionAt(line)), kNameX, y);
        DrawListLine(platform, shell, chosen, bindings, kBindingsX, y);
        if (line == view.markedLine) {
            DrawListLine(platform, shell, true, "-", kMarkerX, y);
        }
    }
    DrawListLine(platform, shell, view.cursor == kResetLine, "RESET TO DEFAULTS", kNameX, kResetY);
    DrawListLine(platform, shell, view.cursor == kLeaveLine, "BACK", kNameX, kLeaveY);
    // The last line drawn may have left the faint alpha behind, and the marker is to show at
    // DrawAlpha.
    platform.SetAlpha(shell.DrawAlpha);
    const float markerY = view.cursor <= kActionCount
                              ? kFirstRowY + kRowStep * static_cast<float>(view.cursor - 1)
                              : (view.cursor == kResetLine ? kResetY : kLeaveY);
    platform.DrawText("*", kMarkerX, markerY);
}

// The chosen action's bindings in full, which a row may have to cut short.
void DrawDetail(Platform& platform, const Shell& shell, const ControlsView& view) {
    if (view.cursor > kActionCount) {
        return;
    }
    const ActionBinding& binding = shell.controls[ActionAt(view.cursor)];
    platform.SetAlpha(shell.DrawAlpha);
    platform.DrawText(
        Fitted("KEYS: " + Listed(binding.keys, PhysicalPress::Kind::Key, ", "), kFullColumns),
        kMarkerX, kKeysDetailY);
    platform.DrawText(
        Fitted("PAD : " + Listed(binding.buttons, PhysicalPress::Kind::Button, ", "), kFullColumns),
        kMarkerX, kPadDetailY);
}

// Which keys choose and leave, as the player has them now.
std::string HelpText(const Controls& controls, bool listening) {
    if (listening) {
        return "ESCAPE: CANCEL";
    }
    // keys[0] needs both actions to have a key. Bind keeps that up by refusing to take the last
    // key of an action the menus need.
    const std::string select = NameOf({PhysicalPress::Kind::Key, controls[Action::Select].keys[0]});
    const std::string back = NameOf({PhysicalPress::Kind::Key, controls[Action::Back].keys[0]});
    return Fitted(select + ": CHANGE  " + back + ": BACK", kFullColumns);
}

void DrawControls(Platform& platform, const Shell& shell, const ControlsView& view) {
    platform.ClearScreen();
    if (shell.settings.Backdrop > 0) {
        platform.SetAlpha(kBackdropAlpha);
        DrawBackdrop(platform, shell.assets, shell.settings.Backdrop);
    }
    SetTint(platform, kWhite);
    platform.SetAlpha(shell.DrawAlpha);
    platform.DrawText("CONTROLS", 128, 2);
    DrawRows(platform, shell, view);
    DrawDetail(platform, shell, view);
    platform.SetAlpha(shell.DrawAlpha);
    // A notice from an earlier choice is not cleared when listening starts, so listening has to
    // win here for the cancel help to show.
    const std::string bottom = view.notice.empty() || view.listening
                                   ? HelpText(shell.controls, view.listening)
                                   : view.notice;
    platform.DrawText(bottom, kMarkerX, kBottomY);
}

std::string Notice(const BindOutcome& outcome, Action action, PhysicalPress press) {
    const std::string key = NameOf(press);
    const std::string name = ActionLabel(action);
    switch (outcome.kind) {
        case BindOutcome::Kind::Unusable:
            return key.empty() ? "THAT KEY CANNOT BE USED" : key + " CANNOT BE CHANGED";
        case BindOutcome::Kind::Refused:
            // Bind sets `other` whenever it refuses, even when it is the chosen action itself, so
            // it can be read unchecked.
            return ActionLabel(*outcome.other) + " NEEDS A KEY";
        case BindOutcome::Kind::Removed:
            return key + " TAKEN OFF " + name;
        case BindOutcome::Kind::Added:
            break;
    }
    // One press can both move over and push out an older code; the notice then tells of the move
    // alone.
    if (outcome.other) {
        return key + " MOVED FROM " + ActionLabel(*outcome.other);
    }
    if (outcome.pushedOut) {
        return key + " IN, " + NameOf({press.kind, *outcome.pushedOut}) + " OUT";
    }
    return key + " ADDED TO " + name;
}

void Apply(Platform& platform, Shell& shell, const Controls& controls) {
    // A refused or unusable press leaves the copy equal to the shell's controls, so nothing is
    // handed over or written for it.
    if (controls == shell.controls) {
        return;
    }
    shell.controls = controls;
    platform.SetControls(shell.controls);
    SaveControls(shell.DataDirectory, shell.controls);
}

void Hear(Platform& platform, Shell& shell, ControlsView& view) {
    const std::optional<PhysicalPress> press = platform.TakeHeardPress();
    if (!press) {
        return;
    }
    // Any press ends the listening, even one that is then refused; another try means choosing the
    // line again.
    view.listening = false;
    view.markedLine = 0;
    // These are compared as physical keys, not as the Back action, so another key the player has
    // given to Back can still be bound here. Both cancel before Bind sees them.
    if (press->kind == PhysicalPress::Kind::Key &&
        (press->code == kEscapeKeyCode || press->code == kF1KeyCode)) {
        view.notice.clear();
        return;
    }
    const Action action = ActionAt(view.cursor);
    Controls controls = shell.controls;
    const BindOutcome outcome = Bind(controls, action, *press);
    view.notice = Fitted(Notice(outcome, action, *press), kFullColumns);
    if (outcome.kind == BindOutcome::Kind::Added && outcome.other) {
        view.markedLine = static_cast<int>(*outcome.other) + 1;
    }
    Apply(platform, shell, controls);
}

ControlsResult Choose(Platform& platform, Shell& shell, ControlsView& view) {
    if (view.cursor == kLeaveLine) {
        return ControlsResult::Leave;
    }
    view.markedLine = 0;
    if (view.cursor == kResetLine) {
        Apply(platform, shell, DefaultControls());
        view.notice = "EVERY ACTION HAS ITS FIRST KEYS";
        return ControlsResult::Stay;
    }
    // From the next pass on, Hear asks for the press instead of the menu keys being read, and the
    // cursor stays on the action to be changed.
    view.listening = true;
    platform.ListenForPress();
    return ControlsResult::Stay;
}

}  // namespace

void EnterControls(Platform& platform, ControlsView& view, ActiveScreen openedFrom) {
    view = ControlsView{};
    view.openedFrom = openedFrom;
    // Drops the press that opened the screen; an F1 still pending would make the first pass leave
    // again.
    platform.FlushKeys();
}

// The picture comes before the keys, so what a pass changes is seen in the next one.
ControlsResult ControlsPass(Platform& platform, Shell& shell, ControlsView& view) {
    DrawControls(platform, shell, view);
    platform.FlipFrame();
    ScreenshotKey(platform, shell.DataDirectory);
    if (view.listening) {
        Hear(platform, shell, view);
        return ControlsResult::Stay;
    }
    // Notice and mark belong to the last choice, so they go once the cursor really moves, not on
    // each pass.
    const int before = view.cursor;
    NavigateMenu(platform, kControlsCycle, view.cursor, view.lastJoyY);
    if (view.cursor != before) {
        view.notice.clear();
        view.markedLine = 0;
    }
    if (SelectionPressed(platform) && Choose(platform, shell, view) == ControlsResult::Leave) {
        return ControlsResult::Leave;
    }
    // Both keys are read before either is tested, so that neither press is left pending for the
    // screen that follows.
    const int back = platform.KeyHit(Key::Escape);
    const int f1 = platform.KeyHit(Key::F1);
    // If this same pass has just started listening, an Escape or F1 read with it does not leave
    // the screen.
    return back + f1 > 0 && !view.listening ? ControlsResult::Leave : ControlsResult::Stay;
}

}  // namespace zf
