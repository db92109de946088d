#pragma once
// The hall of fame as a run of the game sends to it: what the program's caller hands in (the
// client, the player's settings and where a new secret goes) and what the run has done with
// it. Sending is on only when the caller gave a client, an address and a name. The headless
// runner gives none, so no answer can ever reach its traces.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/Network.h"
#include "shell/HallOfFameFile.h"
#include "shell/Outbox.h"

namespace zf {

struct HallLink {
    HttpClient* client = nullptr;
    HallAccount account;
    // Every finished game sent, or only those the player sends from the replay list.
    bool sendEvery = true;
    // Given the secret a name was just registered with, for the caller to keep.
    std::function<void(const std::string& secret)> keepSecret;
    // What the run has done.
    std::unique_ptr<Outbox> outbox;  // made at the first frame with sending on
    std::int64_t frames = 0;         // the outbox's clock: frames polled, at 60 a second
    std::string notice;              // the last answer, shown over the picture for a while
    int noticeFrames = 0;
};

struct World;

bool SendingOn(const HallLink& hall);
// At start-up, once the data directory is known: the player's choice in zf.hof and the
// secret kept for the name, when the run has a client and its caller named no account. The
// account is taken with sending every game off too, for the games the player sends by hand.
void LoadHallAccount(World& world);
// The player's choice from the setup screen: saved in zf.hof, the kept secret let go of when
// the name or the server changed, and the run's account following it at once.
void KeepHallChoice(World& world, const HallOfFameSettings& chosen);
// Once a frame, on every screen: the outbox polled and its latest answer shown.
void HallStep(World& world);
// A line over the picture for a while.
void ShowHallNotice(HallLink& hall, std::string line);
// A game that has just ended, its file kept: a copy goes into the outbox, when sending is on
// and every game is to be sent.
void SendFinishedGame(World& world);
// Any recorded game's file, as the replay list would send a kept one: a copy into the outbox,
// when sending is on; when it cannot be read or kept, the overlay says so.
void SendGameFile(World& world, const std::string& path);

}  // namespace zf
