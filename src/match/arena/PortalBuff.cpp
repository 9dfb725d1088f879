// The buff a fallen tower hands to the opposing portal of its lane, the portal's buff area and
// every structure's catalyser area.
#include "match/arena/PortalBuff.h"

#include <algorithm>

#include "app/pools/Prefabs_Container.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "match/arena/ArenaHost.h"
#include "match/arena/ArenaPowers.h"
#include "match/arena/ArenaSession.h"
#include "match/arena/Jungle.h"
#include "match/arena/TowerScript.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/session/GameFunctionsController.h"
#include "match/sync/Network_Synchronizator.h"

namespace {

using ALT = GameConstants::ALTERATION_TYPES;

// The hero is looked up on the rigidbody's object when there is one, since the collider may sit on
// another object of the same body. The answer is null for a missing or untagged collider, and also
// when the tagged object carries no HeroScript.
HeroScript* TaggedHero(engine::Collider2D* other) {
    if (other == nullptr || !other->CompareTag("HERO")) {
        return nullptr;
    }
    engine::Rigidbody2D* body = other->attachedRigidbody();
    engine::GameObject* object = body != nullptr ? body->gameObject() : other->gameObject();
    return object->GetComponent<HeroScript>();
}

// False without a synchronizer as well. Tower_BuffCollider ignores entries while this is false; a
// played-back buff comes in through OnReplaySimulation_BuffTriggerEnter instead.
bool Recording() {
    const Network_Synchronizator* sync = Network_Synchronizator::Instance();
    return sync != nullptr && sync->isSamplerActive;
}

bool UnderOctopus(const HeroScript& hero) {
    return hero.heroAlterationMgr.HasSpecialAlterationID(ALT::ALT_OCTOPUS);
}

// The search starts at the trigger's parent, so a TowerScript on the trigger's own object is not
// found.
TowerScript* ParentStructure(const engine::Behaviour& trigger) {
    engine::Transform* parent = trigger.transform()->parent();
    return parent != nullptr ? parent->gameObject()->GetComponentInParent<TowerScript>(true)
                             : nullptr;
}

// The travelling picture from the portal's landing point to the hero (nothing without a pool
// or its template).
void SendBuffPicture(const TowerScript& portal, HeroScript& hero, ALT alteration) {
    Prefabs_Container* pool = Prefabs_Container::Instance().get();
    if (pool == nullptr || pool->GetPrefab(Prefabs_Container::PREFAB_PORTAL_BUFF_ANIM).empty()) {
        return;
    }
    // A portal without this child sends the picture from its own position.
    const engine::Transform* receive = portal.transform()->Find("ReceiveBuffPosition");
    const core::Vector3 start =
        receive != nullptr ? receive->position() : portal.transform()->position();
    engine::GameObject* picture = pool->GetGO(Prefabs_Container::PREFAB_PORTAL_BUFF_ANIM, start,
                                              core::Quaternion::identity());
    if (picture == nullptr) {
        return;
    }
    if (engine::GameObject* container = engine::GameObject::Find(
            "GameCanvas/GameCanvasContent/Elements/Projectiles_Container")) {
        picture->transform()->SetParent(container->transform());
    }
    // A picture reused from the pool may still carry the component from an earlier trip; adding it
    // only when absent avoids two of them driving one picture.
    auto* anim = picture->GetComponent<PortalBuffAnim>();
    if (anim == nullptr) {
        anim = picture->AddComponent<PortalBuffAnim>();
    }
    anim->InitPortalBuffAnim(static_cast<int32_t>(alteration), hero.gameObject(), start);
}

}  // namespace

// --- The portal's buff ---

