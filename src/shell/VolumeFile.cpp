/*
 * Keeps the volume level and mute as two lines of text. Loading clears stale temporaries, reads
 * both lines and accepts them only as a pair: one bad line discards the other too, and the default
 * Volume is returned. A failed save is only reported, unlike the settings, whose failure raises an
 * error.
 */
#include "shell/VolumeFile.h"

#include <array>
#include <charconv>
#include <optional>
#include <utility>

#include "platform/Files.h"
#include "platform/Messages.h"
#include "shell/SettingsLikeFile.h"

namespace zf {

namespace {

constexpr const char* kVolumeFile = "zf.vol";

// The whole line as a whole number, spaces around it allowed.
std::optional<int> WholeNumber(const std::string& line) {
    const std::size_t first = line.find_first_not_of(" \t");
    const std::size_t last = line.find_last_not_of(" \t");
    // A blank line has no first character; returning here also keeps the unusable last from
    // reaching the pointer arithmetic below.
    if (first == std::string::npos) {
        return std::nullopt;
    }
    int value = 0;
    const char* end = line.data() + last + 1;
    const auto [stop, error] = std::from_chars(line.data() + first, end, value);
    // The number must fill the trimmed line: "50%" stops early and is refused, as is a value too
    // large for int.
    if (error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

Volume ReadVolume(const std::string& levelLine, const std::string& muteLine) {
    const std::optional<int> level = WholeNumber(levelLine);
    const std::optional<int> mute = WholeNumber(muteLine);
    // A level of 55 is in range but off the step of 10, so it is refused like 110.
    if (!level || *level < 0 || *level > kVolumeFull || *level % kVolumeStep != 0 || !mute ||
        (*mute != 0 && *mute != 1)) {
        return Volume{};
    }
    return Volume{*level, *mute == 1};
}

}  // namespace

Volume LoadVolume(const std::string& dataDirectory) {
    const std::string path = PathInDir(dataDirectory, kVolumeFile);
    RemoveStaleTemporaries(path);
    TextFilePtr file = OpenFile(path);
    if (file == nullptr) {
        return Volume{};
    }
    const std::string levelLine = ReadLine(*file);
    const std::string muteLine = ReadLine(*file);
    CloseFile(std::move(file));
    return ReadVolume(levelLine, muteLine);
}

void SaveVolume(const std::string& dataDirectory, const Volume& volume) {
    const std::array<std::string, 2> lines{std::to_string(volume.Level), volume.Muted ? "1" : "0"};
    if (!SaveLines(PathInDir(dataDirectory, kVolumeFile), lines)) {
        ReportProblem("zentaflorix: cannot write volume file " +
                      PathInDir(dataDirectory, kVolumeFile));
    }
}

}  // namespace zf
