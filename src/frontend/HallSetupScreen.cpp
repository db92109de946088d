/*
 * Lets the player change a copy of the settings, one line at a time. EnterHallSetup fills the
 * view, then each HallSetupPass draws, flips and sends the input one of two ways: to HearEntry
 * while view.entry holds a value, otherwise to the menu and Choose. Nothing is stored here: Save
 * only tells the caller that view.settings passed the checks in Fault.
 */
#include "frontend/HallSetupScreen.h"

#include "frontend/MenuNavigation.h"
#include "presentation/Presentation.h"
#include "shell/Screen.h"
#include "shell/Screenshot.h"

namespace zf {
namespace {

constexpr float kLabelX = 16;
constexpr float kMarkerX = 4;
constexpr float kOtherLineAlpha = 0.35f;
constexpr std::size_t kShownColumns = 36;
// Indexed by the kSetup line numbers, so the order must match theirs. The gap after 84 leaves room
// for the two address lines at 100 and 116.
constexpr float kLineY[] = {40, 62, 84, 140, 155};
// The server's address and the game's own stand on the lines below its label.
constexpr float kLetterHeight = 16;

// The two steps wrap, 4 to 0 going down and 0 to 4 going up, which keeps the cursor a valid index
// into kLineY.
int CursorDown(int cursor) {
    return cursor == kSetupBackLine ? kSetupNameLine : cursor + 1;
}
int CursorUp(int cursor) {
    return cursor == kSetupNameLine ? kSetupBackLine : cursor - 1;
}
constexpr MenuCycle kSetupCycle{CursorDown, CursorUp};

// A long address shows its end, where the player types.
std::string Tail(const std::string& text) {
    // A text of 37 characters loses its first 2 and gains the "~", which makes 36 again.
    return text.size() > kShownColumns ? "~" + text.substr(text.size() - kShownColumns + 1) : text;
}

// While a line is being entered, its unfinished text stands in for the stored value, which
// HearEntry replaces only at the end.
std::string Shown(const HallSetupView& view, int line, const std::string& value) {
    return view.entry && view.cursor == line ? ShownEntry(*view.entry) : value;
}

void DrawLine(Platform& platform, const Shell& shell, const HallSetupView& view, int line,
              const std::string& text, float below = 0) {
    platform.SetAlpha(line == view.cursor ? shell.DrawAlpha : kOtherLineAlpha);
    platform.DrawText(text, kLabelX + (below > 0 ? 8 : 0), kLineY[line] + below);
}

void DrawCentred(Platform& platform, const std::string& text, float y) {
    platform.DrawText(text, static_cast<float>(kCanvasWidth - platform.TextWidth(text)) / 2.0f, y);
}

void DrawSetup(Platform& platform, const Shell& shell, const HallSetupView& view) {
    platform.SetAlpha(1);
    DrawBackground(platform, shell);
    SetTint(platform, kWhite);
    platform.SetAlpha(shell.DrawAlpha);
    DrawCentred(platform, "* HALL OF FAME SETUP *", 4);
    const HallOfFameSettings& chosen = view.settings;
    const std::string name = chosen.name.empty() ? "(NONE)" : chosen.name;
    DrawLine(platform, shell, view, kSetupNameLine, "NAME   " + Shown(view, kSetupNameLine, name));
    DrawLine(platform, shell, view, kSetupSendLine,
             std::string("SEND EVERY GAME   ") + (chosen.send ? "ON" : "OFF"));
    DrawLine(platform, shell, view, kSetupServerLine, "SERVER");
    const std::string server = chosen.server.empty() ? "(NONE)" : chosen.server;
    // Tail is applied after Shown, so the mark of the current pick, which stands at the end, stays
    // in view on a long address.
    DrawLine(platform, shell, view, kSetupServerLine, Tail(Shown(view, kSetupServerLine, server)),
             kLetterHeight);
    // This line cannot be chosen or changed, so it stays faint even when the cursor is on the
    // server.
    platform.SetAlpha(kOtherLineAlpha);
    platform.DrawText(Tail("THE GAME'S: " + (view.buildServer.empty() ? "NONE" : view.buildServer)),
                      kLabelX + 8, kLineY[kSetupServerLine] + 2 * kLetterHeight);
    DrawLine(platform, shell, view, kSetupSaveLine, "SAVE");
    DrawLine(platform, shell, view, kSetupBackLine, "BACK");
    platform.SetAlpha(shell.DrawAlpha);
    platform.DrawText("*", kMarkerX, kLineY[view.cursor]);
    if (!view.notice.empty()) {
        DrawCentred(platform, view.notice, 178);
    }
    if (view.entry) {
        DrawCentred(platform, "TYPE, OR UP/DOWN AND FIRE", 200);
        DrawCentred(platform, "ENTER: DONE  BACKSPACE: RUB OUT", 222);
    } else {
        DrawCentred(platform, "UP/DOWN: CHOOSE  ENTER: CHANGE", 200);
        DrawCentred(platform, "ESC: BACK WITHOUT SAVING", 222);
    }
}

// The stick steps the entry's choice once per push, as in the menus.
void StickStep(Platform& platform, HallSetupView& view) {
    const float y = platform.JoyY();
    // Only a nearly full push counts, and a return below it reads 0, which arms the next step.
    // lastJoyY is shared with the menu, so a push still held from there does not step again.
    const int now = y > 0.99f ? 1 : y < -0.99f ? -1 : 0;
    if (now != 0 && now != view.lastJoyY) {
        StepEntryPick(*view.entry, now);
    }
    view.lastJoyY = now;
}

// The entry starts from a copy of the stored text with no character picked (-1). The cursor must
// stay where it is until the entry ends, since HearEntry uses it to find the field to write.
void Enter(Platform& platform, HallSetupView& view) {
    view.notice.clear();
    platform.ListenForPress();
    if (view.cursor == kSetupNameLine) {
        view.entry = TextEntry{view.settings.name, kNameCharacters, kMostNameLength, true, -1};
    } else {
        view.entry =
            TextEntry{view.settings.server, kAddressCharacters, kMostServerLength, false, -1};
    }
}

void HearEntry(Platform& platform, const Shell& shell, HallSetupView& view) {
    StickStep(platform, view);
    const std::optional<PhysicalPress> press = platform.TakeHeardPress();
    if (!press) {
        return;
    }
    if (HearEntryPress(*view.entry, shell.controls, *press) == EntryStep::Going) {
        // Listening is asked for again after each press that leaves the entry going, as Enter did
        // for the first one.
        platform.ListenForPress();
        return;
    }
    std::string& field = view.cursor == kSetupNameLine ? view.settings.name : view.settings.server;
    // The text must be copied out before the reset destroys the entry.
    field = view.entry->text;
    view.entry.reset();
    // Drops what is still pending, so that the press that ended the entry does not also act on the
    // menu in the next frame.
    platform.FlushKeys();
}

// Why the choice cannot be kept as it is; empty when it can.
std::string Fault(const HallOfFameSettings& settings) {
    // An empty name or address passes these two checks, so either can be cleared while sending is
    // off.
    if (!settings.name.empty() && !IsPlayerName(settings.name)) {
        return "A NAME NEEDS A LETTER OR DIGIT";
    }
    if (!settings.server.empty() && !IsServerAddress(settings.server)) {
        return "AN ADDRESS STARTS HTTP:// OR HTTPS://";
    }
    // What is filled in is well formed by now, so only emptiness is left to check: sending on with
    // a name but no server is refused.
    if (settings.send && (settings.name.empty() || settings.server.empty())) {
        return "SENDING NEEDS A NAME AND A SERVER";
    }
    return {};
}

// Stay is also the answer when an entry was just opened; the caller tells the two apart by
// view.entry.
HallSetupResult Choose(Platform& platform, HallSetupView& view) {
    switch (view.cursor) {
        case kSetupNameLine:
        case kSetupServerLine:
            Enter(platform, view);
            return HallSetupResult::Stay;
        case kSetupSendLine:
            view.settings.send = !view.settings.send;
            view.notice.clear();
            return HallSetupResult::Stay;
        case kSetupSaveLine:
            // The notice is both message and verdict: an empty one means that the settings can be
            // saved.
            view.notice = Fault(view.settings);
            return view.notice.empty() ? HallSetupResult::Save : HallSetupResult::Stay;
        default:
            return HallSetupResult::Leave;
    }
}

}  // namespace

void EnterHallSetup(Platform& platform, HallSetupView& view, const HallOfFameSettings& current,
                    const std::string& buildServer) {
    // The view is cleared before the settings are copied in, so neither reference passed in may
    // point into the view itself.
    view = HallSetupView{};
    view.settings = current;
    view.buildServer = buildServer;
    // Keeps the key that opened the screen from acting on its first line.
    platform.FlushKeys();
}

HallSetupResult HallSetupPass(Platform& platform, const Shell& shell, HallSetupView& view) {
    DrawSetup(platform, shell, view);
    platform.FlipFrame();
    // During an entry the menu, screenshot and Escape keys are not asked here; the press goes to
    // the entry instead.
    if (view.entry) {
        HearEntry(platform, shell, view);
        return HallSetupResult::Stay;
    }
    ScreenshotKey(platform, shell.DataDirectory);
    NavigateMenu(platform, kSetupCycle, view.cursor, view.lastJoyY);
    if (SelectionPressed(platform)) {
        const HallSetupResult result = Choose(platform, view);
        // A newly opened entry returns at once, so Escape is not asked in a frame that has begun
        // to listen.
        if (result != HallSetupResult::Stay || view.entry) {
            return result;
        }
    }
    return platform.KeyHit(Key::Escape) > 0 ? HallSetupResult::Leave : HallSetupResult::Stay;
}

}  // namespace zf
