/*
 * Plants a timed bomb when the hero enters a bush and deals its blast damage. Live play goes from
 * OnBushEnter through OnExecution to CreateBushSpikeBomb; a replayed record reaches the same
 * creation through OnExecutionReplay. From there the bomb runs by itself: Init starts the
 * swelling, AnimationCall_Explode switches the circle on, and RemoveBomb gives the object back.
 * The isInit flag marks a live bomb, and life_ holds its current timer. Contacts become damage
 * only on the client that decides the turn.
 */
#include "match/spells/map_objects/SpellBushSpikeBomb.h"

#include <memory>

#include "app/pools/Prefabs_Container.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "match/arena/ArenaSession.h"
#include "match/arena/Bush.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/session/MatchDefines.h"
#include "match/spells/framework/SpellMath.h"
#include "match/spells/map_objects/MapObjectSpellRules.h"
#include "match/sync/Network_Synchronizator.h"

namespace {

constexpr const char* kProjectiles = "GameCanvas/GameCanvasContent/Elements/Projectiles_Container";
// Built-in values for a define the server did not send.
constexpr float kDefaultRatio = 0.5f;
constexpr int32_t kDefaultBaseDamage = 10;

// The tag is tested on the touched collider's own object, but the hero is looked up on the object
// that holds the rigidbody, since the collider may sit on a child of it.
HeroScript* HeroOf(engine::Collider2D* other) {
    if (!other->CompareTag("HERO")) {
        return nullptr;
    }
    engine::Rigidbody2D* body = other->attachedRigidbody();
    engine::GameObject* object = body != nullptr ? body->gameObject() : other->gameObject();
    return object->GetComponent<HeroScript>();
}

}  // namespace

void SpellBushSpikeBomb::OnBushEnter(Bush* _bush) {
    SpellBase::OnBushEnter(_bush);
    const HeroScript* owner = heroOwner.get();
    // Planting writes the record: only the client that decides the turn plants live.
    if (_bush == nullptr || owner == nullptr || !ArenaSession::DecidesTurn() ||
        !MapObjectSpellRules::IsOnOwnSide(*owner) || !owner->playing ||
        MapObjectSpellRules::IsOctopus(*owner)) {
        return;
    }
    // The bush itself is the target, and no arguments are needed: the bomb's place is worked out
    // from the bush on both paths.
    OnExecution(_bush, nullptr);
}

// FinishSpell runs even when the target is no bush, so a live execution never leaves the spell
// open. The replay override plants the same bomb without that call.
void SpellBushSpikeBomb::OnExecution(GoColliderIndexed* target, SpellArgs spellArgs) {
    SpellBase::OnExecution(target, std::move(spellArgs));
    if (auto* bush = dynamic_cast<Bush*>(target)) {
        CreateBushSpikeBomb(*bush);
    }
    FinishSpell();
}

void SpellBushSpikeBomb::OnExecutionReplay(GoColliderIndexed* goTarget,
                                           const RecordArgs* spellArgs) {
    SpellBase::OnExecutionReplay(goTarget, spellArgs);
    if (auto* bush = dynamic_cast<Bush*>(goTarget)) {
        CreateBushSpikeBomb(*bush);
    }
}

// Works without a pool: if none exists or it yields nothing, a bare object takes the template's
// place and the circle alone does the work. Parts are added only when absent, because a reused
// object may still carry them from an earlier planting.
void SpellBushSpikeBomb::CreateBushSpikeBomb(Bush& _goBush) {
    const engine::Transform* parent = _goBush.transform()->parent();
    const core::Vector3 at = (parent != nullptr ? parent : _goBush.transform())->position();
    engine::GameObject* object = nullptr;
    if (Prefabs_Container* pool = Prefabs_Container::Instance().get()) {
        object = pool->GetGO(Prefabs_Container::PREFAB_SPELL_BUSH_SPIKE_BOMB, at,
                             core::Quaternion::identity());
    }
    if (object == nullptr) {
        object = engine::GameObject::Create(kBombName);
        object->transform()->SetPosition(at);
    }
    // The bomb is a trigger circle; the pool's template is only its picture, so the circle is
    // added at its first use.
    if (object->GetComponent<engine::CircleCollider2D>() == nullptr) {
        auto* circle = object->AddComponent<engine::CircleCollider2D>();
        circle->SetRadius(SpellBushSpikeBomb_Bomb::kDefaultRadius);
        circle->SetIsTrigger(true);
    }
    object->SetName(kBombName);
    // Never left under the pool's parking object, where it would stay out of play.
    engine::GameObject* container = engine::GameObject::Find(kProjectiles);
    object->transform()->SetParent(container != nullptr ? container->transform() : nullptr, true);
    auto* bomb = object->GetComponent<SpellBushSpikeBomb_Bomb>();
    if (bomb == nullptr) {
        bomb = object->AddComponent<SpellBushSpikeBomb_Bomb>();
    }
    // Needed at each planting, as a reused bomb may still hold the owner of its last use.
    bomb->Init(this);
}

// With a ratio of 0.5, a base of 10 and an attack of 25 the sum is 22.5, so the blast costs 22.
// Without an owner the attack counts as 0, which leaves the base.
int32_t SpellBushSpikeBomb::BlastDamage() const {
    const HeroScript* owner = heroOwner.get();
    const int32_t attack = owner != nullptr ? owner->get_heroAttack(false) : 0;
    return SpellMath::Floor(
        SpellMath::Scaled(MatchDefines::Float("SPELL_BUSH_SPIKE_BOMB_RATIO", kDefaultRatio), attack,
                          static_cast<float>(MatchDefines::Int("SPELL_BUSH_SPIKE_BOMB_BASE_DAMAGE",
                                                               kDefaultBaseDamage))));
}

