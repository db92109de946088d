#pragma once
// The player's controls, kept in zf.keys in the data directory: one line per action,
// "Fire = Space, Left Ctrl" with the keys as SDL names them, then one line per action for
// the pad's buttons, "Pad Fire = a, b, x" with SDL's names of a game controller's buttons.
// An action may hold up to three keys and three buttons; an empty list holds none.

#include <span>
#include <string>
#include <vector>

#include "platform/Controls.h"

namespace zf {

struct ReadControlsResult {
    Controls controls;
    std::vector<std::string> problems;  // one line each, for the player
};

// The controls a file's lines give. Every action the lines leave out, and every one whose
// line cannot be read, keeps its default keys or buttons. A key given to two actions stays
// with the one whose line says so (of two lines, the first), and Select, Back, Up and Down
// are never left without a key: they take back their own default keys.
ReadControlsResult ReadControls(std::span<const std::string> lines);
std::vector<std::string> ControlsLines(const Controls& controls);

// The controls of zf.keys in the data directory, and its problems; a missing file gives the
// default controls and is not created: the file is written only when the player changes a
// binding.
ReadControlsResult ReadControlsFile(const std::string& dataDirectory);
// ReadControlsFile at start-up, each problem reported once.
Controls LoadControls(const std::string& dataDirectory);
// A save that fails says so and play goes on with the new controls, which are then lost at
// the end of the run.
void SaveControls(const std::string& dataDirectory, const Controls& controls);

}  // namespace zf
