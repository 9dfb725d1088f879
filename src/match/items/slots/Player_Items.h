#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Vector.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "match/api/GameConstants.h"
#include "match/heroes/HeroAlterationMgr.h"
#include "match/items/slots/ItemBase.h"
#include "match/sync/record/RecordArgs.h"

namespace engine {
class Collision2D;
class GameObject;
}  // namespace engine

class CoreScript;
class HeroScript;
class SpellBase;
class TowerScript;

// The match scene's item slots: three per side (allies, enemies, structures), each holding one
// of the nine per-turn items or an empty ItemBase. The local player's choice from the item shop
// (OnCloseShop) is applied at the start of his next own turn: new items are created, give their
// stat alterations to every hero of the side and are recorded; the other client and replays
// apply the same activations from the records (ItemReplay). Items that tell the other client
// something later write argument records through DispatchItemArgs.
//
// The slots also relay gameplay events to the items of the side concerned (the fan-out below),
// answer whether a side holds an item, and keep the shop's level and prices.
class Player_Items : public engine::Behaviour {
public:
    using PLAYER_ID = GameConstants::PLAYER_ID;
    using ItemPtr = std::shared_ptr<ItemBase>;
    using Slots = std::array<ItemPtr, 3>;
    using CaractPtr = HeroAlterationMgr::CaractPtr;
    // An item class: a new item of that id for the side, at the level.
    using ItemFactory = std::function<ItemPtr(PLAYER_ID owner, int32_t upgrade)>;

    // Item ids.
    static constexpr int32_t ITEM_LIGHTNING = 0;
    static constexpr int32_t ITEM_MUMMY = 1;
    static constexpr int32_t ITEM_HORN = 2;
    static constexpr int32_t ITEM_ARMOR = 3;
    static constexpr int32_t ITEM_RAM = 4;
    static constexpr int32_t ITEM_BOOT = 5;
    static constexpr int32_t ITEM_CATALYST = 6;
    static constexpr int32_t ITEM_BOMB = 7;
    static constexpr int32_t ITEM_MISSILE = 8;
    static constexpr int32_t kItemCount = 9;
    // Slot types, which are also the slot indexes.
    static constexpr int32_t ITEM_TYPE_ALLIES = 0;
    static constexpr int32_t ITEM_TYPE_ENNEMIES = 1;
    static constexpr int32_t ITEM_TYPE_STRUCTURES = 2;
    static constexpr int32_t kSlotCount = 3;
    static constexpr int32_t kMaxUpgrade = 2;
    // The slot type of each item id.
    static constexpr std::array<int32_t, kItemCount> ITEMS_TYPES = {
        ITEM_TYPE_ALLIES,     ITEM_TYPE_ALLIES,     ITEM_TYPE_ALLIES,
        ITEM_TYPE_ENNEMIES,   ITEM_TYPE_ENNEMIES,   ITEM_TYPE_ENNEMIES,
        ITEM_TYPE_STRUCTURES, ITEM_TYPE_STRUCTURES, ITEM_TYPE_STRUCTURES};

    // One stat an item alters on its side's heroes, with the define prefix of its amount.
    struct AlterationRow {
        std::string caract;
        std::string definePrefix;
    };

    static engine::Ref<Player_Items> instance;
    static Player_Items* get_Instance() { return instance.get(); }

    // The define suffix of an upgrade level ("_N", "_U1", "_U2"); "_N" outside 0..2.
    static const char* GdDegineSuffix(int32_t upgrade);
    // The analytics name of an item id; empty outside 0..8.
    static std::string AnalyticsName(int32_t itemID);
    // The stats an item id alters (empty for the bomb, the missile and ids outside 0..8).
    static const std::vector<AlterationRow>& AlterationRows(int32_t itemID);
    // The item classes by id; an id without a class makes a plain item of that id.
    static ItemPtr CreateItem(int32_t itemID, PLAYER_ID owner, int32_t upgrade);
    // The class table (filled by Player_ItemsFactory.cpp); a test may replace an entry.
    static std::array<ItemFactory, kItemCount>& Factories();

