/*
 * Calls the static Register of the economy components one after another, then starts listening for
 * the data tables' news. It keeps no state of its own and reads no result back. A further
 * component of these screens needs both its header among the includes and its own call in the
 * list, since nothing here finds components by itself.
 */
#include "economy/EconomyComponents.h"

#include "economy/DailyQuestItem.h"
#include "economy/DataNewsPopups.h"
#include "economy/DestructionChest.h"
#include "economy/FarmPickups.h"
#include "economy/FarmScene.h"
#include "economy/MapChest.h"
#include "economy/PopupChestOpenning.h"
#include "economy/PopupLeagueList.h"
#include "economy/RaceManager.h"
#include "economy/Reward.h"
#include "economy/ScheduledChest.h"
#include "economy/Shop.h"
#include "economy/SpellShopMainMenu.h"
#include "economy/TestHeroMap.h"

void RegisterEconomyComponents() {
    DailyQuestItem::Register();
    // The lobby farm.
    CurrencyItem::Register();
    FarmBehaviour::Register();
    FarmBushBehaviour::Register();
    FarmMonsterInstanceBehaviour::Register();
    ServerSingletonSpawnerUI::Register();
    XPItem::Register();
    // The farm's group ends above; chests, leagues, race, rewards and shops follow.
    DestructionChest::Register();
    BuildEntityLeague::Register();
    ChestPopEnd::Register();
    LeagueListItem::Register();
    MapChestItem::Register();
    MapChest::Register();
    PackItem::Register();
    PopupLeagueList::Register();
    RacePoint::Register();
    RaceManager::Register();
    Reward::Register();
    ScheduledChest::Register();
    TestHeroMap::Register();
    Shop::Register();
    SoftCurrencyItem::Register();
    SpellShopItem::Register();
    SpellShopMainMenu::Register();
    // The pop-ups that the data tables' news open.
    ListenToDataNews();
}
