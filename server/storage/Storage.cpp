#include "server/storage/Storage.h"

#include "server/storage/DatabaseCheck.h"
#include "server/storage/Migrations.h"

namespace server {

namespace {

// The file is checked before the connection that may write it is opened: a refused database is
// left exactly as it was, its journal mode included.
std::unique_ptr<Database> OpenChecked(const std::string& path) {
    CheckDatabaseFile(path, SchemaMigrations().back().version);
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
