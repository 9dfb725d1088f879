/*
 * Carries a tentacle from a hero's strike through its lash to its death. The trigger child passes
 * a contact to OnCollisionTriggered, which records it and broadcasts ON_TENTACLE_HIT;
 * Octupus_Manager listens and answers with OnHit on the struck tentacle and LauchAttackAnimation
 * on the others. From there coroutines with fixed waits spawn the lash, end the attack and play
 * the death. The lash and its impact picture are taken from the pools of Prefabs_Container and
 * released to them after use.
 */
#include "match/arena/OctopusTentacle.h"

#include "app/bus/Messenger.h"
#include "app/pools/Prefabs_Container.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "match/arena/ArenaSession.h"
#include "match/arena/Octupus_Manager.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/session/MatchDefines.h"
#include "match/session/MatchEvents.h"
#include "match/sync/Network_Synchronizator.h"
#include "ui/widgets/WidgetSteps.h"

namespace {

constexpr const char* kStrikeLabel = "Hero strikes a tentacle";

void PlayState(engine::GameObject* object, const char* state) {
    if (auto* animator = object->GetComponent<engine::Animator>()) {
        animator->Play(state, -1, 0.0f);
    }
}

}  // namespace

// --- Tentacle ---

void Tentacle::SetTint(const core::Color& colour) {
    // The colour is kept in the field too, so it is known even when the tentacle has no Image.
    tint = colour;
    if (auto* image = GetComponent<engine::Image>()) {
        image->color = colour;
    }
}

void Tentacle::ShowStrikeTrigger(bool shown) {
    ui::SetShown(tentacle_collider, shown);
}

void Tentacle::Activate(bool isActive) {
    ui::SetShown(goParticleWaterLinked, isActive);
    // A struck tentacle goes inactive 1.6 s after the strike, before the attack's reset at 2.1 s,
    // so isAttacking may still be set from the last appearance. Left set, it would keep the
    // manager from making this tentacle lash.
    if (isActive) {
        isHit = false;
        isAttacking = false;
    }
}

void Tentacle::OnCollisionTriggered(engine::Collider2D* collider) {
    if (collider == nullptr || !collider->CompareTag("HERO")) {
        return;
    }
    // The tagged collider may sit on a child of the hero, so the script is looked up through its
    // parents.
    HeroScript* hero = collider->GetComponentInParent<HeroScript>();
    if (hero == nullptr) {
        return;
    }
    // Only the deciding client strikes, in a turn under way; the other client plays the record
    // back.
    if (!ArenaSession::DecidesContact()) {
        return;
    }
    // A strike outside a recorded move (a saved hero given its body back against the tentacle as
    // the move closed) opens one: its record would reach no message, and this client alone would
    // count the strike (and turn the striker of the last tentacle into an octopus). The move it
    // opened ends by the end-of-motion check, as a strike on a structure does.
    const bool opened = PlayerControl::OpenMoveForStrike(kStrikeLabel);
    // The tentacle goes in as source and the hero as target; Octupus_Manager::Play casts them back
    // in that order. The strike is recorded before the broadcast, so anything a listener records
    // comes after it.
    if (Network_Synchronizator* sync = Network_Synchronizator::Instance()) {
        sync->AddCollisionInfo_Sampler(this, hero, core::Vector2(transform()->position()),
                                       MoveRecordFormat::CollisionType::TENTACLE);
    }
    Messenger::Broadcast(MatchEvents::ON_TENTACLE_HIT, tentacleIndex, hero);
    PlayerControl::CloseMoveOfStrike(opened, kStrikeLabel);
}

// Raises the same event as a live strike but neither checks who decides nor records, so the
// listeners react to a record just as they do to a contact.
void Tentacle::OnReplaySimulation_CollisionEnter(HeroScript* hero) {
    Messenger::Broadcast(MatchEvents::ON_TENTACLE_HIT, tentacleIndex, hero);
}

