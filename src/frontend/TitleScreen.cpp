/*
 * Draws and presents the title screen a frame at a time and turns the keys read after the flip
 * into a TitleResult for the caller. EnterTitle has to run before the first TitlePass of a visit,
 * because it resets the fade in FrontendState and the cursor in Shell that each pass then carries
 * on from. Alpha and tint stay set on the platform between draws, so the order of the drawing
 * steps decides how each one looks.
 */
#include "frontend/TitleScreen.h"

#include <array>

#include "frontend/MenuNavigation.h"
#include "play/Hud.h"
#include "presentation/Presentation.h"
#include "shell/Screenshot.h"

namespace zf {

namespace {

// Steps first and then wraps: from QUIT, 3 becomes 4 and so returns to 1.
int TitleCursorDown(int cursor) {
    ++cursor;
    return cursor == kQuitLine + 1 ? kStartGameLine : cursor;
}

int TitleCursorUp(int cursor) {
    --cursor;
    return cursor == kStartGameLine - 1 ? kQuitLine : cursor;
}

constexpr MenuCycle kTitleCycle{TitleCursorDown, TitleCursorUp};

TitleResult ConfirmedLine(int cursor) {
    switch (cursor) {
        case kStartGameLine:
            return TitleResult::StartGame;
        case kOptionsLine:
            return TitleResult::Options;
        case kQuitLine:
            return TitleResult::Quit;
        default:
            return TitleResult::Stay;
    }
}

struct TextLine {
    const char* text;
    float x, y;
};

// The last four rows share their y with the pictures in DrawAdvanceTable, so a row and its picture
// must move together.
constexpr std::array<TextLine, 7> kTitleTexts{{
    {"PLAY", 140, 30},
    {"ZENTA    FLORIX", 100, 50},
    {"* SCORE ADVANCE TABLE *", 70, 70},
    {"= ? MYSTERY", 130, 90},
    {"= 30 POINTS", 130, 110},
    {"= 20 POINTS", 130, 130},
    {"= 10 POINTS", 130, 150},
}};

constexpr std::array<TextLine, 3> kMenuLines{{
    {"START GAME", 120, 170},
    {"OPTIONS", 130, 185},
    {"QUIT", 145, 200},
}};

constexpr TextLine kCreditLine{"F1 CONTROLS F2 REPLAYS F3 DAILY F4 HALL", 4, 225};

void DrawLargePicture(Platform& platform, const Shell& shell, const FrontendState& front) {
    platform.SetAlpha(front.TitleFadeAlpha);
    const SpriteSet sprites = SpriteSetFor(shell.assets, shell.settings.Style);
    platform.DrawImageRect(sprites.invader10, 80, 60, 160, 160, 0);
}

// Climbs to just above DrawAlpha and falls to just below 0, one thousandth per frame.
void StepTitleFade(FrontendState& front, float drawAlpha) {
    // With a DrawAlpha of 0.5 the climb takes about 500 frames before the step changes sign.
    front.TitleFadeAlpha += front.TitleFadeStep;
    if (front.TitleFadeAlpha >= drawAlpha || front.TitleFadeAlpha <= 0) {
        front.TitleFadeStep = -front.TitleFadeStep;
    }
}

void DrawTitleTexts(Platform& platform, const Shell& shell, int score) {
    platform.SetAlpha(shell.DrawAlpha);
    DrawScoreHeader(platform, score, shell.HiScore);
    for (const TextLine& line : kTitleTexts) {
        platform.DrawText(line.text, line.x, line.y);
    }
}

void DrawAdvanceTable(Platform& platform, const Shell& shell) {
    const SpriteSet sprites = SpriteSetFor(shell.assets, shell.settings.Style);
    TintIfColour(platform, shell.settings, kRed);
    platform.DrawImage(shell.assets.ufo, 90, 90, 0);
    TintIfColour(platform, shell.settings, kGreen);
    platform.DrawImage(sprites.invader30, 100, 110, 0);
    TintIfColour(platform, shell.settings, kCyan);
    platform.DrawImage(sprites.invader20, 100, 130, 0);
    TintIfColour(platform, shell.settings, kMagenta);
    platform.DrawImage(sprites.invader10, 100, 150, 0);
}

void DrawTitleMenu(Platform& platform, const Shell& shell) {
    for (std::size_t i = 0; i < kMenuLines.size(); ++i) {
        platform.SetAlpha(0.1f);
        // Index 0 is cursor value 1, so the order of kMenuLines must match the k...Line constants.
        if (shell.MenuCursor == static_cast<int>(i) + 1) {
            platform.SetAlpha(shell.DrawAlpha);
        }
        platform.DrawText(kMenuLines[i].text, kMenuLines[i].x, kMenuLines[i].y);
    }
}

}  // namespace

void EnterTitle(Platform& platform, Shell& shell, FrontendState& front) {
    // The picture is drawn before the fade steps, so the first frame shows it at alpha 0.
    front.TitleFadeAlpha = 0;
    front.TitleFadeStep = 0.001f;
    shell.MenuCursor = kStartGameLine;
    platform.FlushKeys();
}

TitleResult TitlePass(Platform& platform, Shell& shell, FrontendState& front, int score) {
    platform.SetAlpha(1);
    DrawBackground(platform, shell);
    DrawLargePicture(platform, shell, front);
    StepTitleFade(front, shell.DrawAlpha);
    DrawTitleTexts(platform, shell, score);
    DrawAdvanceTable(platform, shell);
    // The advance table may leave its last tint set, which would otherwise colour the menu and the
    // credit line.
    SetTint(platform, kWhite);
    DrawTitleMenu(platform, shell);
    // The menu leaves alpha at 0.1 unless QUIT, its last line, is highlighted.
    platform.SetAlpha(shell.DrawAlpha);
    platform.DrawText(kCreditLine.text, kCreditLine.x, kCreditLine.y);
    platform.FlipFrame();

    // Moves the cursor before the selection test, so a move and a confirmation in the same pass
    // give the new line, though the picture already presented shows the old one.
    NavigateMenu(platform, kTitleCycle, shell.MenuCursor, front.LastJoyY);
    ScreenshotKey(platform, shell.DataDirectory);
    // The first match wins: a confirmed line returns before F1, F4 and F3 are asked.
    if (SelectionPressed(platform)) {
        return ConfirmedLine(shell.MenuCursor);
    }
    if (platform.KeyHit(Key::F1) > 0) {
        return TitleResult::Controls;
    }
    if (platform.KeyHit(Key::F4) > 0) {
        return TitleResult::HallOfFame;
    }
    return platform.KeyHit(Key::F3) > 0 ? TitleResult::DailyGame : TitleResult::Stay;
}

}  // namespace zf
