/*
 * Routes web requests to the player store, the verifiers' queue, the board and the static pages.
 * Handle turns exceptions into error replies around Route, which separates /api paths from pages;
 * Api then picks a handler by path and method. A newly posted game is stored while a queue place
 * is held for it, and its id travels in the Reply beside the 202. Settle builds the answer for a
 * game from the status the store gives it at that moment.
 */
#include "server/Api.h"

#include <boost/json.hpp>
#include <cctype>
#include <exception>
#include <span>

#include "replay/ReplayFile.h"
#include "server/Chart.h"
#include "server/Digest.h"
#include "server/EntryJson.h"
#include "server/GameJudge.h"
#include "server/PlayerName.h"
#include "server/Target.h"

namespace zf::server {
namespace {

constexpr int kDefaultLimit = 20;
constexpr int kMostLimit = 100;
constexpr int kMostOffset = 1000000;
// What a full queue or a store that failed asks the sender to wait, in seconds.
constexpr int kRetrySeconds = 10;

Response Json(int status, const boost::json::object& body) {
    return {status, "application/json", boost::json::serialize(body), {}};
}

Response Error(int status, const std::string& message) {
    return Json(status, {{"error", message}});
}

Response Refused(const std::string& reason) {
    return Json(422, {{"status", "refused"}, {"reason", reason}});
}

Response RetryLater(int status, const std::string& message, std::int64_t seconds) {
    Response response = Error(status, message);
    response.headers.emplace_back("Retry-After", std::to_string(seconds));
    return response;
}

Response Unauthorized() {
    Response response = Error(401, "send the player's secret as Authorization: Bearer SECRET");
    response.headers.emplace_back("WWW-Authenticate", "Bearer");
    return response;
}

Response MethodNotAllowed(const char* allowed) {
    Response response = Error(405, std::string("this address takes ") + allowed);
    response.headers.emplace_back("Allow", allowed);
    return response;
}

std::optional<Player> Sender(Services& services, const Request& request) {
    const std::string scheme = "bearer ";
    // The scheme with its space is 7 characters, so a header of 7 or fewer has no secret in it; 8
    // leaves a secret of one character.
    if (request.authorization.size() <= scheme.size()) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < scheme.size(); ++i) {
        // The scheme matches in upper or lower case. The cast is needed because tolower is
        // undefined for a negative char.
        if (std::tolower(static_cast<unsigned char>(request.authorization[i])) != scheme[i]) {
            return std::nullopt;
        }
    }
    // The store is searched by the secret's hash, the same form AddPlayer hands it, so the plain
    // secret never goes to the store.
    return services.store.PlayerBySecret(Sha256Hex(request.authorization.substr(scheme.size())));
}

std::optional<std::int64_t> GameId(std::string_view text) {
    // The upper bound is the largest 32-bit signed number, since BoundedNumber yields an int.
    // Anything outside the range becomes an empty result, which the caller answers with 404.
    const std::optional<int> id = BoundedNumber(text, 1, 2147483647);
    return id ? std::optional<std::int64_t>(*id) : std::nullopt;
}

Response AddPlayer(Services& services, const Request& request) {
    // Counted before the body is parsed, so malformed requests use up the address's allowance too.
    if (auto wait = services.rateLimit.Count(request.address, services.now())) {
        return RetryLater(429, "too many requests from this address; wait a minute", *wait);
    }
    boost::system::error_code error;
    const boost::json::value body = boost::json::parse(request.body, error);
    if (error) {
        return Error(400, "the body is not JSON: " + error.message());
    }
    // Stays null for a body that is not an object, a missing name and a name that is not a string,
    // so the one test below answers all three.
    const boost::json::string* name = nullptr;
    if (body.is_object()) {
        if (const boost::json::value* field = body.as_object().if_contains("name")) {
            name = field->if_string();
        }
    }
    if (!name) {
        return Error(400, "send {\"name\": \"YOUR NAME\"}");
    }
    // Built from pointer and length, so a zero character inside the name is kept and NameFault
    // sees the whole of it.
    const std::string chosen(name->data(), name->size());
    if (const std::optional<std::string> fault = NameFault(chosen)) {
        return Error(400, *fault);
    }
    const std::string secret = NewSecret();
    const std::optional<Player> player =
        services.store.AddPlayer(chosen, Sha256Hex(secret), services.now());
    // An empty result means the name is taken. The secret made above is then dropped without being
    // sent.
    if (!player) {
        return Error(409, "the name " + chosen + " is taken");
    }
    Response response = Json(201, {{"name", player->name}, {"secret", secret}});
    // The secret is shown this once: no cache keeps a copy.
    response.headers.emplace_back("Cache-Control", "no-store");
    return response;
}

Reply AddGame(Services& services, const Request& request) {
    if (auto wait = services.rateLimit.Count(request.address, services.now())) {
        return {RetryLater(429, "too many games from this address; wait a minute", *wait), {}};
    }
    const std::optional<Player> player = Sender(services, request);
    if (!player) {
        return {Unauthorized(), {}};
    }
    // A view into the request body, not a copy, so it is valid only while request lives; NewGame
    // below makes its own copy of the bytes.
    const std::span<const std::uint8_t> bytes(
        reinterpret_cast<const std::uint8_t*>(request.body.data()), request.body.size());
    const ReplayRead read = ReadReplay(bytes);
    if (!read.ok) {
        return {Refused(read.error), {}};
    }
    const ReplayHeader& header = read.replay.header;
    if (!header.finished) {
        return {Refused(kCutShort), {}};
    }
    // The place is taken before anything is stored, so a full queue refuses the game without
    // leaving a pending entry behind. From here on each way out must either give the place back
    // with Release or leave it to the verifiers with Wake.
    if (!services.queue.Admit()) {
        return {RetryLater(503, "the verifiers are busy; send the game again later", kRetrySeconds),
                {}};
    }
    NewGame game{player->id,          {bytes.begin(), bytes.end()}, Sha256Hex(bytes),
                 header.rulesVersion, header.programVersion,        header.startTime,
                 services.now()};
    AddedGame added;
    try {
        // If storing throws, the place is given back first, or the queue would stay one short. The
        // rethrow lets Handle choose the error reply.
        added = services.store.AddGame(game);
    } catch (...) {
        services.queue.Release();
        throw;
    }
    // A game the store already holds needs no second verification, so its place is returned and
    // the sender hears how the first one stands. Settle may answer 201, 202 or 422; the status
    // becomes 200 because nothing new was made, and the body still tells the outcome.
    if (added.existed) {
        services.queue.Release();
        Response first = Settle(services, added.id);
        first.status = 200;
        return {first, {}};
    }
    services.queue.Wake();
    // Only this reply carries a game id; the others leave that member empty.
    return {Json(202, {{"id", added.id}, {"status", "pending"}}), added.id};
}

// The part keeps its leading slash: "12/replay" arrives as id 12 with "/replay". A bare "12/"
// gives "/", which matches nothing here and ends in 404.
Response GameInfo(Services& services, std::int64_t id, std::string_view part) {
    if (part.empty()) {
        const std::optional<GameEntry> entry = services.store.Game(id);
        return entry ? Json(200, EntryJson(*entry)) : Error(404, "no such game");
    }
    if (part == "/replay") {
        const auto bytes = services.store.GameBytes(id);
        if (!bytes) {
            return Error(404, "no such game");
        }
        Response response{
            200, "application/octet-stream", std::string(bytes->begin(), bytes->end()), {}};
        response.headers.emplace_back("Content-Disposition", "attachment; filename=\"zentaflorix-" +
                                                                 std::to_string(id) + ".zfr\"");
        return response;
    }
    if (part == "/chart.svg") {
        const std::optional<GameEntry> entry = services.store.Game(id);
        // Pending and refused games get the same 404 as a number that does not exist.
        if (!entry || entry->status != GameStatus::Verified) {
            return Error(404, "no verified game with this number");
        }
        return {200, "image/svg+xml", ChartSvg(entry->seconds), {}};
    }
    return Error(404, "no such address");
}

Response Board(Services& services, const Target& target) {
    // Defaults for rules, limit and offset, in the same order as the fields table, because the
    // loop pairs the two by index. A parameter missing from the query keeps its default; one out
    // of range is an error and is not clamped, so limit=500 gets a 400.
    int numbers[3] = {kReplayRulesVersion, kDefaultLimit, 0};
    const struct {
        const char* name;
        int first;
        int most;
    } fields[3] = {{"rules", 1, 1000000}, {"limit", 1, kMostLimit}, {"offset", 0, kMostOffset}};
    for (int i = 0; i < 3; ++i) {
        auto found = target.query.find(fields[i].name);
        if (found == target.query.end()) {
            continue;
        }
        const std::optional<int> value =
            BoundedNumber(found->second, fields[i].first, fields[i].most);
        if (!value) {
            return Error(400, std::string(fields[i].name) + " is a number from " +
                                  std::to_string(fields[i].first) + " to " +
                                  std::to_string(fields[i].most));
        }
        numbers[i] = *value;
    }
    const int rules = numbers[0];
    const int limit = numbers[1];
    const int offset = numbers[2];
    // Version and page are both passed as functions, so the board cache decides when either one
    // reaches the store.
    const auto version = [&services] { return services.store.BoardVersion(); };
    std::string body = services.board.Get(version, rules, limit, offset, [&] {
        return BoardJson(rules, limit, offset, services.store.Board(rules, limit, offset));
    });
    return {200, "application/json", std::move(body), {}};
}

Response PlayerRoute(Services& services, const Request& request, std::string_view rest) {
    const std::size_t slash = rest.find('/');
    // The split at the slash comes before decoding, so an encoded slash stays part of the name.
    // "zed/games" gives the name "zed" and the part "/games"; without a slash, substr takes the
    // whole rest.
    const std::optional<std::string> name = PercentDecode(rest.substr(0, slash));
    const std::string_view part = slash == std::string_view::npos ? "" : rest.substr(slash);
    // AddPlayer refuses any name with a fault, so such a name is answered 404 without asking the
    // store.
    if (!name || NameFault(*name) || (!part.empty() && part != "/games")) {
        return Error(404, "no such player");
    }
    if (part == "/games") {
        if (request.method != "GET") {
            return MethodNotAllowed("GET");
        }
        const std::optional<Player> player = services.store.PlayerByName(*name);
        if (!player) {
            return Error(404, "no such player");
        }
        boost::json::array games;
        for (const GameEntry& entry : services.store.PlayerGames(player->id)) {
            games.push_back(EntryJson(entry));
        }
        return Json(200, {{"name", player->name}, {"games", std::move(games)}});
    }
    if (request.method != "DELETE") {
        return MethodNotAllowed("DELETE");
    }
    // The sender is identified before the named player is looked up, so a request without a valid
    // secret gets 401 whether or not that name exists.
    const std::optional<Player> sender = Sender(services, request);
    if (!sender) {
        return Unauthorized();
    }
    const std::optional<Player> player = services.store.PlayerByName(*name);
    if (!player) {
        return Error(404, "no such player");
    }
    if (player->id != sender->id) {
        return Error(403, "a player is removed only with their own secret");
    }
    services.store.RemovePlayer(player->id);
    // Cached board pages may still list the removed player's games, so the cache is told after the
    // store has changed.
    services.board.Changed();
    return Json(200, {{"removed", player->name}});
}

Reply Api(Services& services, const Request& request, const Target& target) {
    const std::string_view path = target.path;
    if (path == "/api/players") {
        return {request.method == "POST" ? AddPlayer(services, request) : MethodNotAllowed("POST"),
                {}};
    }
    if (path.starts_with("/api/players/")) {
        // 13 is the length of "/api/players/", just as 11 below is that of "/api/games/"; each
        // must change along with its prefix.
        return {PlayerRoute(services, request, path.substr(13)), {}};
    }
    if (path == "/api/games") {
        return request.method == "POST" ? AddGame(services, request)
                                        : Reply{MethodNotAllowed("POST"), {}};
    }
    if (path == "/api/board") {
        return {request.method == "GET" ? Board(services, target) : MethodNotAllowed("GET"), {}};
    }
    if (path.starts_with("/api/games/")) {
        const std::string_view rest = path.substr(11);
        const std::size_t slash = rest.find('/');
        const std::optional<std::int64_t> id = GameId(rest.substr(0, slash));
        // The id is tested before the method, so a malformed one gets 404 even for a POST.
        if (!id) {
            return {Error(404, "no such game"), {}};
        }
        if (request.method != "GET") {
            return {MethodNotAllowed("GET"), {}};
        }
        return {GameInfo(services, *id, slash == std::string_view::npos ? "" : rest.substr(slash)),
                {}};
    }
    return {Error(404, "no such address"), {}};
}

Reply Route(Services& services, const Request& request) {
    const Target target = ParseTarget(request.target);
    // Testing for the exact path or the prefix with its slash keeps a path such as "/apiary" out
    // of the API and sends it on to the static pages.
    if (target.path == "/api" || target.path.starts_with("/api/")) {
        return Api(services, request, target);
    }
    if (request.method != "GET") {
        return {MethodNotAllowed("GET"), {}};
    }
    if (target.path == "/hall") {
        // The trailing slash matters to browsers: relative links in the page resolve under /hall/
        // only when the address ends in it.
        Response moved{301, "text/plain; charset=utf-8", "", {{"Location", "/hall/"}}};
        return {moved, {}};
    }
    if (target.path.starts_with("/hall/")) {
        // Drops the 5 characters of "/hall" and keeps the slash, so "/hall/a.css" is looked up as
        // "/a.css" in the page's files.
        return {ServeStatic(services.page, std::string_view(target.path).substr(5)), {}};
    }
    return {ServeStatic(services.web, target.path), {}};
}

}  // namespace

Reply Handle(Services& services, const Request& request) {
    try {
        return Route(services, request);
    } catch (const StoreError& e) {
        return {RetryLater(503, std::string("the hall of fame's store failed: ") + e.what(),
                           kRetrySeconds),
                {}};
    } catch (const std::exception& e) {
        return {Error(500, std::string("the server failed: ") + e.what()), {}};
    }
}

Response Settle(Services& services, std::int64_t id) {
    try {
        const std::optional<GameEntry> entry = services.store.Game(id);
        if (!entry) {
            return Error(404, "the game is gone");
        }
        // A verified game answers 201 with its rank and a refused one 422 without. Pending leaves
        // the switch for the 202 below.
        switch (entry->status) {
            case GameStatus::Verified:
                return Json(201, VerdictJson(*entry, services.store.RankOf(id)));
            case GameStatus::Refused: {
                Response refused = Json(422, VerdictJson(*entry, std::nullopt));
                return refused;
            }
            case GameStatus::Pending:
                break;
        }
        return Json(202, VerdictJson(*entry, std::nullopt));
    } catch (const std::exception&) {
        // The game is on disk: the sender hears it waits, and may look it up later.
        return Json(202, {{"id", id}, {"status", "pending"}});
    }
}

}  // namespace zf::server
