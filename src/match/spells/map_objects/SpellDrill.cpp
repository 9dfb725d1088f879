/*
 * Lets a moving hero bore through an obstacle it hits, at the cost of some of its own life. OnMove
 * hangs a detector ring on the hero; the ring's contact saves the velocity, and OnCollide turns
 * the hit into OnExecution with the contact point as arguments. Two routines carry the rest,
 * Drilling in live play and DrillingReplay from a record, each waiting before and after the
 * obstacle is drilled. Both finish in EndSpell, which the end of a move and the hero's death call
 * as well. canDoDrill opens with the ring and closes at execution, so one ring gives at most one
 * drill.
 */
#include "match/spells/map_objects/SpellDrill.h"

#include <cmath>
#include <memory>

#include "app/pools/Prefabs_Container.h"
#include "engine/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "match/arena/ArenaSession.h"
#include "match/arena/Obstacle.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/session/MatchDefines.h"
#include "match/session/MatchLayers.h"
#include "match/spells/framework/SpellArgsReader.h"
#include "match/spells/framework/SpellMath.h"
#include "match/spells/map_objects/MapObjectSpellRules.h"
#include "match/sync/Network_Synchronizator.h"

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;
using Constraints = engine::RigidbodyConstraints2D;

// Built-in values for a define the server did not send.
constexpr float kDefaultOwnerDamage = 5.0f;
constexpr float kDefaultOwnerDamagePercent = 0.1f;

float OwnerRadius(const HeroScript& owner) {
    const engine::CircleCollider2D* circle = owner.circleCollider();
    return circle != nullptr ? circle->radius() : 50.0f;
}

}  // namespace

// The defines are read once here, so the two cost values stay as they were when the spell was
// made.
SpellDrill::SpellDrill(int32_t _id, HeroScript* _heroOwner) : SpellBase(_id, _heroOwner) {
    drillHeroDamage = MatchDefines::Float("SPELL_DRILL_OWNER_DAMAGE", kDefaultOwnerDamage);
    drillHeroDamagePercent =
        MatchDefines::Float("SPELL_DRILL_OWNER_DAMAGE_PERCENT", kDefaultOwnerDamagePercent);
}

// The base life takes the place of the attack in Scaled: with the built-in 0.1 and 5, a base life
// of 105 gives 15.5, cut to 15. It is the base life that counts, so a wounded hero pays as much as
// a healthy one.
int32_t SpellDrill::OwnerDamage() const {
    const HeroScript* owner = heroOwner.get();
    const int32_t base = owner != nullptr ? owner->get_baseHP() : 0;
    return SpellMath::Cut(SpellMath::Scaled(drillHeroDamagePercent, base, drillHeroDamage));
}

// Shared gate of the ring's contact and the real collision, so a velocity is saved only under the
// conditions that also allow a drill.
bool SpellDrill::MayDrill() const {
    const HeroScript* owner = heroOwner.get();
    return canDoDrill && owner != nullptr && owner->playing &&
           MapObjectSpellRules::HasTurn(*owner) && !MapObjectSpellRules::IsOctopus(*owner);
}

CollidableObstacle* SpellDrill::ObstacleOf(engine::GameObject* object) const {
    if (object == nullptr || !object->CompareTag("OBSTACLE")) {
        return nullptr;
    }
    if (auto* obstacle = object->GetComponent<CollidableObstacle>()) {
        return obstacle;
    }
    // A slider is only a part of an obstacle, so the hit is passed on to the obstacle it belongs
    // to; that may be null, which callers treat as no obstacle.
    if (const auto* slider = object->GetComponent<SliderObstacle>()) {
        return slider->parent_CollidableObstacleScript.get();
    }
    return nullptr;
}

