/*
 * Reads and writes the settings and the high score as plain text, one value a line with no names,
 * so the order of the lines is the format. Loading fills the shell from the file, or creates the
 * file from the shell's present values when it cannot be opened. The number readers accept damaged
 * text: they take the leading number, give 0 when there is none and hold values to the type's
 * range. Saving goes through SaveSettingsLikeFile, which raises the error when a write fails.
 */
#include "shell/SettingsFiles.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <utility>

#include "platform/Files.h"
#include "shell/Saturate.h"
#include "shell/Screen.h"
#include "shell/SettingsLikeFile.h"

namespace zf {

namespace {

constexpr const char* kSettingsFile = "zf.cfg";
constexpr const char* kScoreFile = "zf.dat";
constexpr const char* kSettingsError = "Cannot write configuration file";
constexpr const char* kScoreError = "Cannot write score file";

// The cast matters here and in IsDigit: a char above 127 may be negative, and passing that to the
// character tests is undefined.
std::size_t SkipSpace(const std::string& line, std::size_t at) {
    while (at < line.size() && std::isspace(static_cast<unsigned char>(line[at])) != 0) {
        ++at;
    }
    return at;
}

// False at or past the end of the line, so the loops and look-aheads built on it need no bounds
// check of their own.
bool IsDigit(const std::string& line, std::size_t at) {
    return at < line.size() && std::isdigit(static_cast<unsigned char>(line[at])) != 0;
}

std::size_t SkipDigits(const std::string& line, std::size_t at) {
    while (IsDigit(line, at)) {
        ++at;
    }
    return at;
}

// The length of the decimal number at the start of text (sign, digits, fraction,
// exponent), or 0 when there is none. Words such as "inf" or "nan" are not numbers here.
std::size_t DecimalNumberLength(const std::string& text) {
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        ++at;
    }
    const std::size_t integerStart = at;
    at = SkipDigits(text, at);
    bool digits = at > integerStart;
    if (at < text.size() && text[at] == '.') {
        const std::size_t fractionStart = at + 1;
        const std::size_t fractionEnd = SkipDigits(text, fractionStart);
        // Digits on either side of the point are enough: ".5" and "5." are numbers, while "." and
        // "-" are not.
        digits = digits || fractionEnd > fractionStart;
        at = fractionEnd;
    }
    if (!digits) {
        return 0;
    }
    // The exponent counts only when a digit follows it, so "1.5e+" has length 3 and reads as 1.5,
    // while "1.5e+2" has length 6.
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        std::size_t exponent = at + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) {
            ++exponent;
        }
        if (IsDigit(text, exponent)) {
            at = SkipDigits(text, exponent);
        }
    }
    return at;
}

// A damaged or hand-edited scale must not leave the player without a display, nor with
// one larger than the screen: fall back to the renderer's own start value.
void MendScale(Shell& shell, DisplaySize largest) {
    // RendererFlag must be set before the settings are loaded, since it chooses the fallback: 2
    // under OpenGL, 1 unscaled. The mended scale reaches the file with the next save.
    if (!ScaleFits(shell.MainScreen, largest)) {
        shell.MainScreen.Scale = StartScale(shell.RendererFlag);
    }
}

void WriteSettingsFile(const Shell& shell) {
    // During a daily game shell.settings holds the start values, so the player's own are written
    // instead. The display's depth and scale come from the shell either way.
    const GameSettings settings = shell.ownSettings.value_or(shell.settings);
    // LoadSettings reads these six lines by position; a value added or moved here must be added or
    // moved there too.
    SaveSettingsLikeFile(
        PathInDir(shell.DataDirectory, kSettingsFile),
        {std::to_string(shell.MainScreen.SDepth), FormatScale(shell.MainScreen.Scale),
         std::to_string(settings.Style), std::to_string(settings.Backdrop),
         std::to_string(settings.FullColour), std::to_string(settings.BunkerCount)},
        kSettingsError);
}

