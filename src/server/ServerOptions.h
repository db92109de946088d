#pragma once
// zentaflorix-server's command line.

#include <string>
#include <vector>

namespace zf::server {

struct ServerOptions {
    std::string address = "127.0.0.1";
    unsigned short port = 8000;
    std::string database;  // a SQLite file or a postgresql:// URL
    std::string web;       // the game's web build, served at /
    std::string page;      // the hall of fame's page, served at /hall/
    std::string backup;    // copy the database here, then stop
    std::string remove;    // remove this player and their games, then stop
    bool reverify = false;
    bool help = false;
    bool behindProxy = false;
    int verifiers = 2;
    int ioThreads = 4;
    int queue = 64;
    int gamesPerMinute = 30;
    int timeoutSeconds = 10;
    int waitMilliseconds = 2000;
    int leaseSeconds = 60;  // a game taken by a verifier that died is taken again after this
};

struct ParsedOptions {
    bool ok = false;
    ServerOptions options;
    std::string error;  // a sentence, when not ok
};

// Where the database goes unless --db says: zentaflorix-server/hall.sqlite in
// $XDG_DATA_HOME, or in ~/.local/share without it. Empty when neither is known.
std::string DefaultDatabase(const char* dataHome, const char* home);

// args without the program's name. defaults gives the folders and database used when no
// option names them.
ParsedOptions ParseOptions(const std::vector<std::string>& args, const ServerOptions& defaults);

std::string Usage(const ServerOptions& defaults);

}  // namespace zf::server
