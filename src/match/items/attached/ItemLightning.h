#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "match/arena/ProjectileMotion.h"
#include "match/items/slots/ItemBase.h"
#include "match/items/slots/Player_Items.h"

namespace engine {
class CircleCollider2D;
class Collider2D;
class GameObject;
}  // namespace engine
class ItemLightning;

// One whirlwind of the lightning item: on its origin hero it carries a circle trigger that
// hands the heroes entering it to the item; once it flies to another hero (a fusion or a strike)
// its trigger is off and it follows that hero.
class ItemLigthningEntity : public engine::Behaviour {
public:
    static constexpr float kStoppedMove = -1.0f;
    // Wider than a hero (radius 50), so that a hero touching the carrier is inside it.
    static constexpr float kTriggerRadius = 80.0f;

    ItemLightning* item = nullptr;  // the item hands its whirlwinds back before it goes
    engine::Ref<HeroScript> originHeroOwner;
    engine::Ref<HeroScript> currentHeroOwner;
    float timeMove = kStoppedMove;
    core::Vector3 originPos;

    void Init(ItemLightning* _item, int32_t index, HeroScript* _originHeroOwner);
    // Flies to the hero over the item's move duration.
    void LaunchStack(HeroScript* _currentHeroOwner);
    // Jumps onto the hero at once.
    void MoveStack(HeroScript* _currentHeroOwner);
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    engine::CircleCollider2D* trigger() const;
    // The full-stack look ("WhirlWind/UP2").
    engine::GameObject* fullLook() const;

    static void Register();

private:
    void EnsureParts();
    void Attach(HeroScript* hero);
    LerpToTarget flight_;
};

// The lightning (allies slot): every living hero of the side carries a whirlwind. A fast hero's
// whirlwind touching an ally merges the stacks of the two onto the slower one, up to a size of
// the level; once enough have merged, a stack touching an opponent strikes it for a damage per
// whirlwind and vanishes; when the last carrier has struck the item clears, and a turn start
// with no whirlwind left gives every living hero a new one. A carrier that bumps an opponent in
// sight, or dies, loses its whirlwinds. The attack bonus comes from the slots' table.
//
// The whirlwinds act on the client that owns the turn; fusions, strikes and clearings reach the
// other client as records, the strike's damage as a hero damage record.
class ItemLightning : public ItemBase {
public:
    ItemLightning(PLAYER_ID _owner, int32_t _upgrade);

    static constexpr float MOVE_DURATION = 0.2f;
    static constexpr int32_t STATE_DEFAULT = 0;
    static constexpr int32_t STATE_INACTIVE = 1;
    // Squared speed a giver must exceed for a fusion.
    static constexpr float kFusionSquaredSpeed = 5000.0f;

    std::vector<int32_t> MAX_FUSION_PER_UPGRADE;
    std::map<int32_t, std::vector<engine::Ref<engine::GameObject>>> prefabLightningDict;
    std::map<int32_t, int32_t> lightningStateDict;
    bool hasMaps = false;

    void OnActivation() override;
    void OnEndActivation() override;
    void OnUpgrade(int32_t _upgrade) override;
    void OnSwitchTurn(int32_t round) override;
    void OnCollide(HeroScript* hero, const engine::Collision2D& _col) override;
    void OnHeroesCollideReplay(HeroScript* heroSrc, HeroScript* heroTarget) override;
    void OnDead(HeroScript* hero) override;
    void OnReceiveReplayArgs(const RecordArgs& args) override;

    void OnLightningCollide(HeroScript* hero, HeroScript* heroCollide);
    void DesactiveLightning(HeroScript* hero);
    void Reset();
    int32_t CheckLastStack() const;
    void CheckLastAndReset();
    void ActivateLastLightningEffect();
    void LaunchStack(HeroScript* hero, HeroScript* heroCollide, bool replay);
    void LaunchStackAttack(HeroScript* hero, HeroScript* heroCollide);
    // The level's number of merges before a strike (0 without the define's entry).
    int32_t Max() const;

private:
    void Dispatch(std::initializer_list<std::pair<const char*, std::string>> entries);
    engine::Routine ClearAfterStrike(std::weak_ptr<int> alive, engine::Ref<HeroScript> hero,
                                     bool last);
    int32_t Carried(const HeroScript* hero) const;
    // Expires with the item: a clearing routine still waiting finds it gone.
    std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
};
