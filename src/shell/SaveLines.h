#pragma once
// One save of a small text file, as every file the game keeps is saved.

#include <span>
#include <string>

namespace zf {

// Writes the lines, each with CR LF, through WriteFile's temporary: the file is replaced
// complete or not at all. False when it could not be written.
bool SaveLines(const std::string& path, std::span<const std::string> lines);

}  // namespace zf
