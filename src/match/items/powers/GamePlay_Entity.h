#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Vector.h"
#include "match/api/GameConstants.h"
#include "match/sync/record/RecordArgs.h"

namespace engine {
class Collision2D;
class GameObject;
}  // namespace engine

class CoreScript;
class HeroScript;
class SpellBase;
class SpwanScript;
class TowerScript;

// A deck power: one item card of a side's deck that the player buys once per match with match
// gold and that then acts on the match through the hooks below. One object per side and card
// lives for the whole match in the power manager (GamePlayEntity_Manager), which moves it
// between its available, pending and active lists and forwards the gameplay events to it while
// it is active. A plain object: no frame callback, nothing in the scene until a power places
// its own visuals.
//
// Who decides: effects that change the match (heals, damage, uses counted) run only on the
// client that owns the turn and reach the other one through the move record; effects of the
// activation itself (alterations, visuals, counters reset) run on both clients, since both
// activate the power.
class GamePlay_Entity : public std::enable_shared_from_this<GamePlay_Entity> {
public:
    using PLAYER_ID = GameConstants::PLAYER_ID;

    // How a power ends.
    enum class GamePlayEntity_DurationType : int32_t {
        GPE_PERMANENT = 0,     // never, once active
        GPE_CONSUMABLE = 1,    // counts its own uses and ends itself when they are spent
        GPE_LIMITED_TIME = 2,  // ends at the second switch of turn after activation
    };

    GamePlay_Entity(PLAYER_ID owner, int32_t clientID, int32_t goldCost, int32_t level,
                    int32_t rarity, std::string imageName, std::string tierJsonExtras,
                    std::string jsonExtras);
    GamePlay_Entity(const GamePlay_Entity& _gEntityToClone);
    GamePlay_Entity& operator=(const GamePlay_Entity&) = delete;
    virtual ~GamePlay_Entity() = default;

    PLAYER_ID Get_owner() const { return owner; }
    int32_t Get_clientID() const { return clientID; }
    int32_t Get_entityLevel() const { return entityLevel; }
    int32_t Get_goldCost() const { return goldCost; }
    const std::string& Get_imageName() const { return imageName; }
    GamePlayEntity_DurationType Get_durationType() const { return durationType; }
    int32_t Get_rarity() const { return rarity; }
    const std::string& Get_jsonExtras() const { return jsonExtras; }
    const std::string& Get_tierJsonExtras() const { return tierJsonExtras; }

    // --- Hooks, in their slot order. Every default does nothing. ---
    // The number the shop shows on the card: rounds left (limited time), uses left
    // (consumable); -1 by default.
    virtual int32_t Get_DurationMaxValue() const { return -1; }
    virtual void OnActivation() {}
    virtual void OnEndActivation() {}
    virtual void OnKill(HeroScript* heroSrc, HeroScript* heroTarget,
                        const std::vector<int32_t>& assistHeroesUniqueIDs);
    virtual void OnDead(HeroScript* hero);
    virtual void OnEnnemyDead(HeroScript* hero);
    virtual void OnOpponnentHeroResurrection(HeroScript* hero);
    virtual void OnHeroResurrection(HeroScript* _heroRez);
    virtual void OnHitOpponent(HeroScript* heroSrc, HeroScript* heroTarget);
    virtual void OnCollide(HeroScript* hero, const engine::Collision2D& collision);
    virtual void OnHeroesCollideReplay(HeroScript* heroSrc, HeroScript* heroTarget);
    virtual void OnHeroLoseHP(HeroScript* hero, int32_t hpBeforeDamages);
    virtual void OnHeroHPChanged(HeroScript* hero);
    virtual void OnHeroColliderDisabled(HeroScript* hero);
    virtual void OnHeroGameObjectDesactivated(HeroScript* hero);
    virtual void OnHeroGameObjectReactivated(HeroScript* hero);
    virtual void OnHeroCollideBooster(HeroScript* hero, engine::GameObject* _goBooster);
    virtual void OnMove(HeroScript* hero);
    virtual void OnMovement(HeroScript* hero, core::Vector2 previousPosition,
                            core::Vector2 currentPosition);
    virtual void OnEndMove(HeroScript* hero);
    virtual void OnHeroPlay(HeroScript* hero);
    virtual void OnCheckNextMove(HeroScript* hero);
    virtual void OnTowerDestroy(TowerScript* tower);
    // The hero that takes the strike in the attacker's place, or null.
    virtual HeroScript* OnHitTower(TowerScript* tower, HeroScript* heroSrc);
    virtual HeroScript* OnHitCore(CoreScript* core, HeroScript* heroSrc);
    virtual void OnHeroAllyEnterTowerCatalyseurCollider(HeroScript* hero, TowerScript* tower);
    virtual void OnHeroAllyExitTowerCatalyseurCollider(HeroScript* hero, TowerScript* tower);
    virtual void OnDoubleHitBuilding(HeroScript* hero, engine::GameObject* _goBuilding);
    virtual void OnLevelUp(PLAYER_ID owner);
    virtual void OnHeroSetVisibility(HeroScript* hero, bool visible);
    virtual void OnSuccessQTE(SpellBase* spell);
    virtual void OnHeroRecall(HeroScript* hero, SpwanScript* targetSpawner);
    virtual void OnHeroChangeAllegiance(HeroScript* srcHero);
    virtual void OnBoosterDisable(engine::GameObject* _goBooster);
    // The arguments of one of this power's records, played back.
    virtual void OnReceiveReplayArgs(const RecordArgs& args);
    // round: the new round number.
    virtual void OnSwitchTurn(int32_t round);

public:
    // Element 1 of the index-th pair of an extras text {"args": [[name, value], ...]}, as a
    // number; none when the text is empty, not of that form, or lacks the entry or its number.
    static std::optional<double> ReadExtraArg(std::string_view extras, size_t index);

protected:
    // Entry `index` (element 1 of the index-th pair) of an extras text {"args": [[n, v], ...]},
    // read as a number; `fallback` when the text is empty, not that form, or lacks the entry
    // (logged once per power and text).
    int32_t ExtraInt(const std::string& extras, size_t index, int32_t fallback) const;
    float ExtraFloat(const std::string& extras, size_t index, float fallback) const;

    PLAYER_ID owner;
    int32_t clientID = -1;
    int32_t goldCost = 0;
    int32_t entityLevel = 1;
    std::string imageName;
    std::string jsonExtras;
    std::string tierJsonExtras;
    int32_t rarity = 0;
    GamePlayEntity_DurationType durationType = GamePlayEntity_DurationType::GPE_PERMANENT;

private:
    mutable bool extrasWarned_ = false;
};