void SpellDrill::OnMove() {
    HeroScript* owner = heroOwner.get();
    // A ring still held in goDetector also stops here, so repeated calls during one move do not
    // stack several rings on the hero.
    if (owner == nullptr || !MapObjectSpellRules::HasTurn(*owner) || !owner->isActivated ||
        MapObjectSpellRules::IsOctopus(*owner) || goDetector) {
        return;
    }
    SpellBase::OnMove();
    const core::Vector3 at = owner->transform()->position();
    engine::GameObject* detector = nullptr;
    if (Prefabs_Container* pool = Prefabs_Container::Instance().get()) {
        detector = pool->GetGO(Prefabs_Container::PREFAB_SPELL_DRILL_DETECTOR, at,
                               core::Quaternion::identity());
    }
    if (detector == nullptr) {
        detector = engine::GameObject::Create(kDetectorName);
        detector->transform()->SetPosition(at);
    }
    // The ring is a trigger circle on a body of its own, so that what it meets is never taken
    // for the owner; the pool's template is only its picture, so both are added at first use.
    if (detector->GetComponent<engine::Rigidbody2D>() == nullptr) {
        detector->AddComponent<engine::Rigidbody2D>()->SetBodyType(
            engine::RigidbodyType2D::Kinematic);
    }
    if (detector->GetComponent<engine::CircleCollider2D>() == nullptr) {
        detector->AddComponent<engine::CircleCollider2D>()->SetIsTrigger(true);
    }
    detector->SetName(kDetectorName);
    // Being a child of the hero, the ring travels with it for the whole move.
    detector->transform()->SetParent(owner->transform(), true);
    detector->transform()->SetAsLastSibling();
    auto* ring = detector->GetComponent<SpellDrill_Detector>();
    if (ring == nullptr) {
        ring = detector->AddComponent<SpellDrill_Detector>();
    }
    goDetector = detector;
    // Sets owner and radius at each use, because a ring from the pool may still have those of
    // another hero.
    ring->InitDetector(this);
    canDoDrill = true;
}

// Only saves the velocity. The ring is wider than the hero's circle, so it meets an obstacle
// before the hero does, while the velocity is not yet changed by the impact. EndSpell gives this
// velocity back after the drill.
void SpellDrill::OnDetectorContact(engine::Collider2D* other) {
    if (other == nullptr || !MayDrill() || ObstacleOf(other->gameObject()) == nullptr) {
        return;
    }
    if (const engine::Rigidbody2D* body = heroOwner->RigidbodyHero()) {
        ownerVelocity = body->velocity();
    }
}

void SpellDrill::OnCollide(const engine::Collision2D& _col, bool breakQTE) {
    if (!MayDrill()) {
        return;
    }
    CollidableObstacle* target = ObstacleOf(_col.gameObject());
    if (target == nullptr) {
        return;
    }
    SpellBase::OnCollide(_col, breakQTE);
    // Must be set before OnExecution, which gives up while this reference is empty.
    goObstacleToDrill = target;
    obstacleCollision = _col;
    // A collision without contact points falls back to the obstacle's own position.
    const core::Vector2 point = _col.contactCount() > 0
                                    ? _col.GetContact(0).point
                                    : core::Vector2(target->transform()->position());
    // The point travels as text in the arguments, since the replay has no collision of its own and
    // reads the place of the hole from there.
    auto args = std::make_shared<RecordArgs>();
    args->Set("x", SpellArgsReader::FloatText(point.x));
    args->Set("y", SpellArgsReader::FloatText(point.y));
    OnExecution(target, args);
    OnPassiveSpellActivation();
}

// Needs both the obstacle remembered by OnCollide and a target of the right type; if either is
// missing, nothing is dispatched and canDoDrill stays open.
void SpellDrill::OnExecution(GoColliderIndexed* goTarget, SpellArgs spellArgs) {
    CollidableObstacle* obstacle = goObstacleToDrill.get();
    auto* target = dynamic_cast<CollidableObstacle*>(goTarget);
    if (obstacle == nullptr || target == nullptr) {
        return;
    }
    // Read before the dispatch: the record keeps the map.
    const core::Vector2 point{SpellArgsReader::ReadFloat(spellArgs.get(), "x").value_or(0.0f),
                              SpellArgsReader::ReadFloat(spellArgs.get(), "y").value_or(0.0f)};
    SpellBase::OnExecution(obstacle, std::move(spellArgs));
    goObstacleToDrill = target;
    // Closed at once, so that further collisions during the waits cannot start a second drill.
    canDoDrill = false;
    if (engine::Behaviour* host = ArenaSession::LongLivedHost()) {
        // The routine runs on the long-lived host and not on the spell, so the spell may vanish
        // during a wait; that is why it goes in as a Ref.
        host->StartCoroutine(Drilling(engine::Ref<SpellDrill>(this), point));
    }
}

