#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "core/Vector.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "match/api/GameConstants.h"
#include "match/control/hud/ItemInfo_Manager.h"
#include "match/items/powers/GamePlay_Entity.h"
#include "match/sync/record/RecordArgs.h"

namespace engine {
class Collision2D;
class GameObject;
}  // namespace engine

class ArenaPowers;
class HudPowers;
class MapEventHooks;
class CoreScript;
class HeroScript;
class SpellBase;
class SpwanScript;
class TowerScript;

// The match scene's registry of both sides' deck powers. At the start of the match it builds
// one power per side and deck card through a factory table indexed by the power's id; it holds
// each side's available, pending (bought, waiting for the owner's next turn) and active powers,
// turns a purchase into an activation at the switch that starts the owner's turn, writes the
// entity records that tell the other client, plays those records back, forwards the gameplay
// events to the active powers and answers who asks which powers are active.
//
// Every walk that may call a power (fan-out, switch, playback) walks a copy of the list made
// just before, so a power may end itself or another during the walk.
class GamePlayEntity_Manager : public engine::Behaviour {
public:
    using PLAYER_ID = GameConstants::PLAYER_ID;
    using EntityPtr = std::shared_ptr<GamePlay_Entity>;
    using EntityList = std::vector<EntityPtr>;
    using EntityDict = std::map<PLAYER_ID, EntityList>;
    using ItemInfo = ItemInfo_Manager::ItemInfo;
    // A factory: the card and its side in, a new power out.
    using GetEntityClass = std::function<EntityPtr(const ItemInfo&, PLAYER_ID)>;

    // Power ids (the cards' client ids).
    static constexpr int32_t ENTITY_PIERCING_HIT = 1;
    static constexpr int32_t ENTITY_MISSILES = 2;
    static constexpr int32_t ENTITY_CHAIN_LIGHTNING = 3;
    static constexpr int32_t ENTITY_HEAL = 4;
    static constexpr int32_t ENTITY_CAMOUFLAGE = 5;
    static constexpr int32_t ENTITY_CRITICAL_SUPERIORITY = 6;
    static constexpr int32_t ENTITY_ENERGY_RECOVERY = 7;
    static constexpr int32_t ENTITY_RAMPART = 8;
    static constexpr int32_t ENTITY_ATTACK = 9;
    static constexpr int32_t ENTITY_BOUNTY_KILL = 10;
    static constexpr int32_t ENTITY_MINES = 11;
    static constexpr int32_t ENTITY_REDIRECTION = 13;
    static constexpr int32_t ENTITY_PERCEPTION = 15;  // a card without a power
    static constexpr int32_t ENTITY_LIFE = 18;
    static constexpr int32_t ENTITY_STATUE = 20;
    static constexpr int32_t ENTITY_BUFF_EFFICIENCY = 21;
    static constexpr int32_t ENTITY_ELECTRICITY = 28;
    static constexpr int32_t ENTITY_TRANSACTION = 33;  // a card without a power
    static constexpr int32_t ENTITY_TELEPORTATION = 35;
    static constexpr int32_t ENTITY_RESURRECTION = 36;
    static constexpr size_t kFactorySize = 37;

    // What the manager tells the in-match shop of powers (the shop panel installs itself while
    // it exists; without one nothing is told).
    class EntityShop {
    public:
        virtual ~EntityShop() = default;
        // Fill the shop's buttons with the powers of both sides, the local side's in its row.
        virtual void InitItemsAvailable(PLAYER_ID localSide) = 0;
        virtual void InitItemsAvailableLocal(PLAYER_ID localSide) = 0;
        virtual void OnEntityActivation(PLAYER_ID owner, int32_t entityClientID) = 0;
        virtual void OnEntityDesactivation(PLAYER_ID owner, int32_t entityClientID) = 0;
    };
    // Not owned; SetShop(nullptr) when it goes.
    static void SetShop(EntityShop* shop);
    static EntityShop* Shop();

    static engine::Ref<GamePlayEntity_Manager> instance;
    static GamePlayEntity_Manager* Get_Instance() { return instance.get(); }

