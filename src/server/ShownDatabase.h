#pragma once
// The database as the server names it in what it prints: a PostgreSQL URL may hold a
// password, which never reaches a terminal or a log.

#include <string>

namespace zf::server {

// where with the password of a URL (in its user part or a password= parameter) given as
// "***"; a SQLite path as it is.
std::string ShownDatabase(const std::string& where);

}  // namespace zf::server
