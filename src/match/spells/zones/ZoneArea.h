#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "match/heroes/HeroAlterationMgr.h"

namespace engine {
class Collider2D;
class CircleCollider2D;
class GameObject;
}  // namespace engine

class HeroScript;
class SpellBase;
class TriggerZone;
class VisionCollider;
class ZoneAreaSet;

// A healing spot or territory area on the arena: a circle trigger on the area object, with the
// children "pref_VisionCollider" (the caster's side sees what it covers), "FOGRevealer" and
// "pref_particleRampantObservatory/Rampant". Allies entering it are healed and sped up while
// inside; enemies are forced visible to the caster's side; enemy seeds are revealed. It counts
// the starts of switches of turn and asks its spell to end it when its lifetime is over.
//
// Its id names it in the spell records of both clients. The id is its vision collider's index
// in the synchronised list, which both clients give in the same order (a class-wide counter
// would differ from the second match of a run on). Without a synchroniser the id comes from the
// class counter of the kind.
class ZoneArea : public engine::Behaviour {
public:
    int32_t areaID = -1;
    engine::Ref<SpellBase> spellOwner;
    int32_t roundCount = 0;
    int32_t AreaDuration = 0;
    int32_t visionColliderIndexInList = -1;
    // The speed alteration given to each ally inside (one per ally).
    std::vector<std::pair<engine::Ref<HeroScript>, HeroAlterationMgr::CaractPtr>> alterationsByHero;
    std::vector<engine::Ref<HeroScript>> listOpponentHeroesInArea;

    // Prepares a placed area: owner, lifetime, the vision child (layer, registration, radius),
    // the fog revealer and the trigger sized from `sizeDefine` (a diameter).
    void InitArea(SpellBase* _spellOwner, ZoneAreaSet* set, int32_t _duration,
                  int32_t _visionColliderIndexInList, int32_t size);
    void OnSwitchTurn(int32_t _roundCounter);
    engine::Routine EnableVisionColliderAfterDelay(float _delay);
    engine::Routine ScaleVariationCoroutine();

    engine::GameObject* VisionChild() const;
    VisionCollider* Vision() const;
    engine::CircleCollider2D* VisionCircle() const;
    engine::CircleCollider2D* AreaCircle() const;
    TriggerZone* Zone() const;
    // An enemy comes in or leaves: the list and its mark (effect 20), without records.
    void NoteOpponentInside(HeroScript* hero);
    void NoteOpponentOutside(HeroScript* hero);
    // Forgets who is inside without their leave handling (the area's end undoes it itself).
    void ForgetMembers();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

protected:
    // The kind's own id counter.
    virtual int32_t& NextID() = 0;

private:
    void OnColliderEnter(engine::Collider2D* other);
    void OnColliderExit(engine::Collider2D* other);

    ZoneAreaSet* set_ = nullptr;
    bool listening_ = false;
    bool hasID_ = false;
};

class SpellHealingSpotArea : public ZoneArea {
public:
    static int32_t nextIDAvailable;
    static void Register();

protected:
    int32_t& NextID() override { return nextIDAvailable; }
};

class SpellTerritoryArea : public ZoneArea {
public:
    static int32_t nextIDAvailable;
    static void Register();

protected:
    int32_t& NextID() override { return nextIDAvailable; }
};
