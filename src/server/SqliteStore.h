#pragma once
// The hall of fame in one SQLite file: WAL, every commit synced (synchronous=FULL), every
// query a prepared statement. Each thread takes a connection of its own from a small pool, so
// readers go on while a game is written.

#include <memory>
#include <string>

#include "server/Store.h"

namespace zf::server {

std::unique_ptr<Store> MakeSqliteStore(const std::string& path);

// Copies the live database at path to a new file, page by page through SQLite's backup,
// which other connections may write to meanwhile. Throws StoreError.
void BackupSqlite(const std::string& path, const std::string& to);

}  // namespace zf::server
