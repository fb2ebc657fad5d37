#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "wire/VEventBuff.h"

struct sqlite3;
struct sqlite3_stmt;

namespace StandIn {

class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Bytes kept in the database that no longer read as what was kept: the file was damaged or written by another.
class DamagedData : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

/// The rows that one statement gives.
class Rows {
public:
    /// Moves to the first row, and then to each further one.
    bool Next();

    int64_t Integer(int column) const;
    double Real(int column) const;
    Tolvenmark::ByteList Blob(int column) const;
    /// A blob read as the value that was put into it; `DamagedData`, naming `what`, when it does not read.
    template <class T>
    T Stored(int column, std::string_view what) const {
        try {
            return Tolvenmark::VEventBuff(Blob(column)).Take<T>();
        } catch (const Tolvenmark::WireError& error) {
            throw DamagedData(std::string(what) + " is damaged: " + error.what());
        }
    }

private:
    friend class Database;
    Rows(sqlite3* connection, const char* sql);

    void Bind(std::integral auto value) { BindInteger(value); }
    void Bind(double value);
    void Bind(const std::string& text);
    void Bind(std::span<const uint8_t> bytes);
    void BindInteger(int64_t value);

    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement;
    int bound = 0;
};

/// One SQLite file, for one thread at a time. Values only ever reach a statement as bound parameters.
class Database {
public:
    /// Refuses a file that is there but empty, which would silently start every account afresh, and one that fails
    /// SQLite's integrity check; a file that is not there is made.
    Database(const std::filesystem::path& file, const char* schema);

    template <class... Value>
    Rows Query(const char* sql, const Value&... values) {
        Rows rows(connection.get(), sql);
        (rows.Bind(values), ...);
        return rows;
    }

    template <class... Value>
    void Run(const char* sql, const Value&... values) {
        Query(sql, values...).Next();
    }

    /// Keeps all that `work` changes, or nothing when it throws. Called within `work`, it keeps or undoes its own
    /// part, which the outer one then keeps or undoes with the rest.
    void InTransaction(const std::function<void()>& work);
    int64_t LastInsertedId() const;

private:
    static void RefuseEmpty(const std::filesystem::path& file);
    void RefuseDamaged(const std::filesystem::path& file);

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> connection;
    int depth = 0;  ///< of the transactions under way
};

}  // namespace StandIn