// Takes the obstacle from the record's target, with no turn or form test, as those were made where
// the move was decided. A record that lacks x or y starts no routine; a default of 0 would put the
// hole in a wrong place.
void SpellDrill::OnExecutionReplay(GoColliderIndexed* goTarget, const RecordArgs* spellArgs) {
    auto* target = dynamic_cast<CollidableObstacle*>(goTarget);
    if (target == nullptr) {
        return;
    }
    SpellBase::OnExecutionReplay(goTarget, spellArgs);
    goObstacleToDrill = target;
    const std::optional<float> x = SpellArgsReader::ReadFloat(spellArgs, "x");
    const std::optional<float> y = SpellArgsReader::ReadFloat(spellArgs, "y");
    if (!x || !y) {
        return;
    }
    if (engine::Behaviour* host = ArenaSession::LongLivedHost()) {
        host->StartCoroutine(DrillingReplay(engine::Ref<SpellDrill>(this), {*x, *y}));
    }
}

engine::Routine SpellDrill::Drilling(engine::Ref<SpellDrill> spell, core::Vector2 point) {
    HeroScript* owner = spell ? spell->heroOwner.get() : nullptr;
    if (owner == nullptr || !spell->goObstacleToDrill) {
        co_return;
    }
    if (engine::Rigidbody2D* body = owner->RigidbodyHero()) {
        // Remembered so that EndSpell can release this very body; the replay leaves it empty and
        // so has nothing to unfreeze.
        spell->ownerRigidbody = body;
        body->SetVelocity({0.0f, 0.0f});
        // Stopping the body is not enough, as another contact could push it during the waits; the
        // freeze holds it until EndSpell.
        body->SetConstraints(Constraints::FreezeAll);
    }
    // Stays forced until EndSpell clears it, covering the time in which the hero stands still
    // although its move is not over.
    owner->setForceIsMovingTrue(true);
    spell->ShowFeedback({point.x, point.y, 0.0f}, spell->ownerVelocity * -1.0f, owner->transform());
    const int32_t damage = spell->OwnerDamage();
    // The other client pays the same life from the record.
    owner->LoseHPRecorded(damage, owner, "SpellDrill",
                          core::Vector2(owner->transform()->position()));
    co_await engine::WaitForSeconds(kDrillWait);
    // Tested again after each wait, because the spell can be destroyed in between. The hero is
    // read anew from the spell for the same reason, and the owner pointer from above is not used
    // again.
    if (!spell) {
        co_return;
    }
    // The obstacle may have gone during the wait; then the hole is skipped but the routine still
    // runs on to EndSpell.
    if (CollidableObstacle* obstacle = spell->goObstacleToDrill.get()) {
        obstacle->Drill(spell->heroOwner.get(), point);
    }
    co_await engine::WaitForSeconds(kAfterWait);
    if (spell) {
        spell->EndSpell();
    }
}

// Shows the feedback and drills with the same two waits as Drilling, but neither freezes the hero
// nor takes life from it.
engine::Routine SpellDrill::DrillingReplay(engine::Ref<SpellDrill> spell, core::Vector2 point) {
    HeroScript* owner = spell ? spell->heroOwner.get() : nullptr;
    CollidableObstacle* obstacle = spell ? spell->goObstacleToDrill.get() : nullptr;
    if (owner == nullptr || obstacle == nullptr) {
        co_return;
    }
    const core::Vector2 up = core::Vector2(obstacle->transform()->position()) -
                             core::Vector2(owner->transform()->position());
    spell->ShowFeedback({point.x, point.y, 0.0f}, up, obstacle->transform());
    co_await engine::WaitForSeconds(kDrillWait);
    if (!spell) {
        co_return;
    }
    if (CollidableObstacle* drilled = spell->goObstacleToDrill.get()) {
        drilled->Drill(spell->heroOwner.get(), point);
    }
    co_await engine::WaitForSeconds(kAfterWait);
    if (spell) {
        spell->EndSpell();
    }
}

