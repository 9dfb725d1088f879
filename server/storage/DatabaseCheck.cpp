/*
 * Decides whether a database file may be used by this server, and throws through Refuse before
 * anything is written to it. PlanDatabaseCheck judges the path, the first bytes and the files
 * beside it without opening SQLite, and says which kind of connection may look further.
 * CheckDatabaseContent does the real examination on a connection it is given: integrity first,
 * then ownership, then schema version. CheckDatabaseFile runs it over a read-only connection of
 * its own. MarkAsOurs is the one function here that writes, so it belongs after the checks have
 * passed.
 */
#include "server/storage/DatabaseCheck.h"

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace server {

namespace {

namespace fs = std::filesystem;

// How many of the integrity check's findings the message lists.
constexpr int kProblemsShown = 3;

// The message promises an untouched file, so call this only from code that has written nothing.
[[noreturn]] void Refuse(const std::string& path, const std::string& why) {
    throw DatabaseRefused("storage: the database \"" + path + "\" " + why +
                          "; it was left as it is");
}

// Queries of the checks over a connection (not owned).
class Checker {
public:
    // The path is kept as a reference, so the string must outlive the Checker.
    Checker(sqlite3* db, const std::string& path) : db_(db), path_(path) {}

    // The rows of the first column of a query, as text.
    std::vector<std::string> Rows(const char* sql, const char* purpose, size_t maxRows = 64) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr) != SQLITE_OK) {
            Fail(purpose);
        }
        std::vector<std::string> rows;
        int rc = SQLITE_ROW;
        // The step comes before the size test, so at the limit one more row is fetched and dropped
        // and rc stays SQLITE_ROW. That is why SQLITE_ROW is no failure below.
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW && rows.size() < maxRows) {
            const auto* text = sqlite3_column_text(stmt, 0);
            rows.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
        }
        // Finalized before Fail can throw, or the statement would leak and keep the connection
        // from closing.
        sqlite3_finalize(stmt);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
            Fail(purpose);
        }
        return rows;
    }

    // No row counts as 0. A null arrives from Rows as empty text, on which std::stoll throws, so
    // queries given to this must not yield null.
    int64_t Number(const char* sql, const char* purpose) {
        const auto rows = Rows(sql, purpose, 1);
        return rows.empty() ? 0 : std::stoll(rows[0]);
    }

private:
    [[noreturn]] void Fail(const char* purpose) {
        const int code = sqlite3_errcode(db_);
        const std::string message = sqlite3_errmsg(db_);
        if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB) {
            Refuse(path_, "is damaged (" + message + ")");
        }
        Refuse(path_, std::string("cannot be read (") + purpose + ": " + message + ")");
    }

    sqlite3* db_;
    const std::string& path_;
};

// A read-only connection: it never writes the file, its journal mode nor a WAL file.
class ReadOnly {
public:
    explicit ReadOnly(const std::string& path) {
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK) {
            const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
            // The destructor does not run for an object whose constructor throws, so the handle is
            // closed here.
            sqlite3_close(db_);
            db_ = nullptr;
            Refuse(path, "cannot be opened: " + message);
        }
    }
    ~ReadOnly() { sqlite3_close(db_); }
    ReadOnly(const ReadOnly&) = delete;
    ReadOnly& operator=(const ReadOnly&) = delete;

    sqlite3* get() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};

std::string Hex(int64_t id) {
    char buf[16];
    // SQLite reports the id as a signed 32-bit number; the mask shows a negative one as its 32-bit
    // pattern, -1 as 0xFFFFFFFF.
    std::snprintf(buf, sizeof buf, "0x%08X", static_cast<unsigned>(id & 0xFFFFFFFF));
    return buf;
}

}  // namespace