void SpellBushSpikeBomb::OnBombHitOpponentHero(HeroScript& _heroHit) {
    HeroScript* owner = heroOwner.get();
    Network_Synchronizator* sync = Network_Synchronizator::Instance();
    if (sync != nullptr) {
        sync->Start_Sampler("SpellBushSpikeBomb Damage");
    }
    // Worked out at the hit and not at planting, so a change in the owner's attack while the bomb
    // swells still counts.
    const int32_t damage = BlastDamage();
    _heroHit.LoseHPRecorded(damage, owner, "SpellBushSpikeBomb",
                            core::Vector2(_heroHit.transform()->position()));
    if (PlayerControl* control = PlayerControl::Instance()) {
        control->CheckAllHeroesInactive("", false);
    }
}

// --- the bomb ---

void SpellBushSpikeBomb_Bomb::SetBlast(bool on) {
    // The circle and the effect follow the flag while the bomb's own picture takes the opposite,
    // so picture and effect are not shown together.
    if (auto* circle = gameObject()->GetComponent<engine::CircleCollider2D>()) {
        circle->SetEnabled(on);
    }
    if (engine::Image* fx = imgPLACE_HOLDER_TO_REPLACE_WITH_FX.get()) {
        fx->SetEnabled(on);
    }
    if (auto* picture = gameObject()->GetComponent<engine::Image>()) {
        picture->SetEnabled(!on);
    }
}

void SpellBushSpikeBomb_Bomb::Init(SpellBushSpikeBomb* _spellOwner) {
    spellOwner = _spellOwner;
    SetBlast(false);
    isInit = true;
    if (auto* animator = gameObject()->GetComponent<engine::Animator>()) {
        animator->SetTrigger("triggerBombExpansion");
    }
    // The swelling's length is the animation's; its explosion frame is played from here.
    StopCoroutine(life_);
    // The routine gets a Ref and no bare pointer, so that it can tell after its wait whether the
    // bomb still exists.
    life_ = StartCoroutine(Swell(engine::Ref<SpellBushSpikeBomb_Bomb>(this)));
}

engine::Routine SpellBushSpikeBomb_Bomb::Swell(engine::Ref<SpellBushSpikeBomb_Bomb> bomb) {
    co_await engine::WaitForSeconds(kSwellTime);
    // Two separate cases end here: the Ref is empty once the bomb is destroyed, and isInit is
    // false once it was removed but its object lives on in the pool.
    if (bomb && bomb->isInit) {
        bomb->AnimationCall_Explode();
    }
}

void SpellBushSpikeBomb_Bomb::AnimationCall_Explode() {
    if (!isInit) {
        return;
    }
    SetBlast(true);
    // When the animation's call comes first, this stops the swelling timer, which would otherwise
    // set off the blast a second time.
    StopCoroutine(life_);
    life_ = StartCoroutine(Blast(engine::Ref<SpellBushSpikeBomb_Bomb>(this)));
}

engine::Routine SpellBushSpikeBomb_Bomb::Blast(engine::Ref<SpellBushSpikeBomb_Bomb> bomb) {
    co_await engine::WaitForSeconds(kBlastTime);
    if (bomb) {
        bomb->RemoveBomb();
    }
}

void SpellBushSpikeBomb_Bomb::RemoveBomb() {
    // Guards against a second removal, which would hand the same object to the pool twice.
    if (!isInit) {
        return;
    }
    SetBlast(false);
    if (auto* picture = gameObject()->GetComponent<engine::Image>()) {
        picture->SetEnabled(true);
    }
    isInit = false;
    if (Prefabs_Container* pool = Prefabs_Container::Instance().get()) {
        pool->ReleaseGO(Prefabs_Container::PREFAB_SPELL_BUSH_SPIKE_BOMB, gameObject());
    } else {
        engine::Destroy(gameObject());
    }
}

void SpellBushSpikeBomb_Bomb::OnTriggerEnter2D(engine::Collider2D* other) {
    SpellBushSpikeBomb* spell = spellOwner.get();
    const HeroScript* owner = spell != nullptr ? spell->Get_heroOwner() : nullptr;
    // A bomb whose spell or hero is gone still swells and bursts, but hurts nobody.
    if (!isInit || other == nullptr || owner == nullptr) {
        return;
    }
    // The blast's damage is the deciding client's outcome; the others apply its record.
    if (!ArenaSession::DecidesTurn()) {
        return;
    }
    HeroScript* hero = HeroOf(other);
    // Compares current sides, so a hero that was turned is judged by the side it fights for now.
    if (hero != nullptr && hero->GetOwner() != owner->GetOwner()) {
        spell->OnBombHitOpponentHero(*hero);
    }
}

void SpellBushSpikeBomb_Bomb::Register() {
    engine::ComponentRegistry::Register<SpellBushSpikeBomb_Bomb>("SpellBushSpikeBomb_Bomb")
        .Member("imgPLACE_HOLDER_TO_REPLACE_WITH_FX",
                &SpellBushSpikeBomb_Bomb::imgPLACE_HOLDER_TO_REPLACE_WITH_FX);
}
