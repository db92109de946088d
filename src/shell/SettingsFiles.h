#pragma once
// zf.cfg (six settings) and zf.dat (high score) in the working directory.

#include <string>

#include "shell/Shell.h"

namespace zf {

// Each raises RuntimeError("Cannot write configuration file") or
// RuntimeError("Cannot write score file") when the file cannot be written.
void LoadSettings(Shell& shell);
void SaveSettings(const Shell& shell);
void LoadHiScore(Shell& shell);
void SaveHiScore(const Shell& shell);

// The reading rules, exposed for tests and fuzzing.
int ReadIntegerLine(const std::string& line);
float ReadFloatLine(const std::string& line);
std::string FormatScale(float scale);  // "%#.9g" of the value in double precision

}  // namespace zf
