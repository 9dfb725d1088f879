/*
 * Runs one circular spell area on the arena, from its placing by a ZoneAreaSet to its last turn.
 * InitArea binds the area to its spell and set, settles its id and sizes its circle; after that
 * the trigger zone's callbacks sort incoming colliders into ally, enemy or seed and pass heroes to
 * the set under that id. Turn switches drive a counter that in the end asks the set to release the
 * area. The object is pooled, so the listener and the stored vision index outlast one placing,
 * while owner, set and round count are renewed by InitArea.
 */
#include "match/spells/zones/ZoneArea.h"

#include <algorithm>

#include "app/bus/Messenger.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "match/api/GameConstants.h"
#include "match/arena/VisionCollider.h"
#include "match/heroes/HeroScript.h"
#include "match/session/MatchEvents.h"
#include "match/spells/common/FlagVision.h"
#include "match/spells/common/TriggerZone.h"
#include "match/spells/framework/SpellBase.h"
#include "match/spells/zones/SpellSeeds.h"
#include "match/spells/zones/ZoneAreaSet.h"
#include "match/sync/Network_Synchronizator.h"

// Fallback ids with one counter per kind, so a healing spot and a territory can hold the same
// number. That causes no clash, because a set looks ids up among its own areas.
int32_t SpellHealingSpotArea::nextIDAvailable = 0;
int32_t SpellTerritoryArea::nextIDAvailable = 0;

namespace {

using Effects = HeroSpellsEffectManager;

}  // namespace

engine::GameObject* ZoneArea::VisionChild() const {
    engine::Transform* child = transform()->Find("pref_VisionCollider");
    return child == nullptr ? nullptr : child->gameObject();
}

VisionCollider* ZoneArea::Vision() const {
    engine::GameObject* child = VisionChild();
    return child == nullptr ? nullptr : child->GetComponent<VisionCollider>();
}

engine::CircleCollider2D* ZoneArea::VisionCircle() const {
    engine::GameObject* child = VisionChild();
    return child == nullptr ? nullptr : child->GetComponent<engine::CircleCollider2D>();
}

engine::CircleCollider2D* ZoneArea::AreaCircle() const {
    return gameObject()->GetComponent<engine::CircleCollider2D>();
}

TriggerZone* ZoneArea::Zone() const {
    return gameObject()->GetComponent<TriggerZone>();
}

void ZoneArea::ForgetMembers() {
    if (TriggerZone* zone = Zone()) {
        zone->ForgetMembers();
    }
}

// Reuses a TriggerZone already on the object and adds one only if it is missing. The callbacks
// capture this as a raw pointer, so they must not run once the area is gone.
void ZoneArea::Awake() {
    TriggerZone* zone = Zone();
    if (zone == nullptr) {
        zone = gameObject()->AddComponent<TriggerZone>();
    }
    zone->onEnter = [this](engine::Collider2D* other) { OnColliderEnter(other); };
    zone->onExit = [this](engine::Collider2D* other) { OnColliderExit(other); };
}

// The two flags make each step happen once per object, however often it is enabled. A reused area
// takes no new counter value and adds no second listener, which would count each turn twice. The
// listener is dropped in OnDestroy, not on disabling.
void ZoneArea::OnEnable() {
    if (!hasID_) {
        areaID = NextID()++;
        hasID_ = true;
    }
    if (!listening_) {
        Messenger::AddListener(MatchEvents::ON_START_SWITCH_TURN, this, &ZoneArea::OnSwitchTurn);
        listening_ = true;
    }
}

void ZoneArea::OnDestroy() {
    if (listening_) {
        Messenger::RemoveListener(MatchEvents::ON_START_SWITCH_TURN, this, &ZoneArea::OnSwitchTurn);
        listening_ = false;
    }
}