    Player_Items();
    ~Player_Items() override;

    void Awake() override;
    // Makes the pool's indexed tower missiles (the same on both clients).
    void Start() override;
    void OnDestroy() override;

    // --- Activation, records and playback ---
    // "ON_END_SWITCH_TURN": every item counts the switch (side 1's, then side 2's), then, when
    // the local side owns the turn, the pending choice is applied and forgotten.
    void OnEndSwitchTurn(int32_t round);
    // A choice for the local side, one id per slot in slot order.
    void ActivateItems(const std::vector<int32_t>& itemIDs);
    // Puts item itemID at that level into slot index of the side; an id or slot out of range
    // changes nothing.
    void ActivateItem(PLAYER_ID _owner, int32_t itemID, int32_t upgrade, int32_t index);
    void DispatchItemActivation(int32_t itemID, int32_t index);
    void DispatchItemArgs(PLAYER_ID _owner, int32_t itemID, RecordArgsRef _args);
    // An item record played back: without arguments an activation, with them the arguments
    // for the side's items of that id. Records from outside are checked (see the .cpp).
    void ItemReplay(int32_t _owner, int32_t itemID, int32_t upgrade, int32_t index,
                    const RecordArgs* _args);
    void DesactivateItem(PLAYER_ID _owner, const ItemPtr& item, int32_t _itemIndex);

    void AddCaractAlteration(PLAYER_ID _owner, int32_t itemID,
                             const std::vector<std::pair<std::string, float>>& alterations);
    void UpdateCaractAlteration(PLAYER_ID _owner, int32_t itemID, int32_t upgrade);
    void RemoveCaractAlteration(PLAYER_ID _owner, int32_t itemID);

    // --- Queries ---
    // The level of the side's first item of that id, -1 when it holds none.
    int32_t HasItemActive(PLAYER_ID _owner, int32_t itemID) const;
    ItemBase* GetItemWithID(PLAYER_ID _owner, int32_t _itemID) const;
    std::vector<int32_t> GetActivateItemIDs(PLAYER_ID owner) const;
    const std::vector<int32_t>& GetNextActiveItemIDs() const { return Shop().nextActiveItemIDs; }
    // The side's slots (empty ones hold an ItemBase of id -1); null for another side.
    const Slots* GetSlots(PLAYER_ID owner) const;
    // The alterations an item gave, by hero, in the order they were given.
    using HeroAlterations = std::vector<std::pair<engine::Ref<HeroScript>, std::vector<CaractPtr>>>;
    const HeroAlterations* GetCaractAlterations(PLAYER_ID owner, int32_t itemID) const;

    // --- The item shop ---
    // The choice for the next own turn; without a list the current items stay.
    void OnCloseShop(std::optional<std::vector<int32_t>> itemIDs = std::nullopt);
    int32_t GetNextKeysCost() const;
    void IncrementShopOpenedCounter() { ++Shop().nbOpened; }
    bool UpgradeShop();
    int32_t GetCurrentUpgrade() const { return Shop().currentUpgrade; }
    int32_t GetUpgradeCostLevel2() const { return upgradeCost1; }
    int32_t GetUpgradeCostLevel3() const { return upgradeCost2; }
    int32_t GetNextUpgradeCost() const;
    int32_t GetTotalUpgradeCost() const { return upgradeCost1 + upgradeCost2; }
    int32_t GetTotalRemainingUpgradeCost() const;
    std::optional<std::string> GetItemDescritpion(int32_t itemID) const;
    // Items carry no picture of their own: the shop screen shows its own.
    std::nullptr_t GetItemSprite(int32_t itemID) const {
        (void)itemID;
        return nullptr;
    }

