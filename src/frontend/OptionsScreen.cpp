#include "frontend/OptionsScreen.h"

#include "frontend/MenuNavigation.h"
#include "frontend/OptionsLines.h"
#include "frontend/OptionsPreview.h"
#include "presentation/Presentation.h"
#include "shell/Screen.h"
#include "shell/Screenshot.h"

namespace zf {

namespace {

int OptionsCursorDown(int cursor) {
    ++cursor;
    if (cursor == kBunkersLine + 1) {
        return kReturnLine;
    }
    return cursor == kReturnLine + 1 ? kResolutionLine : cursor;
}

int OptionsCursorUp(int cursor) {
    --cursor;
    if (cursor == kReturnLine - 1) {
        return kBunkersLine;
    }
    return cursor == 0 ? kReturnLine : cursor;
}

constexpr MenuCycle kOptionsCycle{OptionsCursorDown, OptionsCursorUp};

// One step along lowest..highest, wrapping to lowest. A value from an edited settings file
// that lies outside joins the cycle at lowest instead of counting on for ever.
int NextInCycle(int value, int lowest, int highest) {
    return value >= lowest - 1 && value < highest ? value + 1 : lowest;
}

void ToggleColour(GameSettings& settings, float& drawAlpha) {
    settings.FullColour = settings.FullColour == 0 ? 1 : 0;
    drawAlpha = settings.FullColour != 0 ? 0.75f : 0.5f;
}

OptionsResult ApplySelection(Platform& platform, Shell& shell) {
    GameSettings& settings = shell.settings;
    switch (shell.MenuCursor) {
        case kResolutionLine:
            shell.MainScreen.ChangeResolution(platform, shell.RendererFlag, 0);
            SetDrawingState(platform, shell.DrawAlpha);
            break;
        case kScreenLine:
            shell.MainScreen.ToggleWindowed(platform, shell.RendererFlag);
            SetDrawingState(platform, shell.DrawAlpha);
            break;
        case kStyleLine:
            settings.Style = NextInCycle(settings.Style, 1, 3);
            break;
        case kBackdropLine:
            settings.Backdrop = NextInCycle(settings.Backdrop, 0, 3);
            break;
        case kColourLine:
            ToggleColour(settings, shell.DrawAlpha);
            break;
        case kBunkersLine:
            settings.BunkerCount = NextInCycle(settings.BunkerCount, 0, 4);
            break;
        case kReturnLine:
            return OptionsResult::Leave;
        default:
            break;
    }
    return OptionsResult::Stay;
}

}  // namespace

void EnterOptions(Shell& shell, FrontendState& front) {
    shell.MenuCursor = 1;
    ResetPreview(front);
}

OptionsResult OptionsPass(Platform& platform, Shell& shell, FrontendState& front) {
    WalkPreviewBase(platform, front);
    // No alpha is set first: the backdrop goes over the previous frame at the alpha last set.
    DrawBackground(platform, shell);
    platform.SetAlpha(shell.DrawAlpha);
    platform.DrawText("OPTIONS", 130, 10);
    MarchPreviewInvaders(front);
    DrawPreview(platform, shell, front);
    DrawOptionsLines(platform, shell);

    ScreenshotKey(platform, shell.DataDirectory);
    if (SelectionPressed(platform) && ApplySelection(platform, shell) == OptionsResult::Leave) {
        return OptionsResult::Leave;
    }
    NavigateMenu(platform, kOptionsCycle, shell.MenuCursor, front.LastJoyY);
    // Asked again: an F10 pressed while a selection reopened the display counts in this frame.
    ScreenshotKey(platform, shell.DataDirectory);
    if (platform.KeyHit(Key::Escape) > 0) {
        return OptionsResult::Leave;
    }
    // Like leaving, opening the controls skips the frame's flip.
    if (platform.KeyHit(Key::F1) > 0) {
        return OptionsResult::Controls;
    }
    platform.FlipFrame();
    return OptionsResult::Stay;
}

}  // namespace zf