// Timeline from the strike: grey and untouchable at 0 s, lash at 0.5 s, "Death" at 1.1 s, inactive
// at 1.6 s. A pending end is stopped first, so one death is played even if this is called twice.
void Tentacle::OnHit() {
    isHit = true;
    if (hitEndRoutine_) {
        StopCoroutine(hitEndRoutine_);
    }
    // With the trigger off, a dying tentacle cannot be struck and counted again.
    ShowStrikeTrigger(false);
    SetTint({kStruckGrey, kStruckGrey, kStruckGrey, 1.0f});
    ui::SetShown(goParticleWaterLinked, false);
    // A tentacle already in its attack keeps the running one; restarting it would put the lash
    // off.
    if (!isAttacking) {
        LauchAttackAnimation();
    }
    hitEndRoutine_ = StartCoroutine(HitEndAfter());
}

void Tentacle::LauchAttackAnimation() {
    isAttacking = true;
    PlayState(gameObject(), "AttackCommonStart");
    // An older routine left running would throw a second lash and clear isAttacking in the middle
    // of the new attack.
    if (attackRoutine_) {
        StopCoroutine(attackRoutine_);
    }
    attackRoutine_ = StartCoroutine(AttackAnimation());
}

engine::Routine Tentacle::AttackAnimation() {
    co_await engine::WaitForSeconds(kAttackHitTime);
    Attack();
    AnimationCall_SpawnImpactFeedback();
    // Both constants count from the start of the attack, so only the difference is left to wait:
    // 2.1 - 0.5 = 1.6 s.
    co_await engine::WaitForSeconds(kAttackResetTime - kAttackHitTime);
    ResetImage();
}

engine::Routine Tentacle::HitEndAfter() {
    co_await engine::WaitForSeconds(kHitEndTime);
    OnHitEnd();
}

void Tentacle::OnHitEnd() {
    PlayState(gameObject(), "Death");
    StartCoroutine(DeathAnimation());
}

engine::Routine Tentacle::DeathAnimation() {
    co_await engine::WaitForSeconds(kDeathTime);
    AnimationCall_Death();
}

void Tentacle::ResetImage() {
    isAttacking = false;
}

// Brings back the object, colour and trigger but not isHit and isAttacking; those are cleared by
// Activate(true).
void Tentacle::Reset() {
    gameObject()->SetActive(true);
    SetTint(core::Color::white());
    ShowStrikeTrigger(true);
}

void Tentacle::Attack() {
    // Half a second passes between the launch and this call, and the tentacle may have gone down
    // meanwhile; then no lash appears.
    if (!gameObject()->activeInHierarchy()) {
        return;
    }
    engine::GameObject* attackObject = nullptr;
    if (Prefabs_Container* pools = Prefabs_Container::instance.get()) {
        attackObject = pools->GetGO(Prefabs_Container::PREFAB_TENTACLE_ATTACK,
                                    transform()->position(), core::Quaternion::identity());
    }
    // Without a pool, or when the pool gives nothing, a bare object takes its place and gets its
    // circle and script below.
    if (attackObject == nullptr) {
        attackObject = engine::GameObject::Create("TentacleAttack");
        attackObject->transform()->SetPosition(transform()->position());
    }
    // Out of the pool's parking object, where it would stay out of play, into the scene.
    attackObject->transform()->SetParent(nullptr, true);
    // The pool's template is only a picture: the lash is a trigger circle, added at first use.
    if (attackObject->GetComponent<engine::CircleCollider2D>() == nullptr) {
        auto* circle = attackObject->AddComponent<engine::CircleCollider2D>();
        circle->SetRadius(TentacleAttack::kDefaultRadius);
        circle->SetIsTrigger(true);
    }
    // A reused object may already carry the script, so it is looked up before one is added;
    // InitTentacleAttack then arms it again with this tentacle as its owner.
    auto* attack = attackObject->GetComponent<TentacleAttack>();
    if (attack == nullptr) {
        attack = attackObject->AddComponent<TentacleAttack>();
    }
    attack->InitTentacleAttack(this);
}

void Tentacle::OnTentacleAttackHitHero(HeroScript* hero) {
    if (hero == nullptr || hero->deadNbRound > 0) {
        return;
    }
    // The lash's damage is the deciding client's outcome; the other client applies the record.
    if (!ArenaSession::DecidesTurn()) {
        return;
    }
    const int32_t damage = MatchDefines::Int("TENTACLE_DAMAGE", 0);
    Network_Synchronizator* sync = Network_Synchronizator::Instance();
    // The sampler starts before the damage so that the loss of hit points falls inside it, and the
    // check for resting heroes comes last.
    if (sync != nullptr) {
        sync->Start_Sampler("Tentacle Damage");
    }
    hero->LoseHPRecorded(damage, nullptr, "Tentacle", core::Vector2(hero->transform()->position()));
    if (PlayerControl* control = PlayerControl::Instance()) {
        control->CheckAllHeroesInactive("", false);
    }
}

