#include "standin/Database.h"

#include <sqlite3.h>

namespace StandIn {
namespace {

// The write-ahead log survives a killed process without a disk flush for every request.
constexpr const char* setUp = "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA foreign_keys = ON;";
constexpr int lockPatienceMilliseconds = 2000;

void Check(int result) {
    if (result != SQLITE_OK) throw DatabaseError(sqlite3_errstr(result));
}

}  // namespace

Rows::Rows(sqlite3* connection, const char* sql) : statement(nullptr, sqlite3_finalize) {
    sqlite3_stmt* prepared = nullptr;
    if (sqlite3_prepare_v2(connection, sql, -1, &prepared, nullptr) != SQLITE_OK)
        throw DatabaseError(sqlite3_errmsg(connection));
    statement.reset(prepared);
}

bool Rows::Next() {
    const int result = sqlite3_step(statement.get());
    if (result != SQLITE_ROW && result != SQLITE_DONE) Check(result);
    return result == SQLITE_ROW;
}

int64_t Rows::Integer(int column) const { return sqlite3_column_int64(statement.get(), column); }
double Rows::Real(int column) const { return sqlite3_column_double(statement.get(), column); }

Tolvenmark::ByteList Rows::Blob(int column) const {
    const auto* bytes = static_cast<const uint8_t*>(sqlite3_column_blob(statement.get(), column));
    return {bytes, bytes + sqlite3_column_bytes(statement.get(), column)};
}

void Rows::BindInteger(int64_t value) { Check(sqlite3_bind_int64(statement.get(), ++bound, value)); }
void Rows::Bind(double value) { Check(sqlite3_bind_double(statement.get(), ++bound, value)); }

void Rows::Bind(const std::string& text) {
    Check(sqlite3_bind_text64(statement.get(), ++bound, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
}

void Rows::Bind(std::span<const uint8_t> bytes) {
    Check(sqlite3_bind_blob64(statement.get(), ++bound, bytes.data(), bytes.size(), SQLITE_TRANSIENT));
}

Database::Database(const std::filesystem::path& file, const char* schema) : connection(nullptr, sqlite3_close) {
    sqlite3* opened = nullptr;
    int result = sqlite3_open(file.c_str(), &opened);
    connection.reset(opened);
    if (result == SQLITE_OK) result = sqlite3_busy_timeout(opened, lockPatienceMilliseconds);
    for (const char* sql : {setUp, schema})
        if (result == SQLITE_OK) result = sqlite3_exec(opened, sql, nullptr, nullptr, nullptr);
    if (result != SQLITE_OK) throw DatabaseError(file.string() + ": " + sqlite3_errmsg(opened));
}

void Database::InTransaction(const std::function<void()>& work) {
    Run("BEGIN IMMEDIATE");
    try {
        work();
        Run("COMMIT");
    } catch (...) {
        sqlite3_exec(connection.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

int64_t Database::LastInsertedId() const { return sqlite3_last_insert_rowid(connection.get()); }

}  // namespace StandIn
