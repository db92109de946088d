#pragma once
// The save of a small settings-like text file: one value a line, written through a
// temporary so that a failed save keeps the old file.

#include <string>
#include <vector>

namespace zf {

// Writes lines to path, each ended by "\r\n", replacing what was there. When the file
// cannot be created, written or closed, raises RuntimeError(failure) after the old file
// was kept: the player hears of it rather than losing what was saved before.
void SaveSettingsLikeFile(const std::string& path, const std::vector<std::string>& lines,
                          const std::string& failure);

}  // namespace zf
