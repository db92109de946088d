/*
 * Turns the libpqxx exception being handled into a StoreError, and closes a connection reported as
 * broken on the way.
 */
#include "server/PostgresErrors.h"

#include <exception>

#include <pqxx/except>

#include "server/Store.h"

namespace zf::server {

std::string FirstLine(const std::string& message) {
    const auto end = message.find('\n');
    return message.substr(0, end);
}

void RethrowAsStoreError(pqxx::connection& connection) {
    try {
        // A bare throw needs an exception in flight; outside a catch block it ends the process.
        // The handlers go from derived types to their base pqxx::failure, otherwise the doubt
        // about a commit would be lost.
        throw;
    } catch (const pqxx::in_doubt_error&) {
        connection.disconnect();
        throw StoreError(
            "The connection to PostgreSQL was lost as a change was being committed, so whether "
            "it was made is not known.");
    } catch (const pqxx::broken_connection&) {
        connection.disconnect();
        throw StoreError("The connection to PostgreSQL was lost; the next request connects again.");
    } catch (const pqxx::failure& error) {
        if (!connection.is_open()) {
            throw StoreError(
                "The connection to PostgreSQL was lost; the next request connects again.");
        }
        throw StoreError("PostgreSQL refused the request: " + FirstLine(error.what()));
    }
}

}  // namespace zf::server
