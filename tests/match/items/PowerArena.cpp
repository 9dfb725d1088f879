/*
 * Sets up the two-client arena for the power tests and passes their requests on to the power
 * manager. SetUp registers components, sizes the pools and routes entity records into
 * EntityReplay. PrepareClient then turns the cards gathered by Deck into entities on the client
 * being started, so Deck has to be called before the start. The queries and SwitchTo use the
 * manager's current instance, which must exist by then.
 */
#include "match/items/PowerArena.h"

#include <string>
#include <utility>

#include "app/pools/PoolComponents.h"
#include "data/GDDefines.h"

#include "match/session/Round_Manager.h"
#include "match/support/MatchDefines.h"
#include "ui/effects/EffectComponents.h"

namespace matchtest {

namespace {
using matchtest::SetDefine;
}  // namespace

void PowerFixture::SetUp() {
    TwoClientFixture::SetUp();
    RegisterPoolAndSoundComponents();
    RegisterEffectComponents();  // the pools' trails and followers
    SetDefine("POOL_PREFAB_MAX_OBJECTS", GDDefines::DEFINE_TYPE_INTEGER, "500");
    SetDefine("POOL_PREFAB_MAX_OBJECTS_ANDROID", GDDefines::DEFINE_TYPE_INTEGER, "500");
    SetDefine("POOL_PARTICLES_MAX_OBJECTS", GDDefines::DEFINE_TYPE_INTEGER, "500");
    SetDefine("POOL_PARTICLES_MAX_OBJECTS_ANDROID", GDDefines::DEFINE_TYPE_INTEGER, "500");
    GamePlayEntity_Manager::SetShop(&shop);
    // Entity records reach the manager as the playback hands them over.
    players.entity = [](const MoveRecordFormat::EntityInfo& r) {
        // A record that arrives while there is no manager is dropped.
        if (GamePlayEntity_Manager* m = GamePlayEntity_Manager::Get_Instance()) {
            m->EntityReplay(r.owner, r.idEntity, r.args.get());
        }
    };
}

void PowerFixture::TearDown() {
    // The shop is set on the manager class and points at a member of this fixture, so it is
    // cleared before the fixture goes.
    GamePlayEntity_Manager::SetShop(nullptr);
    TwoClientFixture::TearDown();
}

void PowerFixture::PrepareClient() {
    // The pool of the powers' pictures.
    ScenePool();
    GamePlayEntity_Manager::SetShop(&shop);
    shop.calls.clear();
    // deck_ is read but not emptied, so a second client started in the same test gets the same
    // cards.
    for (const auto& [side, card] : deck_) {
        manager().CreateEntityWithItemInfo(&card, side);
    }
}

PowerFixture::ItemInfo PowerFixture::Card(int32_t clientID, int32_t tier, std::string tierExtras,
                                          std::string extras) {
    ItemInfo info;
    info.id = clientID;
    info.client_id = clientID;
    info.cost = 2;
    info.tier = tier;
    info.rarity = 1;
    info.imageName = "power_" + std::to_string(clientID);
    info.tierJsonExtras = std::move(tierExtras);
    info.jsonExtras = std::move(extras);
    return info;
}

void PowerFixture::Deck(GameConstants::PLAYER_ID side, ItemInfo card) {
    deck_.emplace_back(side, std::move(card));
}

GamePlayEntity_Manager& PowerFixture::manager() const {
    return *GamePlayEntity_Manager::Get_Instance();
}

GamePlay_Entity* PowerFixture::Power(GameConstants::PLAYER_ID side, int32_t id) const {
    return manager().get_AvailableEntityWithID(id, side);
}

bool PowerFixture::Active(GameConstants::PLAYER_ID side, int32_t id) const {
    return manager().HasEntityActive_WithOwner(id, side);
}

bool PowerFixture::Pending(GameConstants::PLAYER_ID side, int32_t id) const {
    return manager().HasEntityPending_WithOwner(id, side);
}

void PowerFixture::SwitchTo(GameConstants::PLAYER_ID side) {
    // The side on turn is set first, so the manager's switch runs with the new side in place.
    // round_ starts at 1, so the first switch passes 2.
    rounds().player_turn = side;
    manager().OnSwitchTurn(++round_);
}

std::vector<MoveRecordFormat::EntityInfo> PowerFixture::Entities(
    const std::vector<MoveMessage>& moves) {
    std::vector<MoveRecordFormat::EntityInfo> all;
    for (const MoveMessage& move : moves) {
        all.insert(all.end(), move.entities.begin(), move.entities.end());
    }
    return all;
}

}  // namespace matchtest