void SpellDrill::ShowFeedback(const core::Vector3& at, core::Vector2 up,
                              engine::Transform* parent) {
    Prefabs_Container* pool = Prefabs_Container::Instance().get();
    if (pool == nullptr) {
        return;
    }
    const float length = up.magnitude();
    // Scales the direction to length 1, so (3, 4) with length 5 becomes (0.6, 0.8). A zero vector
    // would divide by zero and falls back to straight up.
    const core::Vector3 axis =
        length > 0.0f ? core::Vector3{up.x / length, up.y / length, 0.0f} : core::Vector3{0, 1, 0};
    engine::GameObject* feedback =
        pool->GetGO(Prefabs_Container::PREFAB_SPELL_DRILL_FEEDBACK, at,
                    core::Quaternion::FromToRotation(core::Vector3{0.0f, 1.0f, 0.0f}, axis));
    if (feedback == nullptr) {
        return;
    }
    feedback->SetName(kFeedbackName);
    feedback->transform()->SetParent(parent, true);
    feedback->transform()->SetAsLastSibling();
    // Kept so that EndSpell can find the feedback and give it back.
    goFeedback = feedback;
}

// Can run more than once for one move, from a routine, OnEndMove or OnDead. Clearing both
// references makes a later pass find nothing to release, and the part that frees the hero runs
// only while the spell is activated.
void SpellDrill::EndSpell() {
    Prefabs_Container* pool = Prefabs_Container::Instance().get();
    if (engine::GameObject* detector = goDetector.get()) {
        detector->SetActive(false);
        if (pool != nullptr) {
            pool->ReleaseGO(Prefabs_Container::PREFAB_SPELL_DRILL_DETECTOR, detector);
        } else {
            engine::Destroy(detector);
        }
    }
    // Emptying the reference also lets the next OnMove fetch a new ring.
    goDetector = {};
    if (engine::GameObject* feedback = goFeedback.get()) {
        feedback->SetActive(false);
        if (pool != nullptr) {
            pool->ReleaseGO(Prefabs_Container::PREFAB_SPELL_DRILL_FEEDBACK, feedback);
        }
    }
    goFeedback = {};
    if (isActivated) {
        HeroScript* owner = heroOwner.get();
        engine::Rigidbody2D* body = ownerRigidbody.get();
        // Touches the body only if the full freeze is still in place, so constraints set by others
        // in the meantime are kept.
        if (body != nullptr && body->constraints() == Constraints::FreezeAll) {
            body->SetConstraints(Constraints::None);
            const bool dead = owner != nullptr && owner->deadNbRound > 0;
            // A hero that died, perhaps from the drill's own cost, stays put; a living one goes on
            // with the velocity it had before the impact.
            body->SetVelocity(dead ? core::Vector2{0.0f, 0.0f} : ownerVelocity);
        }
        if (owner != nullptr) {
            owner->setForceIsMovingTrue(false);
        }
        ownerRigidbody = {};
        canDoDrill = false;
        FinishSpell();
    }
    OwnerToGroundLayer();
}

// Ends the transformed layer that OnSelect gave the hero. A side other than PLAYER_1 gets the
// second player's layer.
void SpellDrill::OwnerToGroundLayer() {
    if (HeroScript* owner = heroOwner.get()) {
        owner->gameObject()->SetLayer(owner->GetOwner() == PLAYER_ID::PLAYER_1
                                          ? MatchLayers::PLAYER1_HERO
                                          : MatchLayers::PLAYER2_HERO);
    }
}

