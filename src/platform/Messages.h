#pragma once
// The few messages the game has for the player. On Linux they go to standard error; a
// Windows program has no console, so there they also go to a log file in the data
// directory, and a fatal one is shown in a message box when the game has a window.

#include <string>

namespace zf {

// Something went wrong but the game goes on (no sound, no such full-screen mode).
void ReportProblem(const std::string& line);
// The reason the program is about to end with an error.
void ReportFatal(const std::string& line);

}  // namespace zf
