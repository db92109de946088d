#pragma once
// Verifying a recorded game: its bytes in, a verdict out. Play runs again from the file's
// start with its recorded answers, every state check compared as it comes; what the verdict
// reports is what play gave, and a file that claims otherwise does not verify. Nothing is
// drawn and no file is written; each verifier keeps its own platform, so several can run at
// once, one to a thread.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "play/GameState.h"
#include "replay/ReplayFile.h"
#include "shell/Shell.h"

namespace zf {

// Where the game stood at the end of one second of play.
struct SecondOfPlay {
    int score = 0;
    int lives = 0;
    bool operator==(const SecondOfPlay&) const = default;
};

struct ReplayVerdict {
    bool verified = false;
    // Why it does not verify, a sentence: the reader's reason, or the first frame that
    // differs and how.
    std::string reason;
    // The file's header as read; its default when the file could not be read.
    ReplayHeader header;
    // What play gave, as far as it went.
    int score = 0;
    int wave = 0;
    std::uint32_t frames = 0;
    bool finished = false;              // play ended the game (not cut short)
    std::vector<SecondOfPlay> seconds;  // one for each whole second of play
};

// Plays replay on platform from the state start-up left in shell and game, to the end of the
// file or its first difference. A daily game that does not start as its date's is not played.
ReplayVerdict PlayForVerdict(const Replay& replay, Platform& platform, Shell& shell,
                             GameState& game);

class ReplayVerifier {
  public:
    // Loads the built-in pictures collisions are tested on, once.
    ReplayVerifier();
    ~ReplayVerifier();
    ReplayVerifier(const ReplayVerifier&) = delete;
    ReplayVerifier& operator=(const ReplayVerifier&) = delete;

    ReplayVerdict Verify(std::span<const std::uint8_t> bytes);

  private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace zf