void SpellDrill::OnSelect() {
    HeroScript* owner = heroOwner.get();
    if (owner == nullptr || !MapObjectSpellRules::HasTurn(*owner) ||
        MapObjectSpellRules::IsOctopus(*owner)) {
        return;
    }
    SpellBase::OnSelect();
    owner->gameObject()->SetLayer(owner->owner == PLAYER_ID::PLAYER_1
                                      ? MatchLayers::P1_TRANSFORMED
                                      : MatchLayers::P2_TRANSFORMED);
    if (const ObstaclesContainer* container = ObstaclesContainer::Instance()) {
        for (const engine::Ref<CollidableObstacle>& obstacle : container->obstacles_List) {
            // The list holds references that may have gone empty when an obstacle was destroyed.
            if (obstacle) {
                obstacle->SetDestructibleObstacle(true);
            }
        }
    }
}

// Has the same conditions as OnSelect, and takes back both of its changes: the obstacles'
// destructible mark and the hero's layer.
void SpellDrill::OnDeselect() {
    HeroScript* owner = heroOwner.get();
    if (owner == nullptr || !MapObjectSpellRules::HasTurn(*owner) ||
        MapObjectSpellRules::IsOctopus(*owner)) {
        return;
    }
    SpellBase::OnDeselect();
    if (const ObstaclesContainer* container = ObstaclesContainer::Instance()) {
        for (const engine::Ref<CollidableObstacle>& obstacle : container->obstacles_List) {
            if (obstacle) {
                obstacle->SetDestructibleObstacle(false);
            }
        }
    }
    OwnerToGroundLayer();
}

// Also cleans up after a move that hit no obstacle, where no routine would ever remove the ring.
void SpellDrill::OnEndMove() {
    SpellBase::OnEndMove();
    EndSpell();
}

void SpellDrill::OnDead() {
    SpellBase::OnDead();
    EndSpell();
}

// Passes a new size on to the ring during the move; a hero grown past its ring would touch
// obstacles before the ring does.
void SpellDrill::OnHeroRefreshColliderRadius(float newColliderRadius) {
    SpellBase::OnHeroRefreshColliderRadius(newColliderRadius);
    if (engine::GameObject* detector = goDetector.get()) {
        if (auto* ring = detector->GetComponent<SpellDrill_Detector>()) {
            ring->OnHeroRefreshColliderRadius(newColliderRadius);
        }
    }
}

// --- the detector ---

void SpellDrill_Detector::InitDetector(SpellDrill* _spellOwner) {
    spellOwner = _spellOwner;
    auto* circle = gameObject()->GetComponent<engine::CircleCollider2D>();
    const HeroScript* owner = _spellOwner != nullptr ? _spellOwner->Get_heroOwner() : nullptr;
    if (circle != nullptr && owner != nullptr) {
        circle->SetEnabled(true);
        // The extra unit is the ring's lead over the hero: a radius of 50 gives a ring of 51.
        circle->SetRadius(OwnerRadius(*owner) + 1.0f);
    }
}

void SpellDrill_Detector::OnHeroRefreshColliderRadius(float newColliderRadius) {
    if (auto* circle = gameObject()->GetComponent<engine::CircleCollider2D>()) {
        circle->SetRadius(newColliderRadius + 1.0f);
    }
}

// Reports contacts to the spell, except while the hero belongs to the computer's side and that
// side does not have the turn.
void SpellDrill_Detector::OnTriggerEnter2D(engine::Collider2D* other) {
    SpellDrill* spell = spellOwner.get();
    const HeroScript* owner = spell != nullptr ? spell->Get_heroOwner() : nullptr;
    if (owner == nullptr) {
        return;
    }
    const PlayerControl* control = PlayerControl::Instance();
    if (control != nullptr && control->player_owner_AI() == owner->GetOwner() &&
        !MapObjectSpellRules::HasTurn(*owner)) {
        return;
    }
    spell->OnDetectorContact(other);
}

void SpellDrill_Detector::Register() {
    engine::ComponentRegistry::Register<SpellDrill_Detector>("SpellDrill_Detector");
}
