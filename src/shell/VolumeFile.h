#pragma once
// The master volume and its mute, kept in zf.vol in the data directory: the level in
// percent on the first line (0 to 100, in steps of 10), 1 for muted or 0 on the second.

#include <string>

namespace zf {

inline constexpr int kVolumeStep = 10;
inline constexpr int kVolumeFull = 100;

struct Volume {
    int Level = kVolumeFull;
    bool Muted = false;
};

// A missing or damaged file (a line that is not such a number) gives full volume, not
// muted. Removes first what a save killed half-way left beside the file.
Volume LoadVolume(const std::string& dataDirectory);
// A save that fails says so on the terminal and play goes on: only the volume is not kept.
void SaveVolume(const std::string& dataDirectory, const Volume& volume);

}  // namespace zf
