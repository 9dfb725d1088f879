// The hero's return and recall: the hero comes back at the spawn point farthest from its team
// mates (or where it died under the resurrection power), at once or after its rounds of death,
// through the respawn checker's half second of pushes on the device that decides the move.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "app/pools/Particles_Manager.h"
#include "app/pools/Prefabs_Container.h"
#include "core/Log.h"
#include "core/Random.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/MissingPiece.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "match/heroes/HeroControlHost.h"
#include "match/heroes/HeroDefines.h"
#include "match/heroes/HeroFateHost.h"
#include "match/heroes/HeroRespawn_Checker.h"
#include "match/heroes/HeroRestHost.h"
#include "match/heroes/HeroScript.h"
#include "match/heroes/HeroScriptContext.h"
#include "match/heroes/feedback/HeroRezFeedback.h"
#include "match/session/Round_Manager.h"
#include "match/sync/Network_Synchronizator.h"
#include "ui/widgets/WidgetSteps.h"

namespace {

// A body's radius on the arena (its circle at the given scale).
float BodyRadius(const HeroScript& hero, float scale) {
    const engine::CircleCollider2D* circle = hero.circleCollider();
    // The absolute value keeps the radius positive for a mirrored (negative) scale. A hero without
    // a circle counts as a point of radius 0.
    return circle != nullptr ? circle->radius() * std::abs(scale) : 0.0f;
}

}  // namespace

// Tells whether a live hero of the side on turn stands too close to the given place. On the hero's
// own turn, or when the turn belongs to neither player, every place counts as free, so the spawn
// choice falls back to distance alone.
bool HeroScript::IsSpotHeldByStriker(const core::Vector3& at) const {
    const HeroFateHost* fate = HeroFateHost::Required("IsSpotHeldByStriker");
    const Round_Manager* rounds = Round_Manager::instance.get();
    if (fate == nullptr || rounds == nullptr || rounds->player_turn == owner ||
        (rounds->player_turn != PLAYER_ID::PLAYER_1 &&
         rounds->player_turn != PLAYER_ID::PLAYER_2)) {
        return false;
    }
    const HeroFateHost::HeroList* strikers = fate->HeroesOf(rounds->player_turn);
    if (strikers == nullptr) {
        return false;
    }
    // Shrunk away, the returning hero has its size back at its return.
    const float mine = BodyRadius(*this, normalSize);
    for (const auto& entry : *strikers) {
        const HeroScript* enemy = entry.get();
        // Heroes that are dead, dying or hidden hold no place, even though their transforms still
        // have a position.
        if (enemy == nullptr || enemy->deadNbRound > 0 || enemy->isDying ||
            !enemy->gameObject()->activeInHierarchy()) {
            continue;
        }
        // The enemy is measured at its present scale, unlike the returning hero, which is measured
        // at its normal size.
        const float theirs = BodyRadius(*enemy, enemy->transform()->localScale().x);
        const core::Vector3 there = enemy->transform()->position();
        const float d = (core::Vector2(at) - core::Vector2(there)).magnitude();
        // With radii of 40 and 60, the place is held when the centres are closer than 100 times
        // kSpotHeldReach; exactly at that distance it is free.
        if (d < kSpotHeldReach * (mine + theirs)) {
            return true;
        }
    }
    return false;
}