void WriteScoreFile(const Shell& shell) {
    SaveSettingsLikeFile(PathInDir(shell.DataDirectory, kScoreFile),
                         {std::to_string(shell.HiScore)}, kScoreError);
}

}  // namespace

int ReadIntegerLine(const std::string& line) {
    std::size_t at = SkipSpace(line, 0);
    const bool negative = at < line.size() && line[at] == '-';
    if (at < line.size() && (line[at] == '+' || line[at] == '-')) {
        ++at;
    }
    // Digits beyond the range of int saturate at its limit instead of overflowing.
    const std::int64_t limit = negative
                                   ? -static_cast<std::int64_t>(std::numeric_limits<int>::min())
                                   : std::numeric_limits<int>::max();
    // 64 bits hold each step before it is cut to the limit: at most 2147483648 * 10 + 9. So
    // "2147483650" gives 2147483647, and "-99999999999" gives -2147483648, whose magnitude an int
    // could not hold before the sign is applied.
    std::int64_t value = 0;
    for (; IsDigit(line, at); ++at) {
        value = std::min<std::int64_t>(value * 10 + (line[at] - '0'), limit);
    }
    return static_cast<int>(negative ? -value : value);
}

float ReadFloatLine(const std::string& line) {
    // Only the measured part goes to strtod, which by itself would also accept "inf", "nan" and
    // hexadecimal; "0x10" reads as 0.
    const std::string text = line.substr(SkipSpace(line, 0));
    const std::size_t length = DecimalNumberLength(text);
    if (length == 0) {
        return 0.0f;
    }
    // strtod gives infinity for an exponent too large, and that saturates as a float too.
    return RoundToSingle(std::strtod(text.substr(0, length).c_str(), nullptr));
}

// Nine significant digits bring the same float back when read again. The "#" keeps the point and
// the trailing zeros, so 2 is written as "2.00000000".
std::string FormatScale(float scale) {
    char text[64];
    std::snprintf(text, sizeof text, "%#.9g", static_cast<double>(scale));
    return text;
}

void LoadSettings(Shell& shell, DisplaySize largestDisplay) {
    TextFilePtr file = OpenFile(PathInDir(shell.DataDirectory, kSettingsFile));
    // The values already in the shell become the new file, and the scale is not checked on this
    // path.
    if (file == nullptr) {
        WriteSettingsFile(shell);
        return;
    }
    // Read as a float and then truncated, so "16.9" gives 16 and a huge number saturates.
    shell.MainScreen.SDepth = TruncateToInt32(ReadFloatLine(ReadLine(*file)));
    shell.MainScreen.Scale = ReadFloatLine(ReadLine(*file));
    shell.settings.Style = ReadIntegerLine(ReadLine(*file));
    shell.settings.Backdrop = ReadIntegerLine(ReadLine(*file));
    shell.settings.FullColour = ReadIntegerLine(ReadLine(*file));
    shell.settings.BunkerCount = ReadIntegerLine(ReadLine(*file));
    CloseFile(std::move(file));
    // Runs after the file is closed and its scale read; a scale of 0 from an unreadable line is
    // replaced here.
    MendScale(shell, largestDisplay);
}

void SaveSettings(const Shell& shell) {
    WriteSettingsFile(shell);
}

void LoadHiScore(Shell& shell) {
    // Set before the file is opened, so that a missing file is created with the start score
    // whatever the shell held before.
    shell.HiScore = kHiScoreStart;
    TextFilePtr file = OpenFile(PathInDir(shell.DataDirectory, kScoreFile));
    if (file == nullptr) {
        WriteScoreFile(shell);
        return;
    }
    shell.HiScore = ReadIntegerLine(ReadLine(*file));
    CloseFile(std::move(file));
}

void SaveHiScore(const Shell& shell) {
    WriteScoreFile(shell);
}

void RemoveStaleSaves(const Shell& shell) {
    RemoveStaleTemporaries(PathInDir(shell.DataDirectory, kSettingsFile));
    RemoveStaleTemporaries(PathInDir(shell.DataDirectory, kScoreFile));
}

}  // namespace zf
