#pragma once
// A thin hold on SQLite's C API: one connection with its prepared statements kept for reuse,
// and a statement that binds, steps and reads columns. Every failure throws StoreError with
// SQLite's own message.

#include <sqlite3.h>

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace zf::server {

class SqliteConnection {
  public:
    explicit SqliteConnection(const std::string& path);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // Runs statements without parameters (the schema, BEGIN, COMMIT).
    void Execute(const char* sql);
    // The statement for sql, prepared once per connection.
    sqlite3_stmt* Prepared(const char* sql);
    sqlite3* Handle() const { return db_; }
    [[noreturn]] void Fail(const char* what) const;

  private:
    sqlite3* db_ = nullptr;
    std::map<const char*, sqlite3_stmt*> statements_;
};

// One use of a prepared statement: bound, stepped, and reset when it goes.
class SqliteStatement {
  public:
    SqliteStatement(SqliteConnection& connection, const char* sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    SqliteStatement& Bind(int index, std::int64_t value);
    SqliteStatement& Bind(int index, const std::string& value);
    SqliteStatement& Bind(int index, std::span<const std::uint8_t> value);
    SqliteStatement& BindNull(int index);
    // True while there is a row to read.
    bool Step();
    // Steps a statement that gives no rows.
    void Run();

    std::int64_t Int(int column) const;
    std::string Text(int column) const;
    std::vector<std::uint8_t> Blob(int column) const;
    bool IsNull(int column) const;

  private:
    SqliteConnection& connection_;
    sqlite3_stmt* statement_;
};

// BEGIN IMMEDIATE ... COMMIT, rolled back when left by an exception.
class SqliteTransaction {
  public:
    explicit SqliteTransaction(SqliteConnection& connection);
    ~SqliteTransaction();
    SqliteTransaction(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(const SqliteTransaction&) = delete;
    void Commit();

  private:
    SqliteConnection& connection_;
    bool done_ = false;
};

}  // namespace zf::server