void ZoneArea::InitArea(SpellBase* _spellOwner, ZoneAreaSet* set, int32_t _duration,
                        int32_t _visionColliderIndexInList, int32_t size) {
    spellOwner = _spellOwner;
    set_ = set;
    roundCount = 0;
    AreaDuration = _duration;
    // Filled only while no index is stored, so a reused object keeps the first valid one it was
    // given.
    if (visionColliderIndexInList < 0) {
        visionColliderIndexInList = _visionColliderIndexInList;
    }
    HeroScript* caster = _spellOwner == nullptr ? nullptr : _spellOwner->heroOwner.get();
    const GameConstants::PLAYER_ID side =
        caster == nullptr ? GameConstants::PLAYER_ID::PLAYER_1 : caster->owner;

    VisionCollider* vision = Vision();
    if (vision != nullptr) {
        Network_Synchronizator* sync = Network_Synchronizator::Instance();
        if (sync != nullptr && !sync->isColliderInGoList(vision->gameObject())) {
            sync->InsertIntoGoList_NewVisionCollider_WithIndexCheck(vision,
                                                                    visionColliderIndexInList);
        }
        // The list index replaces the id from OnEnable when there is one. This must be settled
        // before heroes are reported, since entries, exits and the release all find the area by
        // this value.
        if (sync != nullptr && sync->isColliderInGoList(vision->gameObject()) &&
            vision->GetIndex() >= 0) {
            areaID = vision->GetIndex();
        }
        engine::CircleCollider2D* own = AreaCircle();
        vision->InitDynamicInstatiatedVisionCollider(own == nullptr ? 0.0f : own->radius(), side);
    }
    // The size is a diameter: with 300 the fog revealer is scaled to 300 and the trigger circle
    // gets a radius of 150.
    const float diameter = static_cast<float>(size);
    if (engine::Transform* fog = transform()->Find("FOGRevealer")) {
        fog->SetLocalScale({diameter, diameter, 0.0f});
    }
    if (engine::CircleCollider2D* own = AreaCircle()) {
        own->SetRadius(diameter * 0.5f);
    }
    const bool shown = FlagVision::ShowsSide(side);
    for (const char* child : {"pref_particleRampantObservatory", "FOGRevealer"}) {
        if (engine::Transform* t = transform()->Find(child)) {
            t->gameObject()->SetActive(shown);
        }
    }
    if (gameObject()->activeInHierarchy()) {
        StartCoroutine(ScaleVariationCoroutine());
    }
}

void ZoneArea::OnSwitchTurn(int32_t _roundCounter) {
    (void)_roundCounter;
    // A parked area keeps its listener; it has nothing to count.
    if (!gameObject()->activeInHierarchy()) {
        return;
    }
    // The limit is tested before counting, so the area ends on switch number AreaDuration. With a
    // duration of 3 the count goes from 0 to 1, then to 2, and the third switch finds 2 >= 2 and
    // releases the area. A duration of 1 or less ends on the first switch.
    if (roundCount >= AreaDuration - 1) {
        if (spellOwner && set_ != nullptr) {
            // Keep this the last step: the release hands the area's own object back to the pool.
            set_->ReleaseAreaWithID(areaID);
        }
    } else {
        ++roundCount;
    }
}

engine::Routine ZoneArea::EnableVisionColliderAfterDelay(float _delay) {
    co_await engine::WaitForSeconds(_delay);
    // Looked up after the wait, so that no circle pointer is held while the routine is suspended.
    if (engine::CircleCollider2D* circle = VisionCircle()) {
        circle->SetEnabled(true);
    }
}

// Shrinks the eye from 10 to 1 by 0.15 a frame, about 60 frames (9 / 0.15), so the time it takes
// depends on the frame rate. Only x and y shrink in the loop; z stays at 10 until the last
// assignment.
engine::Routine ZoneArea::ScaleVariationCoroutine() {
    engine::Transform* eye = transform()->Find("pref_particleRampantObservatory/Rampant");
    if (eye == nullptr) {
        co_return;
    }
    // The Ref is tested again after each wait, because the object may be destroyed between two
    // frames.
    engine::Ref<engine::GameObject> held(eye->gameObject());
    eye->SetLocalScale({10.0f, 10.0f, 10.0f});
    while (held && held->transform()->localScale().x > 1.0f) {
        const core::Vector3 s = held->transform()->localScale();
        held->transform()->SetLocalScale(
            {std::max(1.0f, s.x - 0.15f), std::max(1.0f, s.y - 0.15f), std::max(1.0f, s.z)});
        co_await engine::NextFrame();
    }
    if (held) {
        held->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    }
}

