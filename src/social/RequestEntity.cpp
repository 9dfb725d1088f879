/*
 * Builds card requests and gifts from two forms, the socket's typed objects and the web form's
 * tables. Each reader starts from a default object and fills it when the part named after its
 * class is present, so callers get a non-null result whose ID is 0 when the part is missing. Web
 * ids are parsed from text to keep 64 bits.
 */
#include "social/RequestEntity.h"

#include "app/util/HashtableExtensions.h"
#include "data/PersistedRead.h"

namespace {

// The web form's keys: present values parsed from their text, a missing one 0.
int64_t Long(const core::Table& part, const char* key) {
    const auto text = HashtableExtensions::getString(part, key);
    // Empty text would make stoll throw, so it counts as 0 like a missing key.
    if (!text || text->empty()) {
        return 0;
    }
    // "5000000000" comes back whole, beyond what an int32_t holds, and "12x" gives 12. Text with
    // no leading number, or one out of range, throws out of UnserializeFromPHP.
    return std::stoll(*text);
}

// The pointer is borrowed from the table and must not outlive it. Null stands for a part that is
// missing and for one that is not a table.
const core::Table* WebPart(const core::Table& table, const char* name) {
    const core::Value* part = table.Find(name);
    return part && part->IsTable() ? part->AsTable().get() : nullptr;
}

}  // namespace

std::shared_ptr<RequestEntity> RequestEntity::UnserializeFromSocketObject(
    const platform::SocketObject& object) {
    auto r = std::make_shared<RequestEntity>();
    if (!persistedread::HasObject(object, "RequestEntity")) {
        return r;
    }
    const platform::SocketObject part = object.GetSocketObject("RequestEntity");
    r->ID = part.GetLong("id");
    r->ownerPlayerID = part.GetLong("owner_player_id");
    r->entityID = part.GetInt("entity_id");
    r->amountReceived = part.GetInt("amount_received");
    r->amountExpected = part.GetInt("amount_expected");
    return r;
}

std::shared_ptr<RequestEntity> RequestEntity::UnserializeFromPHP(const core::Table& table) {
    auto r = std::make_shared<RequestEntity>();
    if (const core::Table* part = WebPart(table, "RequestEntity")) {
        r->ID = Long(*part, "id");
        r->ownerPlayerID = Long(*part, "owner_player_id");
        r->entityID = HashtableExtensions::getInt(*part, "entity_id");
        r->amountReceived = HashtableExtensions::getInt(*part, "amount_received");
        r->amountExpected = HashtableExtensions::getInt(*part, "amount_expected");
    }
    return r;
}

std::shared_ptr<RequestEntityGiver> RequestEntityGiver::UnserializeFromSocketObject(
    const platform::SocketObject& object) {
    auto g = std::make_shared<RequestEntityGiver>();
    if (!persistedread::HasObject(object, "RequestEntityGiver")) {
        return g;
    }
    const platform::SocketObject part = object.GetSocketObject("RequestEntityGiver");
    g->ID = part.GetLong("id");
    g->requestEntityID = part.GetLong("request_entity_id");
    g->playerID = part.GetLong("player_id");
    g->playerNickname = part.GetUtfString("player_nickname");
    g->amount = part.GetInt("amount");
    return g;
}

std::shared_ptr<RequestEntityGiver> RequestEntityGiver::UnserializeFromPHP(
    const core::Table& table) {
    auto g = std::make_shared<RequestEntityGiver>();
    if (const core::Table* part = WebPart(table, "RequestEntityGiver")) {
        g->ID = Long(*part, "id");
        g->requestEntityID = Long(*part, "request_entity_id");
        g->playerID = Long(*part, "player_id");
        // A missing nickname becomes an empty string, as in a default giver.
        g->playerNickname = HashtableExtensions::getString(*part, "player_nickname").value_or("");
        g->amount = HashtableExtensions::getInt(*part, "amount");
    }
    return g;
}