core::Vector3 HeroScript::SelectSpawnerPositionForDeath() const {
    // Under the resurrection power the hero returns where it lies. The flag must still be set when
    // this is asked, since resurrectHero clears it at its end.
    if (isEntityResurrectionBeingUsed) {
        return transform()->position();
    }
    const HeroFateHost* fate = HeroFateHost::Required("SelectSpawnerPositionForDeath");
    const HeroFateHost::SpawnPoints* points =
        fate != nullptr ? fate->SpawnPointsOf(owner) : nullptr;
    const HeroFateHost::HeroList* team = fate != nullptr ? fate->HeroesOf(owner) : nullptr;
    if (points == nullptr || team == nullptr) {
        return spawningPosition;
    }
    const auto& spawners = *points;
    const HeroFateHost::HeroList& mates = *team;
    // The safest point is the one farthest from its nearest team mate, the first on ties; a
    // point where a hero of the side on turn stands is passed over while another is free: its
    // strike would take the hero as soon as its body is back, there again at each return.
    const auto pick = [&](bool passHeld) -> std::optional<core::Vector3> {
        float best = 0.0f;
        std::optional<core::Vector3> result;  // none: no point farther than 0
        for (const auto& spawner : spawners) {
            const engine::GameObject* point = spawner.get();
            if (point == nullptr) {
                continue;
            }
            const core::Vector3 at = point->transform()->position();
            if (passHeld && IsSpotHeldByStriker(at)) {
                continue;
            }
            // A point's score is the distance to its nearest mate. With mates at 300 and 500 from
            // one point, and at 400 and 900 from another, the scores are 300 and 400 and the
            // second wins. Without any other mate, each point keeps this starting value and the
            // first one is taken. Dead mates count as well, since only null entries and the hero
            // itself are skipped.
            float nearest = 100000.0f;
            for (const auto& mate : mates) {
                const HeroScript* other = mate.get();
                if (other == nullptr || other == this) {
                    continue;
                }
                const core::Vector3 there = other->transform()->position();
                nearest = std::min(nearest, (core::Vector2(at) - core::Vector2(there)).magnitude());
            }
            if (nearest > best) {
                best = nearest;
                result = at;
            }
        }
        return result;
    };
    // The first pass skips held points, the second accepts them. The hero's own spawning position
    // serves only when neither pass finds a point with a score above 0.
    if (const std::optional<core::Vector3> free = pick(true)) {
        return *free;
    }
    return pick(false).value_or(spawningPosition);
}

// Ends the hero's death: clears the waiting rounds, makes the body solid, starts one of the two
// reinitialisations, then restores the effects, layer, image and vision circles. The
// reinitialisation may still be running when this returns, so the hero's characteristics are not
// necessarily restored yet.
void HeroScript::resurrectHero(bool _withEntityResurrection) {
    HeroFateHost* const fate = HeroFateHost::Required("resurrectHero");
    // True only if fate is there too, which lets the later branches that test it use fate
    // directly.
    const bool registry = fate != nullptr && fate->Registry() != nullptr;
    const HeroControlHost* control = HeroControlHost::Required("resurrectHero");
    if (fate != nullptr && control != nullptr && control->IsPlayerTurn() &&
        !heroctx::IsRecording()) {
        if (Network_Synchronizator* sync = Network_Synchronizator::Instance()) {
            sync->Start_Sampler("resurrectHero");
        }
        fate->Registry()->StartCoroutine(EndResurrect());
    }
    timerDeadAnim = -1.01f;
    heroctx::Reparent(transform(), heroctx::HeroesContainer(false));
    if (engine::Text* text = respawnTimeText.get()) {
        text->gameObject()->SetActive(false);
    }
    deadNbRound = 0;
    if (engine::CircleCollider2D* circle = circleCollider()) {
        circle->SetIsTrigger(false);
    }
    ui::SetChildShown(transform(),
                      "Animated_Graphics_Container/Animated_Graphics/SpellEffect/Shield", true);
    const bool recording = heroctx::IsRecording();
    if (_withEntityResurrection) {
        // What the board shows, for the census: a saved hero back where it fell.
        core::Log::Info("board", "saved: hero " + std::to_string(uniqueID) + " of side " +
                                     std::to_string(static_cast<int32_t>(owner)) + " back");
    }
    // Both branches leave the hero where it stands. ReinitHero switches its physics off and,
    // outside playback, goes through the respawn checker; the other leaves the physics alone and
    // only waits before the reset.
    if (_withEntityResurrection || recording) {
        ReinitHero(transform()->position(), true);
    } else {
        ReinitHero_WithoutChangingPosition(true);
    }
    if (Particles_Manager* particles = Particles_Manager::Instance().get()) {
        engine::GameObject* effect = particles->SpawnParticle(
            _withEntityResurrection ? Particles_Manager::PARTICLE_HERO_REZ_BY_ENTITY_RESURRECTION
                                    : Particles_Manager::PARTICLE_HERO_REZ,
            transform()->position());
        if (effect != nullptr) {
            effect->SetName(_withEntityResurrection ? "ParticleEntityRez" : "ParticleRez");
            if (auto* feedback = effect->GetComponent<HeroRezFeedback>()) {
                feedback->InitFeedback(owner);
            }
            if (engine::GameObject* projectiles = engine::GameObject::Find(
                    "GameCanvas/GameCanvasContent/Elements/Projectiles_Container")) {
                effect->transform()->SetParent(projectiles->transform());
            }
            rezEffect = engine::Ref<engine::GameObject>(effect);
        }
    }
    RefreshLifeBar(false);
    if (fate != nullptr) {
        fate->OnHeroResurrection(*this);
    }
    // The revealer is switched off only for a hero of the opponent's side, and stays as it is when
    // it is forced or when the hero is watched in a replay.
    if (!forceRevealer && registry && fate->OpponentSide() == owner && !IsWatchedInReplay()) {
        ui::SetChildShown(transform(), "FOGRevealer", false);
    }
    if (registry) {
        fate->ApplyHeroLayer(*this);
    }
    set_deadImage(false);
    ui::SetChildShown(transform(), "Static_Effects", true);
    heroctx::SetChildCircleEnabled(transform(), "pref_VisionCollider", true);
    heroctx::SetChildCircleEnabled(transform(), "Hero_Visibility", true);
    isEntityResurrectionBeingUsed = false;
    // Written directly and not through its setter: going from true to false there would call
    // resurrectHero again.
    isWaitingEndMoveToBeResurrected = false;
}

