#pragma once
// A few connections to one PostgreSQL database, lent to one thread at a time. Each is made
// when first needed, with every statement the store runs prepared on it; one that broke is
// dropped when it comes back, so the next borrower gets a new one.

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <pqxx/connection>
#include <pqxx/transaction>

namespace zf::server {

struct PostgresConnections {
    std::string url;        // as given, with a connection time-out added when it has none
    std::size_t limit = 1;  // connections open at most at once
    std::mutex mutex;
    std::condition_variable returned;
    std::vector<std::unique_ptr<pqxx::connection>> idle;
    std::size_t open = 0;  // lent or idle
};

// Opens a connection to url, with the store's statements prepared on it. Throws StoreError
// with a sentence when the database cannot be reached.
std::unique_ptr<pqxx::connection> ConnectToPostgres(const std::string& url);

// The url with connect_timeout set, so an unreachable host fails a request instead of
// holding it.
std::string WithConnectTimeout(const std::string& url);

// One connection, borrowed until this ends; waits while all of them are lent.
class BorrowedConnection {
  public:
    explicit BorrowedConnection(PostgresConnections& pool);
    ~BorrowedConnection();
    BorrowedConnection(const BorrowedConnection&) = delete;
    BorrowedConnection& operator=(const BorrowedConnection&) = delete;

    pqxx::connection& operator*() { return *connection_; }

    // Begins a transaction. A connection found broken before anything of the request was sent
    // (PostgreSQL restarted, or ended it while it sat idle) is made again, once.
    std::unique_ptr<pqxx::work> Begin();

  private:
    PostgresConnections& pool_;
    std::unique_ptr<pqxx::connection> connection_;
};

}  // namespace zf::server
