/*
 * Connects each named section of the download to the data object that takes it in.
 * RegisterDataSections only hands callbacks to DataLoader; the loading itself happens when a
 * callback runs with its section. Most callbacks look up their target at that moment, so nothing
 * is held between registration and delivery.
 */
#include "data/DataSections.h"

#include "core/Log.h"
#include "core/Value.h"
#include "data/AssetsBundlesDatas.h"
#include "data/ChestDatas.h"
#include "data/EntityCollectionDatas.h"
#include "data/EntityHeroDatas.h"
#include "data/EntityItemDatas.h"
#include "data/GDDefines.h"
#include "data/LeagueDatas.h"
#include "data/LocalizationDatas.h"
#include "data/PlayerData.h"
#include "data/PlayerEntityDeck.h"
#include "data/PlayerRewards.h"
#include "data/PlayerSpellsDatas.h"
#include "data/ShopDatas.h"
#include "data/SpellsDatas.h"
#include "net/DataLoader.h"

namespace {

// The download's own log channel: these lines tell of its hand-over.
constexpr const char* kLog = "net";

// The player can be absent, unlike the targets reached directly through instance(). The section is
// then dropped with a warning, and nothing here keeps it for a player created later.
void ReceivePlayer(const core::Value& section) {
    if (const engine::Ref<PlayerData> player = PlayerData::instance()) {
        player->LoadExternal(section);
    } else {
        core::Log::Warning(kLog, "DataLoader: no player data to receive the player section");
    }
}

}  // namespace

void RegisterDataSections() {
    using core::Value;
    DataLoader::ReceiveSection("gddefines",
                               [](const Value& s) { GDDefines::instance().LoadExternal(s); });
    DataLoader::ReceiveSection("player_rewards", PlayerRewards::LoadExternal);
    DataLoader::ReceiveSection("player", ReceivePlayer);
    // The reset comes before the load, so it acts on what an earlier download left and not on the
    // rows just received. Items and the entity collection follow the same order.
    DataLoader::ReceiveSection("heroes", [](const Value& s) {
        EntityHeroDatas::instance().ResetTable();
        EntityHeroDatas::instance().LoadExternal(s);
    });
    DataLoader::ReceiveSection("spells",
                               [](const Value& s) { SpellsDatas::instance().LoadExternal(s); });
    DataLoader::ReceiveSection("items", [](const Value& s) {
        EntityItemDatas::instance().ResetTable();
        EntityItemDatas::instance().LoadExternal(s);
    });
    DataLoader::ReceiveSection("shop",
                               [](const Value& s) { ShopDatas::instance().LoadExternal(s); });
    DataLoader::ReceiveSection(
        "assets_bundles", [](const Value& s) { AssetsBundlesDatas::instance().LoadExternal(s); });
    DataLoader::ReceiveSection(
        "localizations", [](const Value& s) { LocalizationDatas::instance().LoadExternal(s); });
    DataLoader::ReceiveSection("entity_collection", [](const Value& s) {
        EntityCollectionDatas::instance().ResetTable();
        EntityCollectionDatas::instance().LoadExternal(s);
    });
    DataLoader::ReceiveSection(
        "entity_deck", [](const Value& s) { PlayerEntityDeck::instance().LoadExternal(s); });
    // This section and "chests" both go to the one ChestDatas instance, through different methods.
    DataLoader::ReceiveSection("chest_infos",
                               [](const Value& s) { ChestDatas::instance().LoadChestInfos(s); });
    DataLoader::ReceiveSection("chests",
                               [](const Value& s) { ChestDatas::instance().LoadExternal(s); });
    DataLoader::ReceiveSection("leagues",
                               [](const Value& s) { LeagueDatas::instance().LoadExternal(s); });
    DataLoader::ReceiveSection(
        "player_spells", [](const Value& s) { PlayerSpellsDatas::instance().LoadExternal(s); });
    // A value that is not a list is passed on as an empty Value, so SetSeasonInfos is called for
    // each delivery and receives either a list or that empty value.
    DataLoader::ReceiveSection("league_time", [](const Value& s) {
        LeagueDatas::instance().SetSeasonInfos(s.IsList() ? s : Value());
    });
}