// Sides are judged against the caster, so without one nothing is sorted. An enemy is noted before
// the set is told, which puts the list entry and the mark in place before the record is made. The
// seed test stands apart from the hero tests because it does not depend on the HERO tag.
void ZoneArea::OnColliderEnter(engine::Collider2D* other) {
    HeroScript* caster = spellOwner ? spellOwner->heroOwner.get() : nullptr;
    if (caster == nullptr || set_ == nullptr) {
        return;
    }
    HeroScript* hero = other->CompareTag("HERO") ? TriggerZone::HeroOf(other) : nullptr;
    if (hero != nullptr && hero->GetOwner() != caster->GetOwner()) {
        NoteOpponentInside(hero);
        set_->OnOpponentHeroCollideArea(hero, areaID);
    }
    if (hero != nullptr && hero->owner == caster->owner) {
        set_->OnAllyHeroCollideArea(hero, areaID);
    }
    if (SpellSeedBehaviour* seed = other->gameObject()->GetComponent<SpellSeedBehaviour>()) {
        if (seed->owner != caster->owner) {
            seed->RevealSeed();
        }
    }
}

void ZoneArea::OnColliderExit(engine::Collider2D* other) {
    HeroScript* caster = spellOwner ? spellOwner->heroOwner.get() : nullptr;
    HeroScript* hero = other->CompareTag("HERO") ? TriggerZone::HeroOf(other) : nullptr;
    if (caster == nullptr || set_ == nullptr || hero == nullptr) {
        return;
    }
    if (hero->GetOwner() == caster->GetOwner()) {
        set_->OnAllyHeroExitArea(hero, areaID);
    }
    if (hero->owner != caster->owner) {
        // The mark comes off before the set works out whether the hero stays visible.
        NoteOpponentOutside(hero);
        set_->OnOpponentHeroExitArea(hero, areaID);
    }
}

// Both steps are guarded, so a trigger entry and a replayed record for the same hero still leave
// one list entry and one mark.
void ZoneArea::NoteOpponentInside(HeroScript* hero) {
    if (std::find(listOpponentHeroesInArea.begin(), listOpponentHeroesInArea.end(),
                  engine::Ref<HeroScript>(hero)) == listOpponentHeroesInArea.end()) {
        listOpponentHeroesInArea.emplace_back(hero);
    }
    if (!hero->spellEffectMgr.HasSpellEffect(
            Effects::SPELL_EFFECT_TERRITORY_OPPONENT_VISION_IN_BUSH)) {
        hero->spellEffectMgr.AddSpellEffect(
            spellOwner.get(), Effects::SPELL_EFFECT_TERRITORY_OPPONENT_VISION_IN_BUSH, -1);
    }
}

void ZoneArea::NoteOpponentOutside(HeroScript* hero) {
    std::erase(listOpponentHeroesInArea, engine::Ref<HeroScript>(hero));
    if (hero->spellEffectMgr.HasSpellEffect(
            Effects::SPELL_EFFECT_TERRITORY_OPPONENT_VISION_IN_BUSH)) {
        hero->spellEffectMgr.RemoveEffectWithSpellEffectID(
            Effects::SPELL_EFFECT_TERRITORY_OPPONENT_VISION_IN_BUSH, true);
    }
}

void SpellHealingSpotArea::Register() {
    engine::ComponentRegistry::Register<SpellHealingSpotArea>("SpellHealingSpotArea");
}

void SpellTerritoryArea::Register() {
    engine::ComponentRegistry::Register<SpellTerritoryArea>("SpellTerritoryArea");
}
