#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "wire/Forward.h"

struct sqlite3;
struct sqlite3_stmt;

namespace StandIn {

class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The rows that one statement gives.
class Rows {
public:
    /// Moves to the first row, and then to each further one.
    bool Next();

    int64_t Integer(int column) const;
    double Real(int column) const;
    Tolvenmark::ByteList Blob(int column) const;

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

    /// Keeps all that `work` changes, or nothing when it throws.
    void InTransaction(const std::function<void()>& work);
    int64_t LastInsertedId() const;

private:
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> connection;
};

}  // namespace StandIn
