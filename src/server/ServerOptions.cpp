/*
 * Turns the command line into a ServerOptions by writing each value over a copy of the defaults,
 * and builds the help text from those same defaults. ParseOptions stops at the first argument it
 * can't use and gives a sentence saying why; ok is set once the whole list has passed.
 * DefaultDatabase picks a path from the environment values it is handed, and its empty result is
 * what ParseOptions refuses at the end unless --db filled it.
 */
#include "server/ServerOptions.h"

#include <functional>
#include <map>

#include "server/Target.h"

namespace zf::server {
namespace {

// Splits at the last colon, since an IPv6 address has colons of its own: "[::1]:8000" gives
// "[::1]" and 8000, and the brackets are then dropped to leave "::1". options is written after
// both parts have passed, so a refused text changes nothing.
bool ParseListen(const std::string& text, ServerOptions& options) {
    const std::size_t colon = text.rfind(':');
    // A colon in first place means no address. Refusing it here also keeps address non-empty for
    // front() and back() below.
    if (colon == std::string::npos || colon == 0) {
        return false;
    }
    std::string address = text.substr(0, colon);
    if (address.front() == '[' && address.back() == ']') {
        address = address.substr(1, address.size() - 2);
    }
    // The upper bound makes the cast to unsigned short lossless. The address is tested again
    // because "[]:80" is empty once its brackets are gone.
    const std::optional<int> port = BoundedNumber(text.substr(colon + 1), 0, 65535);
    if (!port || address.empty()) {
        return false;
    }
    options.address = address;
    options.port = static_cast<unsigned short>(*port);
    return true;
}

}  // namespace

// A dataHome that doesn't start with '/' is passed over, not joined to anything: "data" with a
// home of "/home/u" gives "/home/u/.local/share/zentaflorix-server/hall.sqlite". Null pointers
// count as unset.
std::string DefaultDatabase(const char* dataHome, const char* home) {
    std::string folder;
    if (dataHome && dataHome[0] == '/') {
        folder = dataHome;
    } else if (home && home[0] != '\0') {
        folder = std::string(home) + "/.local/share";
    } else {
        return "";
    }
    return folder + "/zentaflorix-server/hall.sqlite";
}

ParsedOptions ParseOptions(const std::vector<std::string>& args, const ServerOptions& defaults) {
    ParsedOptions parsed;
    ServerOptions& options = parsed.options;
    options = defaults;
    // The pointers lead into parsed.options, so storing through them fills the result directly. A
    // new text option needs just a row here and a line in Usage.
    const std::map<std::string, std::string*> texts = {
        {"--db", &options.database},
        {"--web", &options.web},
        {"--page", &options.page},
        {"--backup", &options.backup},
        {"--remove-player", &options.remove},
    };
    // Both bounds are inclusive. --verdict-wait alone may be 0.
    const struct {
        const char* name;
        int* value;
        int first;
        int most;
    } numbers[] = {
        {"--verifiers", &options.verifiers, 1, 256},
        {"--io-threads", &options.ioThreads, 1, 256},
        {"--queue", &options.queue, 1, 1000000},
        {"--games-per-minute", &options.gamesPerMinute, 1, 1000000},
        {"--timeout", &options.timeoutSeconds, 1, 3600},
        {"--verdict-wait", &options.waitMilliseconds, 0, 60000},
        {"--lease", &options.leaseSeconds, 1, 86400},
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            continue;
        }
        if (arg == "--reverify") {
            options.reverify = true;
            continue;
        }
        if (arg == "--behind-proxy") {
            options.behindProxy = true;
            continue;
        }
        // Flags without a value were handled above, so a last argument that gets here is either
        // unknown or lacks its value; the message covers both.
        if (i + 1 >= args.size()) {
            parsed.error = arg + " is not an option, or needs a value";
            return parsed;
        }
        // Takes the value along with its option, and the loop's own ++i then moves on to the next
        // option. An option given twice keeps its last value.
        const std::string& value = args[++i];
        if (arg == "--listen") {
            if (!ParseListen(value, options)) {
                parsed.error = "--listen takes ADDRESS:PORT, such as 127.0.0.1:8000";
                return parsed;
            }
            continue;
        }
        if (auto found = texts.find(arg); found != texts.end()) {
            *found->second = value;
            continue;
        }
        bool known = false;
        for (const auto& number : numbers) {
            if (arg == number.name) {
                const std::optional<int> n = BoundedNumber(value, number.first, number.most);
                // The message is made from the same row as the check: "--queue 0" gives "--queue
                // takes a number from 1 to 1000000".
                if (!n) {
                    parsed.error = arg + " takes a number from " + std::to_string(number.first) +
                                   " to " + std::to_string(number.most);
                    return parsed;
                }
                *number.value = *n;
                known = true;
            }
        }
        if (!known) {
            parsed.error = arg + " is not an option (see --help)";
            return parsed;
        }
    }
    // Checked after the loop, so that --db can make up for an empty default.
    if (options.database.empty()) {
        parsed.error = "no home folder to keep the database in: name one with --db FILE";
        return parsed;
    }
    parsed.ok = true;
    return parsed;
}

// Shows the values of the defaults it is given, so the help agrees with what ParseOptions uses
// when both get the same ones.
std::string Usage(const ServerOptions& defaults) {
    return "usage: zentaflorix-server [OPTIONS]\n"
           "The hall of fame: plays every sent game again and lists what play gave.\n"
           "  --listen ADDR:PORT       where to serve (" +
           defaults.address + ":" + std::to_string(defaults.port) +
           ")\n"
           "  --db FILE|URL            the SQLite file, made when missing, or a postgresql://\n"
           "                           URL (" +
           defaults.database +
           ")\n"
           "  --web DIR                the game's web build, served at / (" +
           defaults.web +
           ")\n"
           "  --page DIR               the hall of fame's page, served at /hall/ (" +
           defaults.page +
           ")\n"
           "  --backup FILE            copy the database, live or not, to FILE and stop\n"
           "  --remove-player NAME     remove the player and every game of theirs, and stop\n"
           "  --reverify               play every listed game again with this build, name\n"
           "                           those that no longer verify; status 1 if any\n"
           "  --verifiers N            threads that verify games (" +
           std::to_string(defaults.verifiers) +
           ")\n"
           "  --io-threads N           threads that serve requests (" +
           std::to_string(defaults.ioThreads) +
           ")\n"
           "  --queue N                games that may wait for a verifier before 503 (" +
           std::to_string(defaults.queue) +
           ")\n"
           "  --games-per-minute N     sent games and new players an address may send (" +
           std::to_string(defaults.gamesPerMinute) +
           ")\n"
           "  --timeout SECONDS        to read a request or send an answer (" +
           std::to_string(defaults.timeoutSeconds) +
           ")\n"
           "  --verdict-wait MS        how long a sent game's answer waits for its verdict\n"
           "                           before it answers 202 pending (" +
           std::to_string(defaults.waitMilliseconds) +
           ")\n"
           "  --lease SECONDS          how long a verifier holds a game it took: a game whose\n"
           "                           process died is verified again after it (" +
           std::to_string(defaults.leaseSeconds) +
           ")\n"
           "  --behind-proxy           take the sender's address from X-Real-IP, set by the\n"
           "                           TLS proxy in front\n";
}

}  // namespace zf::server
