#pragma once
// zf.cfg (six settings) and zf.dat (high score) in the shell's data directory.

#include <string>

#include "shell/Shell.h"

namespace zf {

// Each raises RuntimeError("Cannot write configuration file") or
// RuntimeError("Cannot write score file") when the file cannot be written.
// A scale whose display would not fit largestDisplay is replaced by the start value.
void LoadSettings(Shell& shell, DisplaySize largestDisplay);
void SaveSettings(const Shell& shell);
void LoadHiScore(Shell& shell);
void SaveHiScore(const Shell& shell);
// Removes what saves killed half-way left beside the two files.
void RemoveStaleSaves(const Shell& shell);

// The reading rules, exposed for tests and fuzzing.
int ReadIntegerLine(const std::string& line);
float ReadFloatLine(const std::string& line);
std::string FormatScale(float scale);  // "%#.9g" of the value in double precision

}  // namespace zf
