#pragma once

#include <vector>

#include "server/storage/Database.h"

namespace server {

// One step of the schema. Steps are applied in version order, each in its own transaction, and
// recorded in the table "schema_migrations"; a database is never changed by a step it already
// holds. Later features add steps at the end of the list; a step once released is never edited.
struct Migration {
    int version;
    const char* name;
    const char* sql;
    // The step rebuilds a table that others refer to: it runs with foreign keys off (so that
    // dropping the old table neither cascades nor fails), and every reference is checked
    // before it commits.
    bool rebuildsTables = false;
};

const std::vector<Migration>& SchemaMigrations();

// Brings the database up to the latest step and returns its version. A database whose version
// is newer than this server knows is refused (StorageError): it belongs to a later server.
int ApplyMigrations(Database& db, const std::vector<Migration>& steps = SchemaMigrations());

// The version recorded in the database (0 for an empty one).
int SchemaVersion(Database& db);

}  // namespace server
