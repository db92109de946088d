#pragma once
// Setting up the hall of fame: the player's name, whether every finished game is sent, and
// the server's address, the build's own shown beside it. The name and the address are
// entered as TextEntry.h has it; SAVE hands the choice back, BACK or Escape leaves it.

#include <optional>
#include <string>

#include "frontend/TextEntry.h"
#include "platform/Platform.h"
#include "shell/HallOfFameFile.h"
#include "shell/Shell.h"

namespace zf {

inline constexpr int kSetupNameLine = 0;
inline constexpr int kSetupSendLine = 1;
inline constexpr int kSetupServerLine = 2;
inline constexpr int kSetupSaveLine = 3;
inline constexpr int kSetupBackLine = 4;

struct HallSetupView {
    HallOfFameSettings settings;  // as chosen so far
    std::string buildServer;      // the build's own, "" for none
    int cursor = kSetupNameLine;
    int lastJoyY = 0;
    std::optional<TextEntry> entry;  // the name or the address being entered
    std::string notice;              // why SAVE was refused
};

enum class HallSetupResult { Stay, Save, Leave };

void EnterHallSetup(Platform& platform, HallSetupView& view, const HallOfFameSettings& current,
                    const std::string& buildServer);
// One frame: drawn and presented, then the keys, or while a line is entered, the press heard.
HallSetupResult HallSetupPass(Platform& platform, const Shell& shell, HallSetupView& view);

}  // namespace zf
