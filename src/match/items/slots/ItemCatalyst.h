#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "match/items/slots/ItemBase.h"

namespace engine {
class GameObject;
}  // namespace engine

class HeroScript;
class TowerScript;

// The catalyst's marker: a pooled picture that travels from one object to another in a fixed
// time (flipped upside down for a bonus), then goes back to its pool. The catalyst shows it
// from a structure to the protector it takes, and from a protector to its structure for each
// attack bonus the structure gains (on both clients, live and played back).
class ItemCatalystEntity : public engine::Behaviour {
public:
    static constexpr float kDone = -1.0f;
    static constexpr float kTripSeconds = 0.5f;

    // A marker from the pool on its trip; null without a pool or either end.
    static ItemCatalystEntity* Show(engine::GameObject* source, engine::GameObject* target,
                                    bool isBonus);

    void Init(engine::GameObject* _goSource, engine::GameObject* _goTarget, float time,
              int32_t _statCategory, bool _isBonus, bool _remove);
    void Update() override;

    engine::Ref<engine::GameObject> goSource;
    engine::Ref<engine::GameObject> goTarget;
    float animTime = 0.0f;
    float timeMove = kDone;

    static void Register();

private:
    bool placed_ = false;
};

// The catalyst (slot of the structures): each of the side's towers and portals picks a
// protector among the side's heroes standing in its catalyser area (the most HP, the earlier
// on a tie, never one that already protects another structure). A protector takes a hero hit
// from each enemy that strikes its structure; from level 1 the structure gains attack when
// its protector loses HP after such a hit, and gives back a share of it when the protector
// dies. Every change of areas and protectors is recorded for the other client.
class ItemCatalyst : public ItemBase, public std::enable_shared_from_this<ItemCatalyst> {
public:
    // Structures by map position: bottom tower 0, top tower 1, bottom portal 2, top portal 3.
    static constexpr int32_t kPositions = 4;
    // How deep one re-evaluation may call the others' (each level has detached a protector,
    // so four structures need at most three).
    static constexpr int32_t kMaxDepth = kPositions;

    struct HeroAttachedInfo {
        engine::Ref<HeroScript> hero;
        engine::Ref<TowerScript> tower;
        bool hasProtectedTower = false;
    };
    using InfoPtr = std::shared_ptr<HeroAttachedInfo>;

    ItemCatalyst(PLAYER_ID _owner, int32_t _upgrade);

    void OnActivation() override;
    void OnEndActivation() override;
    void OnReceiveReplayArgs(const RecordArgs& args) override;
    void OnHeroAllyEnterTowerCatalyseurCollider(HeroScript* hero, TowerScript* tower) override;
    void OnHeroAllyExitTowerCatalyseurCollider(HeroScript* hero, TowerScript* tower) override;
    HeroScript* OnHitTower(TowerScript* tower, HeroScript* heroSrc) override;
    void OnHeroLoseHP(HeroScript* hero, int32_t hpBeforeDamages) override;
    void OnHeroHPChanged(HeroScript* hero) override;
    void OnHeroColliderDisabled(HeroScript* hero) override;
    void OnDead(HeroScript* hero) override;
    void OnEnnemyDead(HeroScript* hero) override;
    void OnTowerDestroy(TowerScript* tower) override;
    void OnHeroChangeAllegiance(HeroScript* _srcHero) override;

    // Runs the choice of the structure's protector now (the routine runs it at the end of the
    // frame in which something changed).
    void actualiseHeroAttachedToTower(TowerScript* tower, int32_t depth = 0);

    // --- What the item holds (for the shop's and the tests' eyes) ---
    // The protector of the structure at that map position, or null.
    HeroScript* Protector(int32_t mapPosition) const;
    // The side's heroes in the area of the structure at that map position, in entry order.
    std::vector<HeroScript*> HeroesInArea(int32_t mapPosition) const;
    const std::vector<InfoPtr>& Attached() const { return heroesAttachedToTowers; }

    // round(malus x granted), halves to the even neighbour.
    static int32_t Malus(float malus, int32_t granted);

private:
    void WaitBeforeActualise(TowerScript* tower);
    // The marker of a bonus, from the structure's protector to the structure.
    void ShowBonus(TowerScript& tower);
    static engine::Routine waitBeforeActualiseHeroAttachedToTower(std::weak_ptr<ItemCatalyst> self,
                                                                  engine::Ref<TowerScript> tower);
    void attachHeroToTower(const InfoPtr& heroInfo);
    void detachHeroFromTower(const InfoPtr& heroInfo);
    void Dispatch(const char* key, int32_t value, const TowerScript& tower) const;
    void ExitArea(HeroScript* hero, TowerScript* tower);
    void LeaveAllAreas(HeroScript* hero);
    TowerScript* TowerAt(int32_t mapPosition) const;
    bool IsAttached(const HeroScript& hero) const;
    InfoPtr AttachedInfoOf(const HeroScript& hero) const;
    void SwitchAreas(bool on) const;

    bool active_ = false;
    std::vector<engine::Ref<TowerScript>> towersList;
    std::array<std::vector<engine::Ref<HeroScript>>, kPositions> heroesInTowersRadius;
    std::array<InfoPtr, kPositions> heroAttachedToTowerDict;
    std::vector<InfoPtr> heroesAttachedToTowers;
    int32_t CATALYST_TOWER_ATTACK_BONUS = 0;
    float CATALYST_TOWER_ATTACK_MALUS = 0.0f;
    float CATALYST_REDUCED_DAMAGES = 1.0f;
};
