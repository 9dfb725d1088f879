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

// Checks an existing database file on a read-only connection: an SQLite file that passes the
// quick integrity check, marked as ours (the application id, or, for a database of an earlier
// server, its record of schema steps) or still empty, and not newer than `latestVersion`.
// Throws DatabaseRefused naming the file and the reason. A missing or zero-length file is a new
// database and passes; ":memory:" is not checked.
void CheckDatabaseFile(const std::string& path, int latestVersion);

// Marks a database as ours once it holds our schema (a no-op when it already is).
void MarkAsOurs(Database& db);

}  // namespace server
