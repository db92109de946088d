#pragma once
// The save of a small settings-like text file: one value a line, written through a
// temporary so that a failed save keeps the old file.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace zf {

// Writes lines to path, each ended by "\r\n", replacing what was there complete or not at
// all. False when the file could not be created, written or closed; the old file stays.
bool SaveLines(const std::string& path, std::span<const std::string> lines);

// The same for the bytes of a binary file (a recorded game).
bool SaveBytes(const std::string& path, std::span<const std::uint8_t> bytes);

// SaveLines for the files the game cannot go on without: a failed save raises
// RuntimeError(failure), so the player hears of it rather than losing what was saved before.
void SaveSettingsLikeFile(const std::string& path, const std::vector<std::string>& lines,
                          const std::string& failure);

}  // namespace zf
