#pragma once
// The tables of the hall of fame on PostgreSQL. Their version is kept in the database, and
// a server brings an older one up to its own, step by step, when it starts.

#include <pqxx/connection>

namespace zf::server {

// The version this server writes.
int PostgresSchemaVersion();

// Makes the tables when missing, or brings them up to this server's version; several
// processes starting at once take turns. Throws StoreError when the database holds a newer
// version than this server knows.
void UpdatePostgresSchema(pqxx::connection& connection);

}  // namespace zf::server