DatabaseCheckPlan PlanDatabaseCheck(const std::string& path) {
    // These names are not plain file paths, so there is no file to look at.
    if (path.empty() || path == ":memory:" || path.rfind("file:", 0) == 0) {
        return DatabaseCheckPlan::None;
    }
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (!fs::exists(status)) {
        return DatabaseCheckPlan::None;
    }
    if (!fs::is_regular_file(status)) {
        Refuse(path, "is not a regular file");
    }
    // An empty file is a database not yet filled: SQLite writes its header with the first change.
    if (fs::file_size(path, ec) == 0 && !ec) {
        return DatabaseCheckPlan::None;
    }
    {
        char header[16] = {};
        std::ifstream in(path, std::ios::binary);
        in.read(header, sizeof header);
        // The explicit length keeps the zero byte that ends the 16-byte signature. A file shorter
        // than that fails the read and is refused as well.
        if (!in || std::string(header, sizeof header) != std::string("SQLite format 3\0", 16)) {
            Refuse(path, "is not an SQLite database");
        }
    }

    // A connection that may write takes a rollback journal or a write-ahead log left beside the
    // file into it when it reads: with either there, only a read-only connection may look. An
    // empty one (a run that ended without closing the database leaves an empty log) holds
    // nothing to take in.
    const auto holds = [](const std::string& beside) {
        std::error_code error;
        const auto size = fs::file_size(beside, error);
        // A file that does not exist sets the error and counts as holding nothing. With a
        // 4096-byte "-wal" file the plan is ReadOnlyFirst, with an empty one OnConnection.
        return !error && size > 0;
    };
    return holds(path + "-journal") || holds(path + "-wal") ? DatabaseCheckPlan::ReadOnlyFirst
                                                            : DatabaseCheckPlan::OnConnection;
}

void CheckDatabaseFile(const std::string& path, int latestVersion) {
    if (PlanDatabaseCheck(path) == DatabaseCheckPlan::None) {
        return;
    }
    // Both remaining plans are served by a read-only connection, which is closed again on return
    // or when the check throws.
    ReadOnly connection(path);
    CheckDatabaseContent(connection.get(), path, latestVersion);
}

void CheckDatabaseContent(sqlite3* connection, const std::string& path, int latestVersion) {
    Checker db(connection, path);
    const auto check = db.Rows("PRAGMA quick_check(100)", "integrity check");
    // A sound database yields the single row "ok"; anything else is a list of findings. This runs
    // first because the later queries rely on readable tables.
    if (check.empty() || check[0] != "ok") {
        std::string listed;
        for (size_t i = 0; i < check.size() && i < kProblemsShown; ++i) {
            listed += (i ? "; " : "") + check[i];
        }
        Refuse(path, "is damaged: the integrity check found " + std::to_string(check.size()) +
                         (check.size() >= 100 ? " or more" : "") + " problems (" + listed + ")");
    }

    const int64_t applicationId = db.Number("PRAGMA application_id", "application id");
    const int64_t objects = db.Number("SELECT COUNT(*) FROM sqlite_master", "schema");
    if (applicationId != kApplicationId) {
        // An id of 0 is what SQLite reports when none was set, so it proves nothing either way;
        // another value names a different owner.
        if (applicationId != 0) {
            Refuse(path,
                   "belongs to another application (application id " + Hex(applicationId) + ")");
        }
        if (objects == 0) {
            return;  // an empty SQLite file: ours to fill
        }
        // A database of an earlier server carries no id, but its record of schema steps
        // starts with ours.
        const bool hasRecord = db.Number(
                                   "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND "
                                   "name = 'schema_migrations'",
                                   "schema") == 1;
        // The table's existence is tested first: selecting from a missing table would fail to
        // prepare and be refused as unreadable instead of as foreign. The comparison wants exactly
        // one row with exactly this name.
        if (!hasRecord || db.Rows("SELECT name FROM schema_migrations WHERE version = 1",
                                  "schema steps") != std::vector<std::string>{"initial schema"}) {
            Refuse(path, "is not a database of this server (no application id " +
                             Hex(kApplicationId) + " and no record of its schema steps)");
        }
    }
    // Asked here for every database that got this far, since one with our id skipped the block
    // above. Without the table the version counts as 0.
    const bool hasRecord = db.Number(
                               "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' "
                               "AND name = 'schema_migrations'",
                               "schema") == 1;
    // MAX over an empty table is null, which Number cannot convert; COALESCE turns it into 0.
    const int64_t version =
        hasRecord
            ? db.Number("SELECT COALESCE(MAX(version), 0) FROM schema_migrations", "schema steps")
            : 0;
    // An equal or older version passes: with a latest version of 12, a file at 12 or 9 is accepted
    // and one at 13 refused.
    if (version > latestVersion) {
        Refuse(path, "has schema version " + std::to_string(version) +
                         ", newer than this server's " + std::to_string(latestVersion));
    }
}

void MarkAsOurs(Database& db) {
    // The mutex is recursive, so a caller that already holds it may call this.
    std::lock_guard lock(db.mutex());
    bool marked = false;
    {
        // The block ends the query before the write below, so no read is left open on the
        // connection.
        auto query = db.Prepare("PRAGMA application_id");
        marked = query.Step() && query.Int64(0) == kApplicationId;
    }
    // A database that already carries the id is not written again.
    if (!marked) {
        db.Exec("PRAGMA application_id = " + std::to_string(kApplicationId));
    }
}

}  // namespace server
