#include "server/storage/Storage.h"

#include "server/storage/Migrations.h"

namespace server {

Storage::Storage(const std::string& path)
    : db_(Database::Open(path)),
      schemaVersion_(ApplyMigrations(*db_)),
      players_(*db_),
      collection_(*db_),
      games_(*db_),
      messages_(*db_),
      teams_(*db_),
      farm_(*db_),
      framework_(*db_) {}

}  // namespace server
