/*
 * Two mechanisms share this code: layer switching in the owner's own turn, and a shock wave in the
 * other turn. OnCollide spawns the wave with ShieldPush_Defense, then passes a keyed record to
 * OnExecution; OnExecutionReplay looks for that key and spawns the wave from it. The wave's
 * trigger component keeps a reference to its spell and reports each opposing hero that enters to
 * OnDefenseTrigger, which sets the hero's velocity. The sign of timerLife tells whether a wave is
 * live or spent.
 */
#include "match/spells/projectiles/SpellShieldPush.h"

#include <memory>

#include "app/pools/Particles_Manager.h"
#include "app/pools/Prefabs_Container.h"
#include "data/GDDefines.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/session/Round_Manager.h"
#include "match/spells/projectiles/ProjectileRules.h"
#include "match/sync/Network_Synchronizator.h"

namespace {
using ALT = GameConstants::ALTERATION_TYPES;
using P = Prefabs_Container;
constexpr const char* kPopDefense = "pop_defense";

// While the owner carries this alteration the spell is muted: no layer changes, no new wave from
// OnCollide, and no push from a wave already out.
bool Transformed(const HeroScript& hero) {
    return hero.heroAlterationMgr.HasSpecialAlterationID(ALT::ALT_OCTOPUS);
}
}  // namespace

// --- the wave ---

void SpellShieldPushTrigger::Init(SpellShieldPush* _spellOwner, bool _isOffense) {
    spellOwner = _spellOwner;
    isOffense = _isOffense;
    // Zero arms the wave. A reused pool object still holds -1 from its last life, and both Update
    // and OnTriggerEnter2D ignore negative values.
    timerLife = 0.0f;
    auto& circle = ProjectileRules::Ensure<engine::CircleCollider2D>(*gameObject());
    circle.SetIsTrigger(true);
    circle.SetRadius(kRadius);
}

void SpellShieldPushTrigger::Update() {
    if (timerLife < 0.0f)
        return;
    timerLife += engine::Time::deltaTime();
    if (timerLife < TIME_TO_LIVE)
        return;
    // Marked spent before the release, so a later Update returns at once and the object cannot be
    // released twice.
    timerLife = -1.0f;
    spellOwner.reset();
    // The key must name the pool the object was taken from; isOffense is what remembers it.
    if (P* pool = P::Instance().get())
        pool->ReleaseGO(
            isOffense ? P::PREFAB_SPELL_SHIELD_PUSH_OFFENSE : P::PREFAB_SPELL_SHIELD_PUSH_DEFENSE,
            gameObject());
}

void SpellShieldPushTrigger::OnTriggerEnter2D(engine::Collider2D* other) {
    SpellShieldPush* spell = spellOwner.get();
    if (other == nullptr || spell == nullptr || timerLife < 0.0f)
        return;
    HeroScript* hero = ProjectileRules::HeroOf(other->gameObject());
    HeroScript* owner = spell->Get_heroOwner();
    // The owner's alteration is tested on each contact rather than at launch, so it can change
    // during the life of a wave.
    if (hero == nullptr || owner == nullptr || hero->GetOwner() == owner->GetOwner() ||
        Transformed(*owner))
        return;
    spell->OnDefenseTrigger(hero);
}

void SpellShieldPushTrigger::Register() {
    engine::ComponentRegistry::Register<SpellShieldPushTrigger>("SpellShieldPushTrigger");
}

// --- the spell ---

bool SpellShieldPush::OwnTurnUntransformed() const {
    // A missing owner or round manager gives false, which is why the four callers can use
    // heroOwner without a null test of their own.
    const HeroScript* owner = heroOwner.get();
    const Round_Manager* rounds = Round_Manager::Instance();
    return owner != nullptr && rounds != nullptr && !Transformed(*owner) &&
           owner->owner == rounds->player_turn;
}

void SpellShieldPush::OnSelect() {
    if (!OwnTurnUntransformed())
        return;
    SpellBase::OnSelect();
    // Stays in force until OnDeselect or OnEndMove puts the hero layer back.
    heroOwner->gameObject()->SetLayer(ProjectileRules::NoAllyLayer(heroOwner->owner));
}

void SpellShieldPush::OnMove() {
    if (!OwnTurnUntransformed() || !heroOwner->playing)
        return;
    SpellBase::OnMove();
    heroOwner->gameObject()->SetLayer(ProjectileRules::NoAllyLayer(heroOwner->owner));
}

void SpellShieldPush::OnDeselect() {
    if (!OwnTurnUntransformed())
        return;
    SpellBase::OnDeselect();
    heroOwner->gameObject()->SetLayer(ProjectileRules::HeroLayer(heroOwner->GetOwner()));
}