engine::Routine HeroScript::EndResurrect() {
    // One second outlasts the half second of the return in place, so isReturningInPlace is already
    // cleared when the heroes are checked for rest.
    co_await engine::WaitForSeconds{1.0f};
    if (HeroRestHost* rest = HeroRestHost::Required("EndResurrect")) {
        rest->CheckAllHeroesInactive("EndResurrect", false);
    }
}

// Takes one round off the wait and refills the life in proportion, then brings the hero back when
// the count reaches 0. A hero that is not waiting is left untouched, so an extra call cannot start
// a second return.
void HeroScript::DecrementDeath(bool _isDecrementingByUsingResurrectPoint) {
    if (deadNbRound <= 0) {
        return;
    }
    deadNbRound -= 1;
    // A hero that died with no rounds to wait (a define of 0) has nothing to refill from.
    if (nbRoundTillResurrection > 0) {
        // With a maximum of 1000 and 3 rounds, the step is 333: the life shows 333, 666, then 999
        // as the wait goes 2, 1, 0. The remainder of the division is dropped. A wait longer than
        // nbRoundTillResurrection gives a negative product, which setHP raises to 0. setHP also
        // spares the life change notice that set_HP sends.
        const int32_t step = get_baseHP() / nbRoundTillResurrection;
        setHP((nbRoundTillResurrection - deadNbRound) * step);
    }
    RefreshLifeBar(false);
    if (deadNbRound > 0) {
        canBeActivated = false;
        return;
    }
    resurrectHero(false);
    const HeroFateHost* fate = HeroFateHost::Required("DecrementDeath");
    // Only a return bought with a resurrect point can make the hero playable at once, and only for
    // the local side and a hero the player has not moved yet.
    if (_isDecrementingByUsingResurrectPoint && !hasBeenMovedByPlayer && fate != nullptr &&
        fate->LocalSide() == owner) {
        set_canBeActivated(true);
    }
}

void HeroScript::ReinitHero(core::Vector3 newPosition, bool _resetCaract) {
    // The respawn checker pushes opposing heroes away from the side's base (its core): the
    // checker's fixed fallback points lie outside this arena's frame, beyond its walls.
    core::Vector3 base{};
    if (const HeroFateHost* fate = HeroFateHost::Required("ReinitHero")) {
        base = fate->CorePosition(owner).value_or(base);
    }
    ReinitHero(newPosition, _resetCaract, base);
}

