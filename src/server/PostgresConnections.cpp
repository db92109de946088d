/*
 * Lends PostgreSQL connections from a shared pool: the constructor takes an idle one or opens
 * another, Begin starts a transaction, and the destructor hands the connection back. The pool's
 * open counts idle, lent and still connecting ones together, and changes only under its mutex.
 */
#include "server/PostgresConnections.h"

#include <pqxx/except>

#include "server/PostgresErrors.h"
#include "server/PostgresStatements.h"
#include "server/Store.h"

namespace zf::server {

std::string WithConnectTimeout(const std::string& url) {
    if (url.find("connect_timeout=") != std::string::npos) {
        return url;
    }
    // A URL ending in "/db" gets "?connect_timeout=10"; one that already has a query gets "&".
    return url + (url.find('?') == std::string::npos ? "?" : "&") + "connect_timeout=10";
}

std::unique_ptr<pqxx::connection> ConnectToPostgres(const std::string& url) {
    try {
        auto connection = std::make_unique<pqxx::connection>(url);
        // A 201 promises the game is kept, whatever the database's own default: a commit
        // returns once it is on disk. A query stuck behind a lock fails its request rather
        // than hold it for good.
        connection->set_variable("synchronous_commit", "on");
        connection->set_variable("statement_timeout", "30000");
        connection->set_variable("application_name", "'zentaflorix-server'");
        PreparePostgresStatements(*connection);
        return connection;
    } catch (const pqxx::failure& error) {
        throw StoreError("Cannot connect to PostgreSQL: " + FirstLine(error.what()));
    }
}

BorrowedConnection::BorrowedConnection(PostgresConnections& pool) : pool_(pool) {
    std::unique_lock lock(pool_.mutex);
    pool_.returned.wait(lock, [&] { return !pool_.idle.empty() || pool_.open < pool_.limit; });
    if (!pool_.idle.empty()) {
        connection_ = std::move(pool_.idle.back());
        pool_.idle.pop_back();
        return;
    }
    // Counted before the lock is let go, so others cannot pass the limit while this one connects.
    ++pool_.open;
    lock.unlock();
    try {
        connection_ = ConnectToPostgres(pool_.url);
    } catch (...) {
        // The destructor does not run after a throwing constructor, so the place is given back
        // here.
        lock.lock();
        --pool_.open;
        pool_.returned.notify_one();
        throw;
    }
}

std::unique_ptr<pqxx::work> BorrowedConnection::Begin() {
    try {
        return std::make_unique<pqxx::work>(*connection_);
    } catch (const pqxx::failure&) {
        if (connection_->is_open()) {
            throw;
        }
    }
    // The connection was lost, perhaps while idle. Its replacement takes the same place, so open
    // stays as it is.
    connection_ = ConnectToPostgres(pool_.url);
    return std::make_unique<pqxx::work>(*connection_);
}

BorrowedConnection::~BorrowedConnection() {
    std::lock_guard lock(pool_.mutex);
    if (connection_->is_open()) {
        pool_.idle.push_back(std::move(connection_));
    } else {
        // A lost connection is not kept; its place lets a waiter open another.
        --pool_.open;
    }
    pool_.returned.notify_one();
}

}  // namespace zf::server