void SpellShieldPush::OnEndMove() {
    if (!OwnTurnUntransformed() || !heroOwner->playing)
        return;
    SpellBase::OnEndMove();
    heroOwner->gameObject()->SetLayer(ProjectileRules::HeroLayer(heroOwner->GetOwner()));
}

void SpellShieldPush::OnCollide(const engine::Collision2D& _col, bool breakQTE) {
    SpellBase::OnCollide(_col, breakQTE);
    HeroScript* owner = heroOwner.get();
    HeroScript* hit = ProjectileRules::HeroOf(_col.gameObject());
    const Round_Manager* rounds = Round_Manager::Instance();
    if (owner == nullptr || hit == nullptr || rounds == nullptr)
        return;
    // The turn test is the reverse of OwnTurnUntransformed: a hit taken while the owner's side has
    // the turn sets off nothing.
    if (hit->GetOwner() == owner->GetOwner() || Transformed(*owner) ||
        owner->GetOwner() == rounds->player_turn)
        return;
    ShieldPush_Defense(hit->gameObject());
    auto args = std::make_shared<RecordArgs>();
    // Replay tests only that the key is present; the value is not read here. Renaming the key
    // would stop the replayed wave.
    args->Set(kPopDefense, "a");
    OnExecution(hit, args);
}

void SpellShieldPush::OnExecution(GoColliderIndexed* target, SpellArgs spellArgs) {
    SpellBase::OnExecution(target, spellArgs);
    FinishSpell();
}

// The record carries no direction: the wave is aimed again from the positions both heroes have at
// replay time.
void SpellShieldPush::OnExecutionReplay(GoColliderIndexed* target, const RecordArgs* spellArgs) {
    SpellBase::OnExecutionReplay(target, spellArgs);
    if (target != nullptr && spellArgs != nullptr && spellArgs->Find(kPopDefense) != nullptr)
        ShieldPush_Defense(target->gameObject());
}

void SpellShieldPush::ShieldPush_Defense(engine::GameObject* _goHeroHit) {
    HeroScript* owner = heroOwner.get();
    P* pool = P::Instance().get();
    if (owner == nullptr || _goHeroHit == nullptr || pool == nullptr)
        return;
    ProjectileRules::PlayOneShot("AudioS Shockwave");
    const core::Vector3 from = owner->transform()->position();
    const core::Vector3 to = _goHeroHit->transform()->position();
    // Unit vector in the plane from owner to hitter, used only to orient the wave. From (0, 0) to
    // (30, 40) it is (0.6, 0.8).
    const core::Vector2 u = (core::Vector2(to) - core::Vector2(from)).normalized();
    engine::GameObject* wave =
        pool->GetGO(P::PREFAB_SPELL_SHIELD_PUSH_DEFENSE, from, core::Quaternion::identity());
    if (wave == nullptr)
        return;
    wave->transform()->SetRotation(ProjectileRules::UpAlong(u));
    wave->SetName("ShieldPushDefense");
    ProjectileRules::ParentUnder(*wave, ProjectileRules::kProjectilesContainer);
    // false matches the DEFENSE key used in GetGO above, so Update returns the wave to the right
    // pool. The two must change together.
    ProjectileRules::Ensure<SpellShieldPushTrigger>(*wave).Init(this, false);
    ProjectileRules::SpawnParticle(Particles_Manager::PARTICLE_SPELL_SHIELD_PUSH, from);
}

// Throws one hero straight away from where the owner stands at the moment of contact, not from
// where the wave was spawned or along its heading. Runs once per trigger entry, so several
// opponents can be thrown by the same wave.
void SpellShieldPush::OnDefenseTrigger(HeroScript* _heroHit) {
    HeroScript* owner = heroOwner.get();
    if (_heroHit == nullptr || owner == nullptr)
        return;
    if (Network_Synchronizator* sync = Network_Synchronizator::Instance())
        sync->Start_Sampler("SpellShieldPush Defense");
    _heroHit->set_isMoving(true);
    const core::Vector3 from = owner->transform()->position();
    const core::Vector3 to = _heroHit->transform()->position();
    const core::Vector2 u = (core::Vector2(to) - core::Vector2(from)).normalized();
    // The velocity is replaced, not added to, so the hero's incoming speed has no effect on the
    // throw. If the constant were 500, a direction of (0.6, 0.8) would give (300, 400).
    if (engine::Rigidbody2D* body = _heroHit->RigidbodyHero())
        body->SetVelocity(u *
                          static_cast<float>(GDDefines::GetInt("SPELL_SHIELD_PUSH_DEFENSE_PUSH")));
    if (PlayerControl* control = PlayerControl::Instance())
        control->CheckAllHeroesInactive("", false);
}
