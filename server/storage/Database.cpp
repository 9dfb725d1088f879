/*
 * Wraps one SQLite connection and turns its error codes into exceptions. Database::Open creates
 * and configures the connection, Prepare hands out Statement objects from a cache keyed by SQL
 * text, and a Statement's destructor gives its entry back through the shared busy flag. Failures
 * of binding, stepping and Exec pass through Throw, which picks the exception type from the SQLite
 * code. Transaction issues its commands through Exec and reads the connection's own state to
 * decide between a real transaction and a savepoint. Statements point into the cache, so they must
 * go before their Database does.
 */
#include "server/storage/Database.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <limits>

#include <fcntl.h>
#include <unistd.h>

namespace server {

namespace {

// Errors name the database file, so that a person knows which one is at fault.
std::string Message(sqlite3* db, const char* what) {
    // SQLite gives a null or empty name for a database without a file; the message then leaves the
    // name out.
    const char* file = db ? sqlite3_db_filename(db, "main") : nullptr;
    const std::string where = file && *file ? std::string(" \"") + file + "\"" : std::string();
    return std::string("storage: the database") + where + ": " + what + ": " +
           (db ? sqlite3_errmsg(db) : "no connection");
}

bool Unwritable(int code) {
    // The low byte of an extended code is its primary code: SQLITE_IOERR_WRITE is 778, and 778 &
    // 0xff is 10, SQLITE_IOERR.
    const int primary = code & 0xff;
    return primary == SQLITE_FULL || primary == SQLITE_READONLY || primary == SQLITE_IOERR;
}

[[noreturn]] void Throw(int code, const std::string& message) {
    if (Unwritable(code)) {
        throw StorageUnwritable(message);
    }
    throw StorageError(message);
}

// A new database file is readable by its owner only: it holds the accounts. SQLite gives its
// journal and WAL files the same permissions.
void CreateOwnerOnly(const std::string& path) {
    // O_EXCL makes creation and the test for existence one step. An existing file fails with
    // EEXIST and keeps its contents and permissions; a new one stays empty, which SQLite opens as
    // a new database.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
    } else if (errno != EEXIST) {
        throw StorageError("storage: the database \"" + path +
                           "\" cannot be created: " + std::strerror(errno));
    }
}

}  // namespace

Statement::Statement(sqlite3_stmt* stmt, bool* busy, bool owned)
    : stmt_(stmt), busy_(busy), owned_(owned) {}

// The source is emptied so that its destructor does nothing. Otherwise it would reset the
// statement and clear the busy flag while the new object still uses them.
Statement::Statement(Statement&& other) noexcept
    : stmt_(other.stmt_), busy_(other.busy_), owned_(other.owned_) {
    other.stmt_ = nullptr;
    other.busy_ = nullptr;
    other.owned_ = false;
}

Statement::~Statement() {
    if (!stmt_) {
        return;
    }
    if (owned_) {
        sqlite3_finalize(stmt_);
        return;
    }
    // The reset ends a read that stopped before its last row, as a lookup does after one Step. Its
    // result is ignored because it only repeats an error that Step has already thrown.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    if (busy_) {
        *busy_ = false;
    }
}

void Statement::Fail(const char* what) const {
    sqlite3* db = sqlite3_db_handle(stmt_);
    Throw(sqlite3_extended_errcode(db), Message(db, what));
}

void Statement::BindOne(int index, int64_t value) {
    if (sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) {
        Fail("bind");
    }
}

void Statement::BindOne(int index, std::string_view value) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so a temporary such as a freshly computed
    // digest may go right after Bind.
    if (sqlite3_bind_text64(stmt_, index, value.data(), value.size(), SQLITE_TRANSIENT,
                            SQLITE_UTF8) != SQLITE_OK) {
        Fail("bind");
    }
}

void Statement::BindOne(int index, const core::Bytes& value) {
    // A zero-length blob still binds as a blob, not as null.
    static const uint8_t empty = 0;
    const void* data = value.empty() ? &empty : value.data();
    if (sqlite3_bind_blob64(stmt_, index, data, value.size(), SQLITE_TRANSIENT) != SQLITE_OK) {
        Fail("bind");
    }
}

void Statement::BindOne(int index, std::nullptr_t) {
    if (sqlite3_bind_null(stmt_, index) != SQLITE_OK) {
        Fail("bind");
    }
}

bool Statement::Step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) {
        return true;
    }
    if (rc == SQLITE_DONE) {
        return false;
    }
    Fail("step");
}

// Any rows are stepped over and dropped; the loop ends at SQLITE_DONE or with an exception from
// Step.
void Statement::Run() {
    while (Step()) {
    }
}

bool Statement::IsNull(int column) const {
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

// SQLite reads a null column as 0; IsNull tells the two apart.
int64_t Statement::Int64(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

int32_t Statement::Int(int column) const {
    const int64_t v = sqlite3_column_int64(stmt_, column);
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
        throw StorageError("storage: a stored value does not fit 32 bits");
    }
    return static_cast<int32_t>(v);
}

std::string Statement::Text(int column) const {
    const auto* text = sqlite3_column_text(stmt_, column);
    // The length is asked for after the text, because sqlite3_column_text may convert the value
    // and so change its byte count. With the length, text containing zero bytes comes back whole.
    const int n = sqlite3_column_bytes(stmt_, column);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(n))
                : std::string();
}

