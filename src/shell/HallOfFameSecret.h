#pragma once
// zf.secret beside zf.hof: the secret the hall of fame server gave for the player's name,
// one line, in a file only the player may read (created with mode 0600 on Linux, and never
// made wider by a save).

#include <optional>
#include <string>
#include <string_view>

namespace zf {

inline constexpr std::size_t kMostSecretLength = 256;

// Printable, without spaces, 1 to kMostSecretLength characters: what a server's secret is.
bool IsSecret(std::string_view text);

// None when there is no file; a file that holds no secret says so and counts as none, so the
// name is registered again.
std::optional<std::string> LoadHallOfFameSecret(const std::string& dataDirectory);

// Whether the secret's save has said it failed: it says so once a run.
struct SecretSaves {
    bool problemReported = false;
};
// False when the secret could not be kept; the first failure of the run says so.
bool SaveHallOfFameSecret(const std::string& dataDirectory, const std::string& secret,
                          SecretSaves& saves);

// The secret let go of, for a name or a server the player has changed: the next send
// registers the name again. False when a kept secret could not be removed.
bool ForgetHallOfFameSecret(const std::string& dataDirectory);

}  // namespace zf
