#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/Value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace server {

// A storage failure: the database could not be opened, a statement failed, or the schema on
// disk is not one this server knows.
class StorageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The database cannot be written (a full disk, a read-only file or folder, an I/O error):
// nothing a client sends again can mend it until someone frees the disk.
class StorageUnwritable : public StorageError {
public:
    using StorageError::StorageError;
};

// One prepared statement in use. Statements are cached by their text; a Statement resets its
// cached statement and clears the bindings when it goes, so the next use starts clean.
class Statement {
public:
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&&) = delete;
    Statement(const Statement&) = delete;
    ~Statement();

    // Binds parameters 1..n in order. Integers, text, byte blobs and null.
    template <class... Args>
    Statement& Bind(const Args&... args) {
        int index = 1;
        (BindOne(index++, args), ...);
        return *this;
    }

    // Advances to the next row; false when there is none.
    bool Step();
    // Runs a statement that returns no row.
    void Run();

    bool IsNull(int column) const;
    int64_t Int64(int column) const;
    // A 32-bit column; a stored value out of that range is a storage error, never truncated.
    int32_t Int(int column) const;
    std::string Text(int column) const;
    core::Bytes Blob(int column) const;

private:
    friend class Database;
    Statement(sqlite3_stmt* stmt, bool* busy, bool owned);

    void BindOne(int index, int64_t value);
    void BindOne(int index, int32_t value) { BindOne(index, static_cast<int64_t>(value)); }
    void BindOne(int index, bool value) { BindOne(index, static_cast<int64_t>(value ? 1 : 0)); }
    void BindOne(int index, std::string_view value);
    void BindOne(int index, const std::string& value) { BindOne(index, std::string_view(value)); }
    void BindOne(int index, const char* value) { BindOne(index, std::string_view(value)); }
    void BindOne(int index, const core::Bytes& value);
    void BindOne(int index, std::nullptr_t);
    template <class T>
    void BindOne(int index, const std::optional<T>& value) {
        if (value) {
            BindOne(index, *value);
        } else {
            BindOne(index, nullptr);
        }
    }
    [[noreturn]] void Fail(const char* what) const;

    sqlite3_stmt* stmt_ = nullptr;
    bool* busy_ = nullptr;  // the cache's in-use flag, or null for an uncached statement
    bool owned_ = false;
};

// One SQLite connection. Not thread-safe by itself: callers hold mutex() around every use (the
// gateway takes it around a whole command, so a command is atomic).
class Database {
public:
    // ":memory:" gives a private in-memory database. A file database uses write-ahead logging.
    static std::unique_ptr<Database> Open(const std::string& path);
    // The same, with `check` given the new connection before anything is set on it or written
    // through it; when it throws, the connection is closed and the exception passed on.
    static std::unique_ptr<Database> Open(const std::string& path,
                                          const std::function<void(sqlite3*)>& check);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    std::recursive_mutex& mutex() { return mutex_; }

    Statement Prepare(std::string_view sql);
    // Runs statements that take no parameter (schema changes).
    void Exec(std::string_view sql);
    int64_t LastInsertId() const;
    // A new row's id, refused when it no longer fits the 32-bit ids of the wire.
    int32_t LastInsertId32() const;
    int Changes() const;
    // Whether a transaction is open on the connection.
    bool InTransaction() const;

private:
    explicit Database(sqlite3* db) : db_(db) {}

    struct Cached {
        sqlite3_stmt* stmt = nullptr;
        bool busy = false;
    };

    sqlite3* db_ = nullptr;
    std::recursive_mutex mutex_;
    std::unordered_map<std::string, std::unique_ptr<Cached>> cache_;
};

// BEGIN IMMEDIATE ... COMMIT; rolled back when it goes without Commit (an exception). Opened
// inside another transaction it is a savepoint of it: its rollback undoes its own statements
// only, and its commit keeps them for the outer transaction to commit or undo.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit();

private:
    Database& db_;
    bool done_ = false;
    bool nested_ = false;
};

}  // namespace server
