/*
 * Wraps an SQLite connection and its prepared statements, and turns SQLite's error codes into
 * `DatabaseError`. Opening goes through fixed stages: refuse an empty file, open, set up, check
 * for damage, and only then run the caller's schema. A query prepares a statement, binds its
 * values in order, and gives rows that the caller steps through. Transactions nest by a depth
 * count kept in the connection's object.
 */
#include "standin/Database.h"

#include <sqlite3.h>

namespace StandIn {
namespace {

// The write-ahead log survives a killed process without a disk flush for every request.
constexpr const char* setUp = "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA foreign_keys = ON;";
// How long a statement waits for another connection's lock before it fails as busy.
constexpr int lockPatienceMilliseconds = 2000;

std::string Damaged(const std::filesystem::path& file, const std::string& findings) {
    return file.string() +
           " is damaged, and is not served; put back a copy, or remove it to start with no accounts. SQLite found: " +
           findings;
}

// Fits only calls that succeed with `SQLITE_OK`; `Next` sorts out the two good results of a step
// before it comes here.
void Check(int result) {
    if (result != SQLITE_OK) throw DatabaseError(sqlite3_errstr(result));
}

}  // namespace

// Compiles only the first statement in the text. When that fails there is no statement to release,
// so throwing before `reset` leaks nothing.
Rows::Rows(sqlite3* connection, const char* sql) : statement(nullptr, sqlite3_finalize) {
    sqlite3_stmt* prepared = nullptr;
    if (sqlite3_prepare_v2(connection, sql, -1, &prepared, nullptr) != SQLITE_OK)
        throw DatabaseError(sqlite3_errmsg(connection));
    statement.reset(prepared);
}

// The first call is what carries the statement out, which is why `Run` calls it once even where no
// rows are expected. After it has returned false it must not be called again, since SQLite would
// start the statement over.
bool Rows::Next() {
    const int result = sqlite3_step(statement.get());
    if (result != SQLITE_ROW && result != SQLITE_DONE) Check(result);
    return result == SQLITE_ROW;
}

int64_t Rows::Integer(int column) const { return sqlite3_column_int64(statement.get(), column); }
double Rows::Real(int column) const { return sqlite3_column_double(statement.get(), column); }

// SQLite gives a null pointer for an empty blob, and with a length of 0 that makes an empty list.
Tolvenmark::ByteList Rows::Blob(int column) const {
    const auto* bytes = static_cast<const uint8_t*>(sqlite3_column_blob(statement.get(), column));
    return {bytes, bytes + sqlite3_column_bytes(statement.get(), column)};
}

// SQLite numbers parameters from 1, so `bound` goes up before it is used. The overloads share it,
// and so fill the question marks from left to right.
void Rows::BindInteger(int64_t value) { Check(sqlite3_bind_int64(statement.get(), ++bound, value)); }
void Rows::Bind(double value) { Check(sqlite3_bind_double(statement.get(), ++bound, value)); }

// `SQLITE_TRANSIENT` makes SQLite copy the text at once, as the rows may outlive the value that
// was passed to `Query`.
void Rows::Bind(const std::string& text) {
    Check(sqlite3_bind_text64(statement.get(), ++bound, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
}

void Rows::Bind(std::span<const uint8_t> bytes) {
    Check(sqlite3_bind_blob64(statement.get(), ++bound, bytes.data(), bytes.size(), SQLITE_TRANSIENT));
}

Database::Database(const std::filesystem::path& file, const char* schema) : connection(nullptr, sqlite3_close) {
    RefuseEmpty(file);
    sqlite3* opened = nullptr;
    int result = sqlite3_open(file.c_str(), &opened);
    // Taken over before the result is looked at: a failed open can still leave a handle that must
    // be closed and that holds the message.
    connection.reset(opened);
    if (result == SQLITE_OK) result = sqlite3_busy_timeout(opened, lockPatienceMilliseconds);
    // Opening alone does not read the file, so one that is no database shows itself here at the
    // earliest.
    if (result == SQLITE_OK) result = sqlite3_exec(opened, setUp, nullptr, nullptr, nullptr);
    if (result == SQLITE_CORRUPT || result == SQLITE_NOTADB) throw DatabaseError(Damaged(file, sqlite3_errmsg(opened)));
    if (result == SQLITE_OK) RefuseDamaged(file);
    if (result == SQLITE_OK) result = sqlite3_exec(opened, schema, nullptr, nullptr, nullptr);
    if (result != SQLITE_OK) throw DatabaseError(file.string() + ": " + sqlite3_errmsg(opened));
}

// Has to come before the open, because SQLite takes an empty file for a new database. For a file
// that is not there `file_size` sets `missing`, and that passes.
void Database::RefuseEmpty(const std::filesystem::path& file) {
    std::error_code missing;
    if (std::filesystem::file_size(file, missing) == 0 && !missing)
        throw DatabaseError(file.string() +
                            " is empty, so its accounts are lost; remove it to start with no accounts, or put back a "
                            "copy");
}

void Database::RefuseDamaged(const std::filesystem::path& file) {
    std::string findings;
    try {
        // A sound file gives the single row "ok", a damaged one a row for each problem.
        for (Rows rows = Query("PRAGMA integrity_check"); rows.Next();) {
            const auto* text = sqlite3_column_text(rows.statement.get(), 0);
            const std::string finding = text ? reinterpret_cast<const char*>(text) : "";
            if (finding != "ok") findings += "\n  " + finding;
        }
    } catch (const DatabaseError& error) {
        // Damage can also make the check itself fail; that counts as one more finding, beside
        // those already gathered.
        findings += std::string("\n  ") + error.what();
    }
    if (!findings.empty()) throw DatabaseError(Damaged(file, findings));
}

void Database::InTransaction(const std::function<void()>& work) {
    // Within one of its own, a transaction is a savepoint, which keeps or undoes its own part alone.
    const bool nested = depth > 0;
    // `IMMEDIATE` takes the write lock now, so that waiting for it happens before `work` rather
    // than midway. It stands outside the `try` because a failed start leaves nothing to undo.
    Run(nested ? "SAVEPOINT part" : "BEGIN IMMEDIATE");
    // Lowers the depth whether `work` returns or throws, so a later transaction does not take
    // itself for a nested one.
    struct Entered {
        int& depth;
        ~Entered() { --depth; }
    };
    try {
        {
            const Entered entered{++depth};
            work();
        }
        Run(nested ? "RELEASE part" : "COMMIT");
    } catch (...) {
        // `ROLLBACK TO` undoes the changes but leaves the savepoint open, hence the `RELEASE`. The
        // result is ignored so that the first error is the one thrown on.
        sqlite3_exec(connection.get(), nested ? "ROLLBACK TO part; RELEASE part" : "ROLLBACK", nullptr, nullptr,
                     nullptr);
        throw;
    }
}

// Belongs to the connection's latest insert into whichever table, so it must be read before the
// next one.
int64_t Database::LastInsertedId() const { return sqlite3_last_insert_rowid(connection.get()); }

}  // namespace StandIn
