#pragma once
// The hall of fame on PostgreSQL, for several server processes on one database: a sent game
// is a row, and verifiers in every process take rows under a lease.

#include <memory>
#include <string>

#include "server/Store.h"

namespace zf::server {

// Connects to url ("postgresql://..."), makes or brings up to date the tables, and keeps a
// few connections for the threads that call it. Throws StoreError with a sentence when the
// database cannot be reached or was made by a newer server.
std::unique_ptr<Store> MakePostgresStore(const std::string& url);

}  // namespace zf::server