    // --- Event fan-out (who hears each event: docs/items.md) ---
    void OnKill(HeroScript* heroSrc, HeroScript* heroTarget,
                const std::vector<int32_t>& assistHeroesUniqueIDs);
    void OnSuccessQTE(PLAYER_ID _owner, SpellBase* _spell);
    void OnHitOpponent(HeroScript* heroSrc, HeroScript* heroTarget);
    void OnCollide(HeroScript* hero, const engine::Collision2D& col);
    void OnHeroesCollideReplay(HeroScript* heroSrc, HeroScript* heroTarget);
    void OnHereoResurrection(HeroScript* hero);
    void OnMove(HeroScript* hero);
    void OnMovement(HeroScript* hero, core::Vector2 previousPosition,
                    core::Vector2 currentPosition);
    void OnEndMove(HeroScript* hero);
    void OnDead(HeroScript* hero);
    void OnLevelUp(PLAYER_ID _owner);
    void OnHeroSetVisibility(HeroScript* hero, bool visible);
    void OnHeroAllyEnterTowerCatalyseurCollider(HeroScript* hero, TowerScript* tower);
    void OnHeroAllyExitTowerCatalyseurCollider(HeroScript* hero, TowerScript* tower);
    void OnHeroPlay(HeroScript* hero);
    void OnHeroLoseHP(HeroScript* hero, int32_t hpBeforeDamages);
    void OnHeroHPChanged(HeroScript* hero);
    void OnHeroColliderDisabled(HeroScript* hero);
    void OnTowerDestroy(TowerScript* tower);
    // The last hero an item of the structure's side named, or null.
    HeroScript* OnHitTower(TowerScript* tower, HeroScript* heroSrc);
    HeroScript* OnHitCore(CoreScript* core, HeroScript* heroSrc);
    void OnHeroRecall(HeroScript* hero);
    void OnHeroChangeAllegiance(HeroScript* hero);

    // The shot of a structure whose side holds the bomb or the missile item: the item's volley
    // at the hero in place of the ordinary shot. Answers the projectiles launched, each of which
    // gives the structure's attack unit back; 0 when the side holds neither item.
    int32_t ShootWithStructureItem(TowerScript* tower, engine::GameObject* hero);

    // Who plays here (the match's control, or side 1 owning the turn without one).
    static PLAYER_ID LocalSide();
    static bool IsLocalTurn();
    static PLAYER_ID OtherSide(PLAYER_ID side);

    // The shop's level pictures, switched on as the levels are reached (optional).
    engine::Ref<engine::GameObject> graphicShopItemLevel1;
    engine::Ref<engine::GameObject> graphicShopItemLevel2;
    engine::Ref<engine::GameObject> graphicShopItemLevel3;
    engine::Ref<engine::GameObject> graphicShopProgressLevel1;
    engine::Ref<engine::GameObject> graphicShopProgressLevel2;
    engine::Ref<engine::GameObject> graphicShopProgressLevel3;

    static void Register();

private:
    void SetUp();
    Slots* SlotsOf(PLAYER_ID side);
    // A copy of the side's slots, so an item may change a slot while hearing an event.
    Slots Copy(PLAYER_ID side) const;
    template <typename F>
    void ForSide(PLAYER_ID side, F&& call) const;
    void ShowShopLevel(engine::GameObject* item, engine::GameObject* progress);

    // The item shop of the side playing on this device: its pending choice, its level and its
    // openings. A client plays one side, so it uses one; on one device (two players, or two
    // computer players) each side keeps its own, so that a choice made in a side's turn waits
    // for that side's next turn and one side's level never raises the other's items.
    struct ShopState {
        std::vector<int32_t> nextActiveItemIDs;
        int32_t nbOpened = 1;
        int32_t currentUpgrade = 0;
    };
    ShopState& Shop() { return shops_[LocalSide()]; }
    const ShopState& Shop() const;

    std::map<PLAYER_ID, Slots> slots_;
    std::map<PLAYER_ID, ShopState> shops_;
    std::map<PLAYER_ID, std::map<int32_t, HeroAlterations>> currentHeroAlterations;
    int32_t L = 0;
    float k = 0.0f;
    float x0 = 0.0f;
    int32_t upgradeCost1 = 0;
    int32_t upgradeCost2 = 0;
    bool listening_ = false;
};
