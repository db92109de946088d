/*
 * Links a run of the game to the hall of fame through one HallLink in the world. Settings become
 * an account, finished or chosen games are copied into the outbox, and a step per frame polls it
 * and turns its news into a kept secret and a notice. Without a client, server and name, nothing
 * is queued or polled.
 */
#include "app/HallLink.h"

#include "app/World.h"
#include "platform/Files.h"
#include "shell/HallOfFameFile.h"
#include "shell/HallOfFameSecret.h"

namespace zf {
namespace {

constexpr int kNoticeFrames = 240;
// A kept game is a few kilobytes: a larger file is no game of ours.
constexpr std::size_t kLargestGame = 4u << 20u;

// Built on first use and then kept. It dereferences the client, so callers check SendingOn first.
Outbox& TheOutbox(World& world) {
    HallLink& hall = world.hall;
    if (!hall.outbox) {
        hall.outbox =
            std::make_unique<Outbox>(PathInDir(world.shell.DataDirectory, "outbox"), *hall.client);
    }
    return *hall.outbox;
}

void TakeHallSettings(HallLink& hall, const std::string& directory,
                      const HallOfFameSettings& settings, const std::string& secret) {
    hall.sendEvery = settings.send;
    hall.account = {settings.server, settings.name, secret};
    // The lambda is mutable because its SecretSaves carries over from one save to the next.
    hall.keepSecret = [directory, saves = SecretSaves{}](const std::string& given) mutable {
        SaveHallOfFameSecret(directory, given, saves);
    };
}

}  // namespace

void ShowHallNotice(HallLink& hall, std::string line) {
    hall.notice = std::move(line);
    hall.noticeFrames = kNoticeFrames;
}

bool SendingOn(const HallLink& hall) {
    return hall.client != nullptr && !hall.account.server.empty() && !hall.account.name.empty();
}

void LoadHallAccount(World& world) {
    HallLink& hall = world.hall;
    // An account already named by the caller wins over the files.
    if (hall.client == nullptr || !hall.account.server.empty()) {
        return;
    }
    const std::string directory = world.shell.DataDirectory;
    TakeHallSettings(hall, directory, LoadHallOfFame(directory),
                     LoadHallOfFameSecret(directory).value_or(std::string()));
}

void KeepHallChoice(World& world, const HallOfFameSettings& chosen) {
    HallLink& hall = world.hall;
    const std::string directory = world.shell.DataDirectory;
    // Read before the save below, which would otherwise leave nothing to compare with.
    const HallOfFameSettings before = LoadHallOfFame(directory);
    SaveHallOfFame(directory, chosen);
    // A secret is the server's word for one name: another name or server has none yet.
    const bool sameName = before.name == chosen.name && before.server == chosen.server;
    if (!sameName) {
        ForgetHallOfFameSecret(directory);
    }
    if (hall.client != nullptr) {
        TakeHallSettings(hall, directory, chosen, sameName ? hall.account.secret : "");
    }
}

void HallStep(World& world) {
    HallLink& hall = world.hall;
    // Counted down before the sending check, so a notice also runs out while sending is off.
    if (hall.noticeFrames > 0) {
        --hall.noticeFrames;
    }
    if (!SendingOn(hall)) {
        return;
    }
    ++hall.frames;
    // Multiplying first keeps the clock exact: 60 frames give 1000 ms, where 1000 / 60 first would
    // give 960.
    OutboxNews news = TheOutbox(world).Poll(hall.account, hall.frames * 1000 / 60);
    if (news.secret) {
        hall.account.secret = *news.secret;
        if (hall.keepSecret) {
            hall.keepSecret(*news.secret);
        }
    }
    // Of several lines only the last is shown.
    if (!news.lines.empty()) {
        ShowHallNotice(hall, news.lines.back());
    }
}

void SendFinishedGame(World& world) {
    if (world.hall.sendEvery && world.recordings.kept && !world.recordings.kept->Path().empty()) {
        SendGameFile(world, world.recordings.kept->Path());
    }
}

void SendGameFile(World& world, const std::string& path) {
    if (!SendingOn(world.hall)) {
        return;
    }
    FileBytes game = ReadFileBytes(path, kLargestGame);
    // Without a separator find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is
    // the name.
    std::string name = path.substr(path.find_last_of("/\\") + 1);
    if (!game.readable || game.tooLarge || !TheOutbox(world).Add(name, game.bytes)) {
        ShowHallNotice(world.hall, "THIS GAME CANNOT BE SENT");
    }
}

}  // namespace zf
