/*
 * Turns the shell's settings into the text of the options menu and draws it. The line number ties
 * it all together: it picks the text, gives the height, and is compared with MenuCursor to find
 * the selected line. Nothing is changed here but the platform's tint and alpha.
 */
#include "frontend/OptionsLines.h"

#include <array>

#include "presentation/Presentation.h"

namespace zf {

namespace {

// A line is drawn only if it is listed here; a case in OptionsLineText alone does not show it.
constexpr std::array<int, 7> kLines{kResolutionLine, kScreenLine,  kStyleLine, kBackdropLine,
                                    kColourLine,     kBunkersLine, kReturnLine};

// Any style but the first two draws the third sprite set, so it is named as that.
std::string StyleName(int style) {
    switch (style) {
        case 1:
            return "ZENTAFLORIX";
        case 2:
            return "CLASSIC";
        default:
            return "ATARI 2600";
    }
}

// A number without a picture shows none.
std::string BackdropName(int backdrop) {
    switch (backdrop) {
        case 1:
            return "INVADERS";
        case 2:
            return "DELUXE INVADERS";
        case 3:
            return "ZENTAFLORIX";
        default:
            return "NO BACKDROP";
    }
}

float LineY(int line) {
    return static_cast<float>(70 + 10 * line);
}

}  // namespace

std::string OptionsLineText(const Shell& shell, int line) {
    const GameSettings& settings = shell.settings;
    switch (line) {
        case kResolutionLine:
            return "RESOLUTION: " + DisplaySizeLabel(shell.MainScreen);
        case kScreenLine:
            // One side of the + has to be a std::string, since two plain literals cannot be
            // joined.
            return std::string("SCREEN    : ") +
                   (shell.MainScreen.SDepth == 0 ? "WINDOWED" : "FULL");
        case kStyleLine:
            return "STYLE     : " + StyleName(settings.Style);
        case kBackdropLine:
            return "BACKDROP  : " + BackdropName(settings.Backdrop);
        case kColourLine:
            return std::string("COLOUR    : ") +
                   (settings.FullColour != 0 ? "FULL COLOUR" : "MONO");
        case kBunkersLine:
            return "BUNKERS   : " + std::to_string(settings.BunkerCount);
        case kReturnLine:
            return "RETURN TO MAIN SCREEN";
        default:
            // A number with no line, such as 7 or 8, gives an empty text.
            return {};
    }
}

void DrawOptionsLines(Platform& platform, const Shell& shell) {
    SetTint(platform, kWhite);
    for (const int line : kLines) {
        platform.SetAlpha(0.1f);
        if (shell.MenuCursor == line) {
            platform.SetAlpha(shell.DrawAlpha);
        }
        platform.DrawText(OptionsLineText(shell, line), 50, LineY(line));
    }
    // The last line usually leaves the faint alpha set, which would dim the marker.
    platform.SetAlpha(shell.DrawAlpha);
    platform.DrawText("*", 40, LineY(shell.MenuCursor));
}

}  // namespace zf
