#pragma once
// What a failure of PostgreSQL tells the one who sent the request: a StoreError with one clear
// sentence, never the database's internals or the address it was reached at.

#include <string>

#include <pqxx/connection>

namespace zf::server {

// The first line of a libpq message, which goes on with hints meant for a terminal.
std::string FirstLine(const std::string& message);

// Rethrows the exception being handled, thrown by a query on connection: a failure of
// PostgreSQL's as a StoreError, anything else as it is. A connection that broke is closed, so
// it is dropped rather than lent again and the next request connects anew.
[[noreturn]] void RethrowAsStoreError(pqxx::connection& connection);

}  // namespace zf::server