    GamePlayEntity_Manager();
    ~GamePlayEntity_Manager() override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // --- The registry ---
    // Nothing for no card, an id outside 1..36 or an id without a power class.
    void CreateEntityWithItemInfo(const ItemInfo* _itemInfo, PLAYER_ID _owner);
    // A purchase (isReplay false) or a played-back activation (true).
    void ActivateEntity(PLAYER_ID _owner, int32_t _entityClientID, bool isReplay);
    // Ends a power: out of its side's active list, then its OnEndActivation and the shop told.
    void DesactivateEntity(PLAYER_ID _owner, GamePlay_Entity* _entity);
    // Record writers, on the client that owns the turn.
    void DispatchEntityActivation(int32_t _entityClientID);
    void DispatchEntityArgs(PLAYER_ID _owner, int32_t _entityCientID, RecordArgsRef _args);
    // An entity record played back (args null: an activation). Records from outside are
    // checked: a side other than 1 or 2, an id outside the table, or (in a match against a
    // player) an activation for a side whose move is not playing is logged and dropped.
    void EntityReplay(int32_t _owner, int32_t _entityClientID, const RecordArgs* _args);
    // A whole switch: the count of the active powers, then the start of the local side's
    // pending ones.
    void OnSwitchTurn(int32_t round);
    // The two halves of OnSwitchTurn. The switch's "ON_SWITCH_TURN" counts it; the match starts
    // the pending powers once every handler of that switch has run (Round_Manager), where
    // the other client and a replay start them too, from their records.
    void CountSwitch(int32_t round);
    void ActivatePendingPowers();

    void Add_ActiveEntity(const EntityPtr& _entityToAdd);
    void Remove_ActiveEntity(const GamePlay_Entity* _gEntityToRemove);
    void Remove_ActiveEntity_WithID(int32_t _entityClientID, PLAYER_ID _owner);
    // The shop takes a pending purchase back itself: true when it was pending.
    bool Remove_PendingEntity(const GamePlay_Entity* entity);

    const EntityDict& get_dict_activeEntities() const { return dict_activeEntities; }
    const EntityDict& get_dict_availableEntities() const { return dict_availableEntities; }
    const EntityDict& get_dict_pendingEntities() const { return dict_pendingEntities; }
    // Empty lists for a side without any (NEUTRAL).
    const EntityList& get_ActiveEntities_WithOwner(PLAYER_ID _owner) const;
    const EntityList& get_AvailableEntities_WithOwner(PLAYER_ID _owner) const;
    const EntityList& get_PendingEntities_WithOwner(PLAYER_ID _owner) const;
    virtual bool HasEntityActive_WithOwner(int32_t _entityClientID, PLAYER_ID _owner) const;
    GamePlay_Entity* get_ActiveEntityWithID(int32_t _entityClientID, PLAYER_ID _owner) const;
    bool HasEntityAvailable_WithOwner(int32_t _entityClientID, PLAYER_ID _owner) const;
    GamePlay_Entity* get_AvailableEntityWithID(int32_t _entityClientID, PLAYER_ID _owner) const;
    bool HasEntityPending_WithOwner(int32_t _entityClientID, PLAYER_ID _owner) const;

    // --- Questions the heroes ask of the active powers ---
    // The attack power's bonus for the side's heroes (0 without it).
    virtual int32_t AttackValue(PLAYER_ID owner) const;
    // The critical-superiority chance in [0, 1] for the hero.
    virtual float RequestCriticalHitChanceOnHero(HeroScript* hero) const;
    // 1 while the hero's extra move of the energy-recovery power is still to come, else 0.
    virtual int32_t CheckIfHeroHasAnExtraMove(HeroScript* hero) const;
    // The extra gold of the side's active bounty power per kill; 0 without one.
    virtual int32_t ExtraGoldPerKill(PLAYER_ID owner) const;

