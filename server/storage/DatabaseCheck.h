#pragma once

#include <cstdint>
#include <string>

#include "server/storage/Database.h"

namespace server {

// A database file the server will not use: damaged, someone else's, or from a later server.
// It is refused before anything writes to it, so the file is left exactly as it was.
class DatabaseRefused : public StorageError {
public:
    using StorageError::StorageError;
};

// The SQLite application id that marks a database as this server's ("ARSV").
inline constexpr int32_t kApplicationId = 0x41525356;

// How an existing database file is checked before it is used.
enum class DatabaseCheckPlan {
    None,           // a new database (a missing or zero-length file) or ":memory:"
    OnConnection,   // on the connection that will use it, before anything is set or written
    ReadOnlyFirst,  // a journal or log holds changes beside it: on a read-only connection
};

// The checks of the file itself (a regular file with SQLite's header) and how its content is to
// be checked; throws DatabaseRefused naming the file and the reason.
DatabaseCheckPlan PlanDatabaseCheck(const std::string& path);

// Checks an existing database file on a read-only connection: an SQLite file that passes the
// quick integrity check, marked as ours (the application id, or, for a database of an earlier
// server, its record of schema steps) or still empty, and not newer than `latestVersion`.
// Throws DatabaseRefused naming the file and the reason. A missing or zero-length file is a new
// database and passes; ":memory:" is not checked.
void CheckDatabaseFile(const std::string& path, int latestVersion);

// The same checks of the content on a connection already open to it. Nothing they do writes:
// a refused file is left as it was once the connection is closed.
void CheckDatabaseContent(sqlite3* connection, const std::string& path, int latestVersion);

// Marks a database as ours once it holds our schema (a no-op when it already is).
void MarkAsOurs(Database& db);

}  // namespace server