core::Bytes Statement::Blob(int column) const {
    const auto* data = static_cast<const uint8_t*>(sqlite3_column_blob(stmt_, column));
    const int n = sqlite3_column_bytes(stmt_, column);
    return data ? core::Bytes(data, data + n) : core::Bytes();
}

std::unique_ptr<Database> Database::Open(const std::string& path) {
    return Open(path, {});
}

std::unique_ptr<Database> Database::Open(const std::string& path,
                                         const std::function<void(sqlite3*)>& check) {
    sqlite3* db = nullptr;
    // SQLite takes an empty path as a private temporary database, so it is handled like
    // ":memory:": no file is created for it and no journal mode set.
    const bool inMemory = path == ":memory:" || path.empty();
    if (!inMemory && path.rfind("file:", 0) != 0) {
        CreateOwnerOnly(path);
    }
    // NOMUTEX leaves out SQLite's own lock on the connection, so mutex() is what keeps threads
    // apart.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        const std::string message = "storage: the database \"" + path + "\" cannot be opened: " +
                                    (db ? sqlite3_errmsg(db) : "out of memory");
        // A failed open usually still returns a handle, which has to be closed, but only after its
        // error text has been copied.
        sqlite3_close(db);
        throw StorageError(message);
    }
    // Ownership is taken before the check runs, so an exception from it closes the connection.
    std::unique_ptr<Database> database(new Database(db));
    if (check) {
        check(db);
    }
    // Foreign keys are a setting of the connection, not of the file, so each open has to turn them
    // on.
    database->Exec("PRAGMA foreign_keys = ON");
    if (!inMemory) {
        database->Exec("PRAGMA journal_mode = WAL");
        database->Exec("PRAGMA synchronous = NORMAL");
    }
    sqlite3_busy_timeout(db, 5000);
    return database;
}

Database::~Database() {
    // sqlite3_close refuses to close a connection that still has unfinalized statements, so the
    // cache is emptied first.
    for (auto& [sql, cached] : cache_) {
        sqlite3_finalize(cached->stmt);
    }
    sqlite3_close(db_);
}

// The key is the exact text and entries stay until the Database goes, so values belong in
// parameters: SQL built with values in it would add an entry for each one.
Statement Database::Prepare(std::string_view sql) {
    auto it = cache_.find(std::string(sql));
    if (it != cache_.end() && !it->second->busy) {
        it->second->busy = true;
        return Statement(it->second->stmt, &it->second->busy, false);
    }
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr) !=
        SQLITE_OK) {
        throw StorageError(Message(db_, "cannot prepare a statement"));
    }
    if (it != cache_.end()) {
        // The cached one is in use further up the stack: this one lives only as long as its use.
        return Statement(stmt, nullptr, true);
    }
    auto cached = std::make_unique<Cached>();
    cached->stmt = stmt;
    cached->busy = true;
    // The flag's address stays valid while the map grows, because each Cached is its own heap
    // object.
    bool* busy = &cached->busy;
    cache_.emplace(std::string(sql), std::move(cached));
    return Statement(stmt, busy, false);
}

void Database::Exec(std::string_view sql) {
    char* error = nullptr;
    // sqlite3_exec needs a terminated string, which a string_view does not promise.
    const std::string text(sql);
    if (const int code = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &error);
        code != SQLITE_OK) {
        std::string message = std::string("storage: ") + (error ? error : "statement failed");
        sqlite3_free(error);
        Throw(sqlite3_extended_errcode(db_), message);
    }
}

int64_t Database::LastInsertId() const {
    return sqlite3_last_insert_rowid(db_);
}

int32_t Database::LastInsertId32() const {
    const int64_t id = LastInsertId();
    // SQLite returns 0 when the connection has inserted nothing yet, and that is refused too. The
    // insert has already run when this throws, so only a rollback by the caller removes the row.
    if (id <= 0 || id > std::numeric_limits<int32_t>::max()) {
        throw StorageError("storage: row ids no longer fit 32 bits");
    }
    return static_cast<int32_t>(id);
}

int Database::Changes() const {
    return sqlite3_changes(db_);
}

bool Database::InTransaction() const {
    return sqlite3_get_autocommit(db_) == 0;
}

// A savepoint's name is used by its own level only: savepoints of the same name nest, and
// RELEASE / ROLLBACK TO act on the innermost one.
constexpr const char* kSavepoint = "arena_nested";

Transaction::Transaction(Database& db) : db_(db), nested_(db.InTransaction()) {
    // IMMEDIATE takes the write lock at the start, so a conflict with another writer shows here
    // and not halfway through the work.
    db_.Exec(nested_ ? std::string("SAVEPOINT ") + kSavepoint : std::string("BEGIN IMMEDIATE"));
}

Transaction::~Transaction() {
    if (!done_) {
        try {
            if (nested_) {
                // ROLLBACK TO undoes the changes but leaves the savepoint open; RELEASE then
                // removes it, so the outer transaction finds its own level again.
                db_.Exec(std::string("ROLLBACK TO ") + kSavepoint);
                db_.Exec(std::string("RELEASE ") + kSavepoint);
            } else {
                db_.Exec("ROLLBACK");
            }
        } catch (...) {
            // The connection already rolled back (a failed COMMIT does); nothing is left to undo.
        }
    }
}

void Transaction::Commit() {
    db_.Exec(nested_ ? std::string("RELEASE ") + kSavepoint : std::string("COMMIT"));
    // Set only after the command succeeded: if COMMIT throws, the destructor still tries to roll
    // back.
    done_ = true;
}

}  // namespace server
