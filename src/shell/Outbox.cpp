/*
 * Keeps finished games as files in a folder and sends them to the server one at a time. Poll
 * drives it: it takes the reply to the request under way, lets Answered settle that game or name,
 * then has Start send the next request once it is due. The files are the queue, and done_ leaves
 * out names already settled in this run. dueMs_, held_ and the last polled account decide whether
 * a request may start.
 */
#include "shell/Outbox.h"

#include <algorithm>

#include "platform/Files.h"
#include "shell/FlatJson.h"
#include "shell/HallAnswers.h"
#include "shell/HallOfFameFile.h"

namespace zf {
namespace {

constexpr const char* kGameSuffix = ".zfr";
// A recorded game is a few kilobytes; the server takes none this large.
constexpr std::size_t kLargestGame = 4u << 20u;
constexpr int kNameTimeoutMs = 10000;
constexpr int kGameTimeoutMs = 20000;

// The length test refuses a bare ".zfr", and the last test refuses names that begin with a dot;
// "a.zfr" is the shortest kind that passes.
bool IsGame(const std::string& name) {
    return name.size() > 4 && name.ends_with(kGameSuffix) && name.front() != '.';
}

}  // namespace

Outbox::Outbox(std::string folder, HttpClient& client)
    : folder_(std::move(folder)), client_(client) {}

bool Outbox::Add(const std::string& fileName, std::span<const std::uint8_t> bytes) {
    // A name with a separator could lead out of the folder, so it is refused before anything is
    // created.
    if (!IsGame(fileName) || fileName.find_first_of("/\\") != std::string::npos) {
        return false;
    }
    CreateDir(folder_);
    TextFilePtr file = WriteFile(PathInDir(folder_, fileName));
    if (!file || !WriteBytes(*file, bytes) || !CloseFile(std::move(file))) {
        return false;
    }
    // A name settled earlier in this run would otherwise stay hidden from Waiting, and the new
    // file would not be sent.
    done_.erase(fileName);
    sayLater_ = true;
    // A wait the server set with Retry-After stands; other waits are cut short, so the next Poll
    // may send. A hold is not lifted here.
    if (!serverAskedToWait_) {
        dueMs_ = 0;
    }
    return true;
}

std::vector<std::string> Outbox::Waiting() const {
    std::vector<std::string> games;
    for (std::string& name : ListFiles(folder_)) {
        if (IsGame(name) && !done_.contains(name)) {
            games.push_back(std::move(name));
        }
    }
    std::sort(games.begin(), games.end());
    return games;
}

OutboxNews Outbox::Poll(const HallAccount& account, std::int64_t nowMs) {
    OutboxNews news;
    if (!(account == account_)) {
        // The given secret belongs to one name on one server. When the caller merely passes that
        // secret back, it is kept.
        if (account.name != account_.name || account.server != account_.server) {
            givenSecret_.clear();
        }
        account_ = account;
        held_ = false;
    }
    if (request_ != 0) {
        // Taking the reply comes before starting, so a finished request can be followed by the
        // next one in the same call.
        if (std::optional<HttpReply> reply = client_.TakeReply(request_)) {
            request_ = 0;
            Answered(*reply, nowMs, news);
        }
    }
    if (request_ == 0 && !held_ && nowMs >= dueMs_) {
        Start(news);
    }
    return news;
}

void Outbox::Start(OutboxNews& news) {
    std::optional<std::string> base = ServerBase(account_.server);
    if (!base || account_.name.empty()) {
        return;
    }
    // Looked for even when the name must be registered first: with no readable game waiting, no
    // name is registered.
    std::optional<WaitingGame> game = NextGame(news);
    if (!game) {
        return;
    }
    // The account may change while the request is under way; Answered compares this copy with the
    // current one.
    askedFor_ = account_;
    std::string secret = account_.secret.empty() ? givenSecret_ : account_.secret;
    HttpRequest request;
    request.method = "POST";
    // The bytes just read are dropped here; the game is read again once the name has its secret.
    if (secret.empty()) {
        request.url = *base + "/api/players";
        request.headers = {{"Content-Type", "application/json"}};
        std::string body = "{\"name\": " + JsonString(account_.name) + "}";
        request.body.assign(body.begin(), body.end());
        request.timeoutMs = kNameTimeoutMs;
        asked_ = Asked::Name;
    } else {
        request.url = *base + "/api/games";
        request.headers = {{"Authorization", "Bearer " + secret},
                           {"Content-Type", "application/octet-stream"}};
        request.body = std::move(game->bytes);
        request.timeoutMs = kGameTimeoutMs;
        asked_ = Asked::Game;
        sending_ = game->fileName;
    }
    request_ = client_.StartRequest(std::move(request));
}

std::optional<Outbox::WaitingGame> Outbox::NextGame(OutboxNews& news) {
    for (const std::string& fileName : Waiting()) {
        FileBytes game = ReadFileBytes(PathInDir(folder_, fileName), kLargestGame);
        if (game.readable && !game.tooLarge && !game.bytes.empty()) {
            return WaitingGame{fileName, std::move(game.bytes)};
        }
        // Not tried again in this run; the file stays for a look at what is wrong with it.
        done_.insert(fileName);
        news.lines.push_back("A GAME IN THE OUTBOX CANNOT BE READ");
    }
    return std::nullopt;
}

void Outbox::Answered(const HttpReply& reply, std::int64_t nowMs, OutboxNews& news) {
    HallVerdict verdict =
        asked_ == Asked::Name ? JudgeRegistration(reply, askedFor_.name) : JudgeSentGame(reply);
    serverAskedToWait_ = false;
    // An answer about a name or address the player has changed since is no longer news.
    if (askedFor_.name != account_.name || askedFor_.server != account_.server) {
        // The game's file stays in the folder and is sent again under the new account.
        dueMs_ = nowMs;
        return;
    }
    switch (verdict.outcome) {
        case HallOutcome::Done:
            if (asked_ == Asked::Name) {
                // Kept here as well as reported, so the next request can carry it before the
                // caller's account does.
                givenSecret_ = verdict.secret;
                news.secret = verdict.secret;
            } else {
                RemoveFile(PathInDir(folder_, sending_));
                // If the removal failed, the file is still listed; this entry stops it being sent
                // again in this run.
                done_.insert(sending_);
            }
            dueMs_ = nowMs;
            break;
        case HallOutcome::TryLater:
            // Widened to 64 bits before multiplying: 60 seconds at nowMs 5000 gives 65000.
            dueMs_ = nowMs + std::int64_t{verdict.retryAfterSeconds} * 1000;
            serverAskedToWait_ = reply.Header("Retry-After").has_value();
            // One line for a game just added; later retries wait silently until Add sets the flag
            // again.
            if (!sayLater_) {
                verdict.line.clear();
            }
            sayLater_ = false;
            break;
        case HallOutcome::Held:
            // Nothing more starts until Poll sees a different account.
            held_ = true;
            break;
    }
    if (!verdict.line.empty()) {
        news.lines.push_back(std::move(verdict.line));
    }
}

}  // namespace zf