engine::Routine TowerScript::TowerDestruction_ActivatingPortalBuff() {
    // Only a controller that is present and says no stops the buff; without a controller the
    // routine goes on.
    const GameFunctionsController* features = GameFunctionsController::instance.get();
    if (features != nullptr && !features->IsPortalBuffsActivated()) {
        co_return;
    }
    engine::Transform* icon = transform()->Find("Buff_icon");
    engine::Transform* receive = transform()->Find("ReceiveBuffPosition");
    core::Vector3 start;
    if (icon != nullptr) {
        icon->gameObject()->SetActive(true);
        start = icon->position();
    }
    // Stays set for the whole flight. OnDisable clears it too, so a portal disabled on the way is
    // not left marked as travelling.
    buffTravelling_ = true;
    float elapsed = 0.0f;
    // The loop runs its full time even when the icon or the landing point is missing, so the buff
    // lands after the same delay with or without a picture.
    while (elapsed < kBuffTravelTime) {
        if (icon != nullptr && receive != nullptr) {
            const float t = std::min(elapsed / kBuffTravelTime, 1.0f);
            icon->SetPosition(start + (receive->position() - start) * t);
        }
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
    buffTravelling_ = false;
    if (icon != nullptr) {
        icon->gameObject()->SetActive(false);
    }
    // Tested again after the wait, because the portal may have been destroyed or deactivated while
    // the icon was flying.
    if (gameObject()->activeInHierarchy() && !destroyed) {
        ActivateBuff();
    }
    // Runs whether or not the buff was activated, and after buffTravelling_ is cleared, so the
    // check no longer sees a buff under way.
    if (PlayerControl* control = PlayerControl::Instance()) {
        control->CheckAllHeroesInactive("Portal - buff landed", false);
    }
}

void TowerScript::OnDisable() {
    buffTravelling_ = false;
    // The shots whose flight ran in its own routines end with them: their units go back, or
    // the fallen tower would read as firing for good. A projectile's unit stays its own.
    nbAttackInProgress = std::max(0, nbAttackInProgress - ownShots_);
    // Zeroed so that a second disable takes nothing more off the count. With 3 attacks in progress
    // and 2 own shots, 1 remains for the projectile.
    ownShots_ = 0;
}

// Serves the heroes who were already standing in the area. The flag is set first and stays set, so
// from here on Tower_BuffCollider buffs each newcomer directly instead of listing him.
void TowerScript::ActivateBuff() {
    isBuffing = true;
    // A copy: buffing a hero never changes the list, but the list is not the loop's to keep.
    const std::vector<engine::Ref<HeroScript>> listed = heroesInAOE;
    // Dead references and heroes under the octopus alteration are passed over but stay on the
    // list.
    for (const engine::Ref<HeroScript>& hero : listed) {
        if (hero && !UnderOctopus(*hero)) {
            BuffHero(*hero);
        }
    }
}

// Stops the buffing of later entrants only. Alterations already handed out are not taken back
// here; they were given for kPortalBuffTurns.
void TowerScript::RemoveBuff() {
    if (engine::Transform* picture = transform()->Find("ImgBuff")) {
        picture->gameObject()->SetActive(false);
    }
    isBuffing = false;
}

// A hero is listed once however often he is reported, so ActivateBuff cannot buff him twice in one
// pass.
void TowerScript::AddAoeHero(HeroScript* hero) {
    if (hero == nullptr) {
        return;
    }
    const bool listed = std::any_of(heroesInAOE.begin(), heroesInAOE.end(),
                                    [hero](const auto& h) { return h.get() == hero; });
    if (!listed) {
        heroesInAOE.emplace_back(hero);
    }
}

// Also sweeps out references whose hero no longer exists. Removing a hero who is not listed is
// harmless.
void TowerScript::RemoveAoeHero(HeroScript* hero) {
    heroesInAOE.erase(std::remove_if(heroesInAOE.begin(), heroesInAOE.end(),
                                     [hero](const auto& h) { return !h || h.get() == hero; }),
                      heroesInAOE.end());
}

// The top portal gives life steal and any other position gives regeneration. A power of the
// portal's owner scales the value by one plus its ratio: 0.2 with an extra ratio of 0.5 becomes
// 0.3.
float TowerScript::PortalBuffValue() const {
    const std::optional<ArenaPowers::BuffEfficiency> power =
        ArenaPowers::Current().BuffEfficiencyOf(owner);
    if (mapPosition == TOWER_MAP_POSTION::PORTAL_TOP) {
        const float value =
            Jungle::CalculateBuffValue(Jungle::DefineFloat("JUNGLE_LIFE_STEAL_VALUES_MIN"),
                                       Jungle::DefineFloat("JUNGLE_LIFE_STEAL_VALUES_MAX"));
        return power ? value * (1.0f + power->portal_LifeStealExtraRatio) : value;
    }
    const float value = Jungle::CalculateBuffValue(Jungle::DefineFloat("BUFF_REGEN_PORTAL_MIN"),
                                                   Jungle::DefineFloat("BUFF_REGEN_PORTAL_MAX"));
    return power ? value * (1.0f + power->portal_RegenExtraRatio) : value;
}

// Shared by ActivateBuff and the buff area. It applies the alteration with its value, shows it if
// the hero is visible, then records it. It does not test the owner or the octopus alteration
// itself, so callers must do that first.
void TowerScript::BuffHero(HeroScript& hero) {
    const float value = PortalBuffValue();
    // Only announces the strengthening; PortalBuffValue has already counted it in.
    if (ArenaPowers::Current().BuffEfficiencyOf(owner)) {
        if (ArenaHost* host = ArenaHost::Required("TowerScript")) {
            host->ShowBuffEfficiency("hero " + std::to_string(hero.uniqueID) +
                                     " takes the buff of " + name() + ", strengthened");
        }
    }
    if (mapPosition == TOWER_MAP_POSTION::PORTAL_TOP) {
        hero.AddNonCumulableAlteration(ALT::ALT_PORTAL_LIFE_STEAL, kPortalBuffTurns, false);
        hero.get_heroAlterationMgr().AddAlterationCaract("life_steal", value, kPortalBuffTurns);
    } else {
        // The ratio is stored on the hero before the alteration is added, so anything the addition
        // triggers already reads the new value.
        hero.jungleRegen_HealRatio = value;
        hero.AddNonCumulableAlteration(ALT::ALT_PORTAL_REGEN, kPortalBuffTurns, false);
    }
    // Visibility decides only the sound and the picture. A hidden hero is still buffed and
    // recorded.
    if (hero.CheckVisivility()) {
        ArenaSession::PlaySound("AudioS BuffToBase");
        SendBuffPicture(*this, hero,
                        mapPosition == TOWER_MAP_POSTION::PORTAL_TOP ? ALT::ALT_PORTAL_LIFE_STEAL
                                                                     : ALT::ALT_PORTAL_REGEN);
    }
    // The record names this portal and the hero, with the hero's position reduced to two
    // dimensions. Without a synchronizer the buff still applies, just unrecorded.
    if (Network_Synchronizator* sync = Network_Synchronizator::Instance()) {
        const core::Vector3 at = hero.transform()->position();
        sync->AddCollisionInfo_Sampler(this, &hero, core::Vector2(at),
                                       MoveRecordFormat::CollisionType::TOWERBUFF_HERO);
    }
}

void TowerScript::OnReplaySimulation_BuffTriggerEnter(
    const MoveRecordFormat::CollisionInfo& record) {
    if (record.type != MoveRecordFormat::CollisionType::TOWERBUFF_HERO) {
        return;
    }
    const Network_Synchronizator* sync = Network_Synchronizator::Instance();
    GoColliderIndexed* target = sync != nullptr ? sync->GetCollider(record.idTarget) : nullptr;
    // The cast of a null pointer is null, so the single test below covers a missing synchronizer,
    // an unknown id and a target that is not a hero.
    auto* hero = dynamic_cast<HeroScript*>(target);
    if (hero == nullptr) {
        return;
    }
    // Only the alteration: the values stay with the client that decided the buff.
    hero->AddNonCumulableAlteration(mapPosition == TOWER_MAP_POSTION::PORTAL_BOTTOM
                                        ? ALT::ALT_PORTAL_REGEN
                                        : ALT::ALT_PORTAL_LIFE_STEAL,
                                    kPortalBuffTurns, false);
    if (hero->CheckVisivility()) {
        ArenaSession::PlaySound("AudioS BuffToBase");
        SendBuffPicture(*this, *hero,
                        mapPosition == TOWER_MAP_POSTION::PORTAL_BOTTOM
                            ? ALT::ALT_PORTAL_REGEN
                            : ALT::ALT_PORTAL_LIFE_STEAL);
    }
}

// --- Buff area ---

void Tower_BuffCollider::Start() {
    // Resolved once, so moving the trigger under another structure later is not noticed. When no
    // structure is found, the trigger handlers do nothing.
    towerAttached_Script = engine::Ref<TowerScript>(ParentStructure(*this));
}

// Only heroes of the portal's own side count, and only while recording.
void Tower_BuffCollider::OnTriggerEnter2D(engine::Collider2D* other) {
    TowerScript* portal = towerAttached_Script.get();
    HeroScript* hero = TaggedHero(other);
    if (portal == nullptr || hero == nullptr || UnderOctopus(*hero) ||
        hero->owner != portal->owner || !Recording()) {
        return;
    }
    // Before the buff lands the hero is just listed, to be served by ActivateBuff. Once it has
    // landed he is buffed on the spot without being listed, and each new entry buffs and records
    // him again.
    if (!portal->isBuffing) {
        portal->AddAoeHero(hero);
        return;
    }
    portal->BuffHero(*hero);
}

// Looser than the entry: neither recording nor the octopus alteration is asked for, so a hero who
// changed state inside the area still leaves the list.
void Tower_BuffCollider::OnTriggerExit2D(engine::Collider2D* other) {
    TowerScript* portal = towerAttached_Script.get();
    HeroScript* hero = TaggedHero(other);
    if (portal != nullptr && hero != nullptr && hero->owner == portal->owner) {
        portal->RemoveAoeHero(hero);
    }
}

void Tower_BuffCollider::Register() {
    engine::ComponentRegistry::Register<Tower_BuffCollider>("Tower_BuffCollider");
}

// --- Catalyser area ---

void Tower_CatalyseurCollider::Start() {
    towerAttached_Script = engine::Ref<TowerScript>(ParentStructure(*this));
}

// Unlike the buff area, this one works for any structure and asks neither for recording nor for
// the absence of the octopus alteration.
void Tower_CatalyseurCollider::OnTriggerEnter2D(engine::Collider2D* other) {
    HeroScript* hero = TaggedHero(other);
    if (hero != nullptr && towerAttached_Script &&
        hero->GetOwner() == towerAttached_Script->owner) {
        SimulateTriggerEnter2D(*hero);
    }
}

// Applies the same owner test as the entry, so a hero whose entry was passed on also has his exit
// passed on, as long as neither owner changes in between.
void Tower_CatalyseurCollider::OnTriggerExit2D(engine::Collider2D* other) {
    HeroScript* hero = TaggedHero(other);
    if (hero != nullptr && towerAttached_Script &&
        hero->GetOwner() == towerAttached_Script->owner) {
        SimulateTriggerExit2D(*hero);
    }
}

// Takes the hero directly, so an entry can be applied without a collider. The owner is not checked
// here; the trigger handler does that before calling.
void Tower_CatalyseurCollider::SimulateTriggerEnter2D(HeroScript& hero) {
    if (TowerScript* structure = towerAttached_Script.get()) {
        ArenaPowers::Current().OnHeroAllyEnterTowerCatalyseurCollider(hero, *structure);
    }
}

void Tower_CatalyseurCollider::SimulateTriggerExit2D(HeroScript& hero) {
    if (TowerScript* structure = towerAttached_Script.get()) {
        ArenaPowers::Current().OnHeroAllyExitTowerCatalyseurCollider(hero, *structure);
    }
}

void Tower_CatalyseurCollider::Register() {
    engine::ComponentRegistry::Register<Tower_CatalyseurCollider>("Tower_CatalyseurCollider");
}

// --- Travelling picture ---

void PortalBuffAnim::InitPortalBuffAnim(int32_t alteration, engine::GameObject* target,
                                        core::Vector3 start) {
    goTarget = engine::Ref<engine::GameObject>(target);
    startPosition = start;
    // A pooled picture still holds the time of its last trip; without the reset it would finish on
    // its first update.
    travelTimer = 0.0f;
    const Prefabs_Container* pool = Prefabs_Container::Instance().get();
    auto* picture = gameObject()->GetComponent<engine::Image>();
    if (pool != nullptr && picture != nullptr) {
        // Any other alteration leaves the sprite the picture already has.
        if (alteration == static_cast<int32_t>(ALT::ALT_PORTAL_REGEN)) {
            picture->sprite = pool->sprite_RegenPortalBuff;
        } else if (alteration == static_cast<int32_t>(ALT::ALT_PORTAL_LIFE_STEAL)) {
            picture->sprite = pool->sprite_LifeStealPortalBuff;
        }
    }
    // Set last, since Update does nothing until it is true.
    isInitialized = true;
}

// Grows evenly from kSmall to kLarge over the first half and shrinks back over the second. With a
// duration of 2, t = 0.5 and t = 1.5 both give the size midway, and t = 1 gives kLarge. Past the
// end the size stays at kSmall.
float PortalBuffAnim::SizeAt(float t, float duration) {
    const float half = duration / 2.0f;
    if (t < half) {
        return kSmall + (kLarge - kSmall) * (t / half);
    }
    return kLarge + (kSmall - kLarge) * std::min((t - half) / half, 1.0f);
}

void PortalBuffAnim::Update() {
    if (!isInitialized) {
        return;
    }
    // A target that vanishes ends the trip early. The flag is cleared before the picture goes
    // back, so it stays idle in the pool until it is initialized again.
    if (travelTimer >= TRAVEL_DURATION || !goTarget) {
        isInitialized = false;
        if (Prefabs_Container* pool = Prefabs_Container::Instance().get()) {
            pool->ReleaseGO(Prefabs_Container::PREFAB_PORTAL_BUFF_ANIM, gameObject());
        } else {
            engine::Destroy(gameObject());
        }
        return;
    }
    const float size = SizeAt(travelTimer, TRAVEL_DURATION);
    if (auto* rect = dynamic_cast<engine::RectTransform*>(transform())) {
        rect->SetSizeDelta({size, size});
    }
    const float progress = travelTimer / TRAVEL_DURATION;
    const Prefabs_Container* pool = Prefabs_Container::Instance().get();
    // Without a speed curve the picture travels evenly.
    const bool curved = pool != nullptr && pool->curve_portalBuffSpeed.length() > 0;
    // The curve's value multiplies the progress rather than replacing it: at progress 0.5 a value
    // of 0.8 puts the picture 0.4 of the way along.
    const float speed = curved ? pool->curve_portalBuffSpeed.Evaluate(progress) : 1.0f;
    // Read each frame, so the picture follows a hero who moves during the trip, while the start
    // stays fixed.
    const core::Vector3 target = goTarget->transform()->position();
    transform()->SetPosition(startPosition + (target - startPosition) * (progress * speed));
    // Advanced after placing, so the first update shows the picture at its start and smallest
    // size.
    travelTimer += engine::Time::deltaTime();
}

void PortalBuffAnim::Register() {
    engine::ComponentRegistry::Register<PortalBuffAnim>("PortalBuffAnim");
}