// Opens the respawn: the hero is flagged and loses its physics until ReinitHero_LastStep gives
// them back. Playback runs that step immediately; otherwise a checker object is set up at the
// place first. The choice to reset the characteristics waits in resetCaract for the last step.
void HeroScript::ReinitHero(core::Vector3 newPosition, bool _resetCaract, core::Vector3 position) {
    HeroFateHost* const fate = HeroFateHost::Required("ReinitHero");
    LeaveBushLive();
    resetCaract = _resetCaract;
    // Set directly, so that HeroesNoLongerImmobile, which the setter calls for true, is not called
    // here.
    isRespawning = true;
    SetPhysics(false, "ReinitHero");
    if (fate != nullptr) {
        fate->OnHeroColliderDisabled(*this);
    }
    // A position of exactly zero stands for none given and is replaced by the spawning position,
    // flattened to z 0. The arena's origin therefore cannot be asked for as a place of return.
    if (newPosition.x == 0.0f && newPosition.y == 0.0f && newPosition.z == 0.0f) {
        newPosition = {spawningPosition.x, spawningPosition.y, 0.0f};
    }
    if (heroctx::PlaysMoveBack(fate)) {
        // The hero is back at once: the places come from the samples, and the deciding
        // client's half second of pushes is not replayed here. A record that follows the
        // return (a hit on the hero just back, written after the deciding client's half
        // second) may play at once, and must find the hero's life restored, not at none.
        if (engine::Rigidbody2D* rb = RigidbodyHero()) {
            rb->SetVelocity({0.0f, 0.0f});
        }
        transform()->SetPosition(newPosition);
        ReinitHero_LastStep();
        return;
    }
    engine::GameObject* checkerObject = nullptr;
    const Prefabs_Container* pool = Prefabs_Container::Instance().get();
    if (pool != nullptr && !pool->prefab_HeroRespawnChecker.empty()) {
        checkerObject = engine::Instantiate(pool->prefab_HeroRespawnChecker);
    }
    // Without a usable prefab a bare object takes its place, and the component is added only if
    // the object does not already carry one.
    if (checkerObject == nullptr) {
        checkerObject = engine::GameObject::Create("HeroRespawn_Checker");
    }
    checkerObject->transform()->SetPosition(newPosition);
    HeroRespawn_Checker* checker = checkerObject->GetComponent<HeroRespawn_Checker>();
    if (checker == nullptr) {
        checker = checkerObject->AddComponent<HeroRespawn_Checker>();
    }
    checker->InitRespawnChecker(owner, gameObject(), HeroDefines::Float("PUSHBACK_SPAWN", 0.0f),
                                position);
    respawnChecker = engine::Ref<HeroRespawn_Checker>(checker);
    // Any speed left from before is removed, or the body would drift from its new place once its
    // physics are back.
    if (engine::Rigidbody2D* rb = RigidbodyHero()) {
        rb->SetVelocity({0.0f, 0.0f});
    }
    transform()->SetPosition(newPosition);
}

void HeroScript::ReinitHero_LastStep() {
    // The characteristics come back before the physics, so the body does not meet others with its
    // old life. The respawning flag falls after both, because its setter may start the check that
    // all heroes are at rest.
    if (resetCaract) {
        InitHeroWithHeroInfo(uniqueID, true, false, false);
    }
    SetPhysics(true, "ReinitHero_LastStep");
    RefreshLifeBar(false);
    set_isRespawning(false);
    CollisionRadius = InitCollisionRadius;
}

// Returns the hero without moving it or touching its physics; isReturningInPlace marks the half
// second until the reset.
void HeroScript::ReinitHero_WithoutChangingPosition(bool _resetCaract) {
    resetCaract = _resetCaract;
    isReturningInPlace = true;
    if (engine::Rigidbody2D* rb = RigidbodyHero()) {
        rb->SetVelocity({0.0f, 0.0f});
    }
    StartCoroutine(ReinitHero_WithoutChangingPosition_LastStep());
}

engine::Routine HeroScript::ReinitHero_WithoutChangingPosition_LastStep() {
    co_await engine::WaitForSeconds{0.5f};
    // Read after the wait, so another reinitialisation begun in that half second decides the value
    // seen here.
    if (resetCaract) {
        InitHeroWithHeroInfo(uniqueID, true, false, false);
    }
    isReturningInPlace = false;
}

// Places the hero upright with no checker and no pushes, under a flag of its own that falls after
// half a second. The characteristics are reset only then, while the position, rotation and death
// visuals change at once.
void HeroScript::ReinitHeroWithoutCollision(core::Vector3 newPosition, bool _resetCaract) {
    LeaveBushLive();
    resetCaract = _resetCaract;
    isRespawningWithoutCollision = true;
    if (newPosition.x == 0.0f && newPosition.y == 0.0f && newPosition.z == 0.0f) {
        newPosition = {spawningPosition.x, spawningPosition.y, 0.0f};
    }
    if (engine::Rigidbody2D* rb = RigidbodyHero()) {
        rb->SetVelocity({0.0f, 0.0f});
    }
    transform()->SetPosition(newPosition);
    transform()->SetRotation(core::Quaternion::Identity());
    if (engine::Transform* face = engine::FindPiece(
            transform(), "Animated_Graphics_Container/Animated_Graphics/Hero_Image")) {
        if (auto* animator = face->gameObject()->GetComponent<engine::Animator>()) {
            // The animation is replaced before the face is turned upright, since one still playing
            // could turn it again.
            animator->Play("NoAnim");
        }
        face->SetLocalRotation(core::Quaternion::Identity());
    }
    heroctx::Reparent(transform(), heroctx::HeroesContainer(false));
    if (engine::Image* prison = prisonImage.get()) {
        prison->gameObject()->SetActive(false);
    }
    if (engine::Image* circle = grayDeathCircle.get()) {
        // Filled again before it is hidden, so that it is whole the next time it is shown.
        circle->SetFillAmount(1.0f);
        circle->gameObject()->SetActive(false);
    }
    // The object must be active before the coroutine below is started on it, or the flag might
    // never be cleared.
    if (!gameObject()->activeSelf()) {
        gameObject()->SetActive(true);
    }
    StartCoroutine(ResetWithoutCollisionAfter(0.5f));
}

