#pragma once
// The games waiting for the hall of fame: a folder of the data directory where a finished
// game's file stays until the server has answered it, sent one at a time. A game played
// offline, or one whose send was cut off by a closed window or a killed process, goes at the
// next chance: the next start, or within a minute while the game runs. A file sent again after
// a reply that never came is safe: the server answers it with the entry it already has.
//
// Everything it does happens in Poll, called once a frame: it starts a request when one is
// due and reads the reply when it has come, and never waits for the network.

#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "platform/Network.h"

namespace zf {

struct HallAccount {
    std::string server;  // the hall of fame's address, "https://host" or "http://host:port"
    std::string name;
    std::string secret;  // empty until the name is registered
    bool operator==(const HallAccount&) const = default;
};

struct OutboxNews {
    std::vector<std::string> lines;     // for the overlay, in the order they came
    std::optional<std::string> secret;  // the secret a name was just given: the caller keeps it
};

class Outbox {
  public:
    // folder: the outbox, made when the first game is put in.
    Outbox(std::string folder, HttpClient& client);

    // Puts a finished game's file in, saved whole or not at all, and makes sending due at once.
    // False when it cannot be written.
    bool Add(const std::string& fileName, std::span<const std::uint8_t> bytes);

    // Registers the name when it has no secret yet, then sends what waits. nowMs: a steady
    // clock in milliseconds.
    OutboxNews Poll(const HallAccount& account, std::int64_t nowMs);

    // The games waiting, by file name, oldest first.
    std::vector<std::string> Waiting() const;

  private:
    enum class Asked { Nothing, Name, Game };
    struct WaitingGame {
        std::string fileName;
        std::vector<std::uint8_t> bytes;
    };

    void Start(OutboxNews& news);
    // The oldest game that reads; one that does not is said once and passed over.
    std::optional<WaitingGame> NextGame(OutboxNews& news);
    void Answered(const HttpReply& reply, std::int64_t nowMs, OutboxNews& news);

    std::string folder_;
    HttpClient& client_;
    HallAccount account_;      // as last polled; a change lifts a hold
    HallAccount askedFor_;     // the account of the request on its way
    std::string givenSecret_;  // a secret the server gave and the caller has not passed back yet
    RequestId request_ = 0;
    Asked asked_ = Asked::Nothing;
    std::string sending_;     // the file on its way
    std::int64_t dueMs_ = 0;  // when the next request may start
    bool serverAskedToWait_ = false;
    bool held_ = false;
    bool sayLater_ = false;       // a game was just put in: say once when it has to wait
    std::set<std::string> done_;  // answered, even when the file could not be removed
};

}  // namespace zf
