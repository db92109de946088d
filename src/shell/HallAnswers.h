#pragma once
// What the hall of fame's answers mean for the game: whether a sent game is done with, must
// be tried again or waits for the player, whether a name was taken, and the short line the
// overlay shows for each. Everything the server wrote is outside input: a reason reaches the
// overlay only as printable capitals, cut to the width of the picture.

#include <optional>
#include <string>
#include <string_view>

#include "platform/Network.h"

namespace zf {

enum class HallOutcome {
    Done,      // answered: the game leaves the outbox, the name has its secret
    TryLater,  // no answer, or the server is busy: the same again later
    Held,      // the server will not take it as things stand: nothing more until the player
               // changes the name, the secret or the address
};

struct HallVerdict {
    HallOutcome outcome = HallOutcome::TryLater;
    std::string line;           // for the overlay; empty when there is nothing to say
    int retryAfterSeconds = 0;  // for TryLater: how long to wait, the server's word first
    std::string secret;         // a name registered: the secret the server gave it
};

// The answer to a sent game (POST /api/games).
HallVerdict JudgeSentGame(const HttpReply& reply);
// The answer to a name registered (POST /api/players).
HallVerdict JudgeRegistration(const HttpReply& reply, std::string_view name);

// Text from outside as the overlay may show it: capitals, printable ASCII, at most maxLength
// characters (a cut one ends in "...").
std::string OverlayText(std::string_view text, std::size_t maxLength);

// The wait after no answer: short enough that a game reaches a server started again in the
// meantime within a minute, the request's own time included.
inline constexpr int kRetrySeconds = 45;

}  // namespace zf
