#pragma once

#include <memory>
#include <string>

#include "server/storage/CollectionStore.h"
#include "server/storage/Database.h"
#include "server/storage/FarmStore.h"
#include "server/storage/FrameworkStore.h"
#include "server/storage/GameStore.h"
#include "server/storage/MessageStore.h"
#include "server/storage/PlayerStore.h"
#include "server/storage/TeamStore.h"

namespace server {

// The server's whole store: one database brought to the latest schema, and one accessor per
// kind of record. Hold database().mutex() around any use from more than one thread.
class Storage {
public:
    // Checks the file (DatabaseCheck.h), opens it (creating it owner-only when needed) and
    // migrates; throws DatabaseRefused for a file it will not use, StorageError otherwise.
    explicit Storage(const std::string& path);

    Database& database() { return *db_; }
    int schemaVersion() const { return schemaVersion_; }

    PlayerStore& players() { return players_; }
    CollectionStore& collection() { return collection_; }
    GameStore& games() { return games_; }
    MessageStore& messages() { return messages_; }
    TeamStore& teams() { return teams_; }
    FarmStore& farm() { return farm_; }
    FrameworkStore& framework() { return framework_; }

private:
    std::unique_ptr<Database> db_;
    int schemaVersion_ = 0;
    PlayerStore players_;
    CollectionStore collection_;
    GameStore games_;
    MessageStore messages_;
    TeamStore teams_;
    FarmStore farm_;
    FrameworkStore framework_;
};

}  // namespace server
