#include "app/HallScreens.h"

#include "app/BetweenFrames.h"
#include "app/DailyRun.h"
#include "app/Watching.h"
#include "frontend/HallOfFameScreen.h"
#include "frontend/HallSetupScreen.h"
#include "replay/ReplayFile.h"
#include "shell/HallAnswers.h"
#include "shell/HallOfFameFile.h"

namespace zf {
namespace {

// The board is asked this deep, so that the player's own best shows beyond the top ten.
constexpr int kBoardDepth = 100;
constexpr std::size_t kLineLength = 38;
constexpr const char* kAsking = "ASKING THE HALL OF FAME...";

// The requests on their way; 0 for none.
struct HallAsks {
    RequestId board = 0;
    RequestId today = 0;
    RequestId replay = 0;
    RequestId ownGames = 0;
};

// The player's best with its rank when the board's best hundred hold it; empty when not.
std::string OwnBest(const std::vector<BoardEntry>& entries, const std::string& name) {
    for (const BoardEntry& entry : entries) {
        if (!name.empty() && entry.name == OverlayText(name, kMostNameLength)) {
            return OverlayText("YOUR BEST: " + std::to_string(entry.score) + "  RANK " +
                                   std::to_string(entry.rank),
                               kLineLength);
        }
    }
    return {};
}

// Below the board's best hundred the player's own games say their best, without a rank.
std::string OwnBestBelow(const HttpReply& reply) {
    const std::optional<int> best = BestOfPlayerGames(reply);
    return best ? "YOUR BEST: " + std::to_string(*best) + "  BELOW RANK " +
                      std::to_string(kBoardDepth)
                : "NO GAME OF YOURS ON THE BOARD YET";
}

// Both boards asked again; the one line of an offline screen when they cannot be.
HallAsks AskBoards(World& world, HallView& view) {
    view = HallView{};
    view.board.heading = "TOP TEN";
    const std::string day = DateText(DailyDate(world));
    view.today.heading = "TODAY " + day;
    const std::optional<std::string> base = ServerBase(world.hall.account.server);
    if (world.hall.client == nullptr || !base) {
        const char* line = world.hall.client == nullptr ? "OFFLINE: NO NETWORK IN THIS GAME"
                                                        : "OFFLINE: NO SERVER SET (F5: SETUP)";
        view.board.line = line;
        view.today.line = line;
        return {};
    }
    view.board.line = kAsking;
    view.today.line = kAsking;
    HttpClient& client = *world.hall.client;
    return {client.StartRequest(BoardRequest(*base, kReplayRulesVersion, kBoardDepth)),
            client.StartRequest(DayBoardRequest(*base, day)), 0};
}

// False when the reply was no board.
bool Fill(HallPage& page, const HttpReply& reply) {
    BoardRead read = ReadBoard(reply);
    page.entries = std::move(read.entries);
    page.line = !read.problem.empty() ? read.problem : "NO GAME ON THIS BOARD YET";
    return read.problem.empty();
}

// The board in: its top ten shown, and the player's own games asked for when the board's
// best hundred do not hold the player.
void TakeBoard(World& world, HallView& view, HallAsks& asks, const HttpReply& reply) {
    const bool read = Fill(view.board, reply);
    const std::string& name = world.hall.account.name;
    view.own = OwnBest(view.board.entries, name);
    const std::optional<std::string> base = ServerBase(world.hall.account.server);
    if (read && view.own.empty() && !name.empty() && base) {
        asks.ownGames = world.hall.client->StartRequest(PlayerGamesRequest(*base, name));
    }
    if (view.board.entries.size() > kBoardRows) {
        view.board.entries.resize(kBoardRows);
    }
}

// A replay that has come, watched; one that has not, or does not read, says why.
void WatchFetched(Platform& platform, World& world, HallView& view, const HttpReply& reply) {
    view.notice = ReplyProblem(reply);
    if (!view.notice.empty()) {
        return;
    }
    const ReplayRead read = ReadReplay(reply.body);
    if (!read.ok) {
        view.notice = OverlayText("REFUSED: " + read.error, kLineLength);
        return;
    }
    WatchReplay(platform, world, read.replay, false);
}

// The reply to a request on its way, once it has come; the request is then done with.
std::optional<HttpReply> Take(HttpClient& client, RequestId& id) {
    std::optional<HttpReply> reply = id != 0 ? client.TakeReply(id) : std::nullopt;
    if (reply) {
        id = 0;
    }
    return reply;
}

void TakeReplies(Platform& platform, World& world, HallView& view, HallAsks& asks) {
    HttpClient* client = world.hall.client;
    if (client == nullptr) {
        return;
    }
    if (std::optional<HttpReply> reply = Take(*client, asks.board)) {
        TakeBoard(world, view, asks, *reply);
    }
    if (std::optional<HttpReply> reply = Take(*client, asks.today)) {
        Fill(view.today, *reply);
    }
    if (std::optional<HttpReply> reply = Take(*client, asks.ownGames)) {
        view.own = OwnBestBelow(*reply);
    }
    if (std::optional<HttpReply> reply = Take(*client, asks.replay)) {
        WatchFetched(platform, world, view, *reply);
    }
}

void AskReplay(World& world, HallView& view, HallAsks& asks) {
    const std::optional<std::string> base = ServerBase(world.hall.account.server);
    if (asks.replay != 0 || world.hall.client == nullptr || !base) {
        return;
    }
    const BoardEntry& entry = ShownPage(view).entries[static_cast<std::size_t>(view.cursor)];
    asks.replay = world.hall.client->StartRequest(ReplayRequest(*base, entry.id));
    view.notice = "ASKING FOR THE REPLAY...";
}

void RunHallSetup(Platform& platform, World& world) {
    world.shell.screen = ActiveScreen::HallSetup;
    HallSetupView view;
    EnterHallSetup(platform, view, LoadHallOfFame(world.shell.DataDirectory),
                   DefaultHallOfFame().server);
    HallSetupResult result = HallSetupResult::Stay;
    while (result == HallSetupResult::Stay) {
        BetweenMenuFrames(platform, world);
        result = HallSetupPass(platform, world.shell, view);
    }
    if (result == HallSetupResult::Save) {
        KeepHallChoice(world, view.settings);
    }
    platform.FlushKeys();
    world.shell.screen = ActiveScreen::HallOfFame;
}

}  // namespace

void RunHallOfFame(Platform& platform, World& world) {
    const ActiveScreen openedFrom = world.shell.screen;
    world.shell.screen = ActiveScreen::HallOfFame;
    platform.FlushKeys();
    HallView& view = world.hallView;
    HallAsks asks = AskBoards(world, view);
    for (;;) {
        BetweenMenuFrames(platform, world);
        TakeReplies(platform, world, view, asks);
        const HallResult result = HallOfFamePass(platform, world.shell, view);
        if (result == HallResult::Back) {
            break;
        }
        if (result == HallResult::Watch) {
            AskReplay(world, view, asks);
        }
        if (result == HallResult::Setup) {
            RunHallSetup(platform, world);
            asks = AskBoards(world, view);
        }
    }
    platform.FlushKeys();
    world.shell.screen = openedFrom;
}

}  // namespace zf