    // --- Event fan-out: each walks a copy of the named side's active list ---
    virtual void OnKill(HeroScript* heroSrc, HeroScript* heroTarget,
                        const std::vector<int32_t>& assistHeroesUniqueIDs);
    virtual void OnDead(HeroScript* hero);
    virtual void OnOpponnentHeroResurrection(HeroScript* hero);
    virtual void OnHeroResurrection(HeroScript* heroRez);
    virtual void OnHeroLoseHP(HeroScript* hero, int32_t hpBeforeDamages);
    virtual void OnHeroHPChanged(HeroScript* hero);
    virtual void OnHeroColliderDisabled(HeroScript* hero);
    virtual void OnHitOpponent(HeroScript* heroSrc, HeroScript* heroTarget);
    virtual void OnCollide(HeroScript* hero, const engine::Collision2D& collision);
    virtual void OnHeroesCollideReplay(HeroScript* heroSrc, HeroScript* heroTarget);
    void OnHeroGameObjectDesactivated(HeroScript* _hero);
    void OnHeroGameObjectReactivated(HeroScript* _hero);
    void OnHeroCollideBooster(HeroScript* _hero, engine::GameObject* _goBooster);
    virtual void OnHeroPlay(HeroScript* hero);
    virtual void OnMove(HeroScript* hero);
    virtual void OnMovement(HeroScript* hero, core::Vector2 previousPosition,
                            core::Vector2 currentPosition);
    virtual void OnEndMove(HeroScript* hero);
    // Called by the hero itself at the end of a move made by its player.
    virtual void OnCheckNextMove(HeroScript* hero);
    void OnDoubleHitBuilding(HeroScript* _hero, engine::GameObject* _goBuilding);
    void OnTowerDestroy(TowerScript* tower);
    // The last hero a power of the structure's side names, or null.
    HeroScript* OnHitTower(TowerScript* tower, HeroScript* heroSrc);
    HeroScript* OnHitCore(CoreScript* core, HeroScript* heroSrc);
    void OnHeroAllyEnterTowerCatalyseurCollider(HeroScript* hero, TowerScript* tower);
    void OnHeroAllyExitTowerCatalyseurCollider(HeroScript* hero, TowerScript* tower);
    void OnHeroRecall(HeroScript* hero, SpwanScript* targetSpawner);
    void OnHeroChangeAllegiance(HeroScript* hero);
    void OnLevelUp(PLAYER_ID owner);
    virtual void OnHeroSetVisibility(HeroScript* hero, bool visible);
    virtual void OnSuccessQTE(PLAYER_ID _owner, SpellBase* _spell);
    void OnBoosterDisable(engine::GameObject* _goBooster);

    // --- Who plays here (the match's control, or the defaults without one) ---
    static PLAYER_ID LocalSide();
    static bool IsLocalTurn();
    static bool IsPlayedOnOneDevice();

    static void Register();

protected:
    EntityDict dict_availableEntities;
    EntityDict dict_pendingEntities;
    EntityDict dict_activeEntities;
    std::array<GetEntityClass, kFactorySize> entityGetClassList;

private:
    static PLAYER_ID OtherSide(PLAYER_ID side);
    static PLAYER_ID SideOf(const HeroScript* hero);
    EntityList Copy(PLAYER_ID side) const;
    template <typename F>
    void ForSide(PLAYER_ID side, F&& call) const;
    GamePlay_Entity* FirstWithID(const EntityList& list, int32_t id) const;
    void OnStartSwitchTurnEvent(int round);
    void OnSwitchTurnEvent(int round);
    void OnEndSwitchTurnEvent(int round);

    bool listening_ = false;
    // What the arena's structures ask of the powers, installed while this manager lives.
    std::unique_ptr<ArenaPowers> arenaHooks_;
    static std::unique_ptr<ArenaPowers> MakeArenaHooks(GamePlayEntity_Manager& manager);
    // The match HUD's view of the powers, and the shop the powers tell of activations.
    std::unique_ptr<HudPowers> hudHooks_;
    std::unique_ptr<EntityShop> hudShop_;
    // What the spawn points and bumpers ask of the powers and tell them.
    std::unique_ptr<MapEventHooks> mapHooks_;
    static std::unique_ptr<MapEventHooks> MakeMapHooks(GamePlayEntity_Manager& manager);
    static std::unique_ptr<HudPowers> MakeHudHooks(GamePlayEntity_Manager& manager);
    static std::unique_ptr<EntityShop> MakeHudShop();
    void UninstallHooks();
};
