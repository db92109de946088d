// zentaflorix-server: the hall of fame. Opens the store, then serves, backs up or
// re-verifies as the command line says.

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "server/Api.h"
#include "server/HttpServer.h"
#include "server/Reverify.h"
#include "server/ServerOptions.h"
#include "server/SqliteStore.h"
#include "server/VerifierPool.h"

namespace {

using namespace zf::server;

// Whole seconds since 1970 UTC, the unit of the store's times; handed to the services as their
// clock.
std::int64_t Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Tells Run whether the checks on a database file apply: a URL has no file to look for and no
// folder to make.
bool IsUrl(const std::string& where) {
    return where.find("://") != std::string::npos;
}

// A thousand clients at once need a thousand descriptors: take what the system allows.
void RaiseOpenFileLimit() {
    // Raises only the soft limit, up to the hard one, which needs no privilege. If either call
    // fails, the server goes on with the limit it has.
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

// The values an option takes when the command line leaves it out; the help text is made from the
// same ones.
ServerOptions Defaults() {
    ServerOptions defaults;
    defaults.database = DefaultDatabase(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    defaults.web = ZF_SERVER_WEB_DIR;
    defaults.page = ZF_SERVER_PAGE_DIR;
    // Half the cores, but at least one: 8 give 4, while 1, or the 0 that means unknown, gives 1.
    defaults.verifiers = static_cast<int>(std::max(1u, std::thread::hardware_concurrency() / 2));
    return defaults;
}

// Names this process in the leases on games, as host:pid, so that processes sharing one database
// differ. The pool adds "/" and a thread's index, as in "host:4711/0".
std::string Owner() {
    char host[256] = {};
    // One byte less than the buffer is offered, so the last zero stays and ends even a name that
    // was cut short.
    gethostname(host, sizeof host - 1);
    return std::string(host) + ":" + std::to_string(getpid());
}

// Does one job and returns the exit status. Backup is looked at first, then removal, then
// re-verifying, each returning before the next; serving is what remains. A StoreError from any of
// them passes up to main.
int Run(const ServerOptions& options) {
    const bool maintenance = !options.backup.empty() || !options.remove.empty() || options.reverify;
    if (!IsUrl(options.database)) {
        // Serving makes a database where there is none; backing up, re-verifying or
        // removing a player in an empty one would only hide a mistyped path.
        if (maintenance && !std::filesystem::exists(options.database)) {
            std::fprintf(stderr, "zentaflorix-server: there is no database at %s\n",
                         options.database.c_str());
            return 1;
        }
        // A folder that cannot be made is not reported here; opening the database afterwards is
        // what fails. A bare file name has an empty parent, which the ignored error covers too.
        std::error_code ignored;
        std::filesystem::create_directories(std::filesystem::path(options.database).parent_path(),
                                            ignored);
    }
    // Comes before OpenStore because the copy works from the path alone and needs no Store.
    if (!options.backup.empty()) {
        if (IsUrl(options.database)) {
            std::fprintf(stderr,
                         "zentaflorix-server: --backup copies a SQLite file; back up "
                         "PostgreSQL with pg_dump\n");
            return 1;
        }
        BackupSqlite(options.database, options.backup);
        std::printf("copied %s to %s\n", options.database.c_str(), options.backup.c_str());
        return 0;
    }
    std::unique_ptr<Store> store = OpenStore(options.database);
    if (!options.remove.empty()) {
        // Removal goes by id, so the name is looked up first. The message prints the name as
        // registered, which may differ in case from the one typed.
        const std::optional<Player> player = store->PlayerByName(options.remove);
        if (!player) {
            std::fprintf(stderr, "zentaflorix-server: no player is named %s\n",
                         options.remove.c_str());
            return 1;
        }
        store->RemovePlayer(player->id);
        std::printf("removed %s and every game of theirs\n", player->name.c_str());
        return 0;
    }
    if (options.reverify) {
        const ReverifyCount count = Reverify(*store, stdout);
        std::printf("%d of %d listed games verify with this build\n", count.played - count.failed,
                    count.played);
        // One failed game is enough for status 1, so a script can tell without reading the text.
        return count.failed == 0 ? 0 : 1;
    }

    RaiseOpenFileLimit();
    const std::string webMissing = "The game's web build is not at " + options.web +
                                   ": build it with scripts/build-web, or start the server "
                                   "with --web DIR.";
    // Only a warning: the API and the hall of fame's page can be served without the web build. The
    // same sentence goes to the services as that folder's answer.
    if (!std::filesystem::is_directory(options.web)) {
        std::fprintf(stderr, "zentaflorix-server: %s\n", webMissing.c_str());
    }
    RateLimit rateLimit(options.gamesPerMinute);
    // Order matters here: the pool's threads start in its constructor and call board.Changed()
    // after each verdict, so board and store must exist before the pool and outlive it. Being
    // declared later, the pool is destroyed first, and its destructor joins those threads.
    BoardCache board;
    VerifierPool pool(
        *store, {options.verifiers, options.queue, 60, Owner(), [&board] { board.Changed(); }});
    Services services{*store,
                      pool,
                      rateLimit,
                      board,
                      {options.web, webMissing},
                      {options.page, "The hall of fame's page is not at " + options.page + "."},
                      &Now};
    HttpSettings http;
    http.address = options.address;
    http.port = options.port;
    http.ioThreads = options.ioThreads;
    http.timeout = std::chrono::seconds(options.timeoutSeconds);
    http.verdictWait = std::chrono::milliseconds(options.waitMilliseconds);
    http.behindProxy = options.behindProxy;
    // The callback is given the address as text to print.
    Serve(services, pool, http, [&options](const std::string& where) {
        std::printf("zentaflorix-server: serving %s on http://%s/\n", options.database.c_str(),
                    where.c_str());
        // Output to a pipe or file is buffered in blocks; without the flush this line could stay
        // unseen while the server runs.
        std::fflush(stdout);
    });
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const ServerOptions defaults = Defaults();
    // argv[0], the program's name, is left out.
    const ParsedOptions parsed =
        ParseOptions(std::vector<std::string>(argv + 1, argv + argc), defaults);
    // Status 2 marks a command line that could not be read; 1 is left for a job that failed.
    if (!parsed.ok) {
        std::fprintf(stderr, "zentaflorix-server: %s\n", parsed.error.c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(Usage(defaults).c_str(), stdout);
        return 0;
    }
    // Failures to open, copy or change the database end here as one line and status 1, instead of
    // ending the process through an uncaught exception.
    try {
        return Run(parsed.options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zentaflorix-server: %s\n", e.what());
        return 1;
    }
}