engine::Routine HeroScript::ResetWithoutCollisionAfter(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    resetIsRespawningWithoutCollision();
}

void HeroScript::resetIsRespawningWithoutCollision() {
    isRespawningWithoutCollision = false;
    if (resetCaract) {
        InitHeroWithHeroInfo(uniqueID, true, false, false);
    }
}

void HeroScript::Spawn() {
    // A random delay of up to half a second keeps heroes spawned together from all appearing in
    // the same instant.
    const float delay = core::Random::Shared().Range(0.0f, 0.5f);
    set_OpponentVisibility(true, false);
    // Started on the registry, which stays active while the hero object is still hidden.
    const HeroFateHost* fate = HeroFateHost::Required("Spawn");
    if (engine::Behaviour* registry = fate != nullptr ? fate->Registry() : nullptr) {
        registry->StartCoroutine(SpawnAfter(engine::Ref<HeroScript>(this), delay));
    } else {
        // With no registry to carry the wait, the hero appears at once rather than staying hidden.
        SpawnDelay();
    }
}

engine::Routine HeroScript::SpawnAfter(engine::Ref<HeroScript> hero, float seconds) {
    co_await engine::WaitForSeconds{seconds};
    // The hero may be destroyed during the wait; the reference then gives null and nothing is
    // spawned.
    if (HeroScript* live = hero.get()) {
        live->SpawnDelay();
    }
}

void HeroScript::SpawnDelay() {
    gameObject()->SetActive(true);
    if (Particles_Manager* particles = Particles_Manager::Instance().get()) {
        particles->SpawnParticle(Particles_Manager::PARTICLE_WARP, transform()->position());
    }
}

void HeroScript::set_isRespawning(bool _isRespawning) {
    isRespawning = _isRespawning;
    HeroFateHost* const fate = HeroFateHost::Required("set_isRespawning");
    // The flag changes on every device, but only the one that plays this turn acts on it: a
    // respawn that begins ends the heroes' immobility, and one that ends asks for the rest check.
    if (!heroctx::PlaysThisTurn(fate) || fate == nullptr) {
        return;
    }
    if (_isRespawning) {
        fate->HeroesNoLongerImmobile();
    } else {
        if (HeroRestHost* rest = HeroRestHost::Required("set_isRespawning")) {
            rest->CheckAllHeroesInactive("set_isRespawning", false);
        }
    }
}

void HeroScript::set_isWaitingEndMoveToBeResurrected(bool _b) {
    // Only a real change counts. A repeated false would otherwise bring the hero back a second
    // time.
    if (_b == isWaitingEndMoveToBeResurrected) {
        return;
    }
    isWaitingEndMoveToBeResurrected = _b;
    if (!_b) {
        // Dying ends before the return begins. The resurrection flag is passed by value, so
        // resurrectHero can clear the field and still know which return it is making.
        set_isDying(false);
        resurrectHero(isEntityResurrectionBeingUsed);
    }
}

void HeroScript::LaunchRecall(float _timerRecall) {
    timerRecall = _timerRecall;
    ui::SetChildShown(transform(),
                      "Animated_Graphics_Container/Animated_Graphics/Panel_TimerRecall", true);
}

void HeroScript::CancelRecall() {
    // A negative timer marks that no recall is running; the panel is hidden with it so that the
    // display and the timer agree.
    timerRecall = -1.0f;
    ui::SetChildShown(transform(),
                      "Animated_Graphics_Container/Animated_Graphics/Panel_TimerRecall", false);
}
