#include "server/storage/Storage.h"

#include "server/storage/DatabaseCheck.h"
#include "server/storage/Migrations.h"

namespace server {

namespace {

// The file is checked before anything is written to it: a refused database is left exactly as it
// was, its journal mode included. The check runs on the connection that will use the file (one
// reading of the schema instead of two) unless a journal or log beside it would be taken in.
std::unique_ptr<Database> OpenChecked(const std::string& path) {
    const int latest = SchemaMigrations().back().version;
    switch (PlanDatabaseCheck(path)) {
        case DatabaseCheckPlan::None:
            break;
        case DatabaseCheckPlan::OnConnection:
            return Database::Open(path, [&path, latest](sqlite3* connection) {
                CheckDatabaseContent(connection, path, latest);
            });
        case DatabaseCheckPlan::ReadOnlyFirst:
            CheckDatabaseFile(path, latest);
            break;
    }
    return Database::Open(path);
}

int MigrateAndMark(Database& db) {
    const int version = ApplyMigrations(db);
    MarkAsOurs(db);
    return version;
}

}  // namespace

Storage::Storage(const std::string& path)
    : db_(OpenChecked(path)),
      schemaVersion_(MigrateAndMark(*db_)),
      players_(*db_),
      collection_(*db_),
      games_(*db_),
      messages_(*db_),
      teams_(*db_),
      farm_(*db_),
      framework_(*db_) {}

}  // namespace server