void Tentacle::AnimationCall_SpawnImpactFeedback() {
    Prefabs_Container* pools = Prefabs_Container::instance.get();
    if (pools == nullptr) {
        return;
    }
    engine::GameObject* impact =
        pools->GetGO(Prefabs_Container::PREFAB_TENTACLE_ATTACK_IMPACT, transform()->position(),
                     core::Quaternion::identity());
    if (impact == nullptr) {
        return;
    }
    impact->SetName("TentacleImpact");
    impact->transform()->SetParent(transform());
    if (auto* feedback = impact->GetComponent<TentacleImpact>()) {
        feedback->Init();
    }
}

void Tentacle::AnimationCall_Death() {
    gameObject()->SetActive(false);
    // Raise does not touch the colour, so white is restored here; otherwise the tentacle would
    // come up grey at the next surfacing.
    SetTint(core::Color::white());
    isHit = false;
    if (Octupus_Manager* manager = Octupus_Manager::Get_Instance()) {
        manager->OnTentacleDeath(this);
    }
}

void Tentacle::Register() {
    engine::ComponentRegistry::Register<Tentacle>("Tentacle")
        .Base<GoColliderIndexed>()
        .Member("tentacle_collider", &Tentacle::tentacle_collider)
        .Member("goParticleWaterLinked", &Tentacle::goParticleWaterLinked);
}

// --- TentacleCollider ---

void TentacleCollider::OnTriggerEnter2D(engine::Collider2D* other) {
    if (owner) {
        owner->OnCollisionTriggered(other);
    }
}

void TentacleCollider::Register() {
    engine::ComponentRegistry::Register<TentacleCollider>("TentacleCollider")
        .Member("owner", &TentacleCollider::owner);
}

// --- TentacleAttack ---

void TentacleAttack::InitTentacleAttack(Tentacle* tentacle) {
    // isInit is set last and arms the lash: until then Update does not age it and its trigger
    // ignores heroes.
    owner = tentacle;
    lifeTimer = 0.0f;
    isInit = true;
}

void TentacleAttack::Update() {
    if (!isInit) {
        return;
    }
    // The lash ends on the first frame that reaches kLifeTime: with frames of 0.04 s the timer
    // reads 0.04, 0.08, 0.12, and it goes on the third.
    lifeTimer += engine::Time::deltaTime();
    if (lifeTimer < kLifeTime) {
        return;
    }
    // Disarmed before the release, so that an object waiting in the pool hurts nobody and is not
    // released twice.
    isInit = false;
    if (Prefabs_Container* pools = Prefabs_Container::instance.get()) {
        pools->ReleaseGO(Prefabs_Container::PREFAB_TENTACLE_ATTACK, gameObject());
    } else {
        engine::Destroy(gameObject());
    }
}

void TentacleAttack::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!isInit || !owner || other == nullptr || !other->CompareTag("HERO")) {
        return;
    }
    HeroScript* hero = other->GetComponentInParent<HeroScript>();
    if (hero == nullptr) {
        return;
    }
    // The owner's animation reacts on either client; whether damage is dealt is decided afterwards
    // in OnTentacleAttackHitHero.
    if (auto* animator = owner->GetComponent<engine::Animator>()) {
        animator->SetBool("isAttackHitting", true);
    }
    owner->OnTentacleAttackHitHero(hero);
}

void TentacleAttack::Register() {
    engine::ComponentRegistry::Register<TentacleAttack>("TentacleAttack");
}

// --- TentacleImpact ---

void TentacleImpact::Init() {
    PlayState(gameObject(), "Impact");
}

void TentacleImpact::RemoveImpact() {
    if (Prefabs_Container* pools = Prefabs_Container::instance.get()) {
        pools->ReleaseGO(Prefabs_Container::PREFAB_TENTACLE_ATTACK_IMPACT, gameObject());
    }
}

void TentacleImpact::Register() {
    engine::ComponentRegistry::Register<TentacleImpact>("TentacleImpact");
}
