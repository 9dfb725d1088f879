/*
 * Breaks the caster's hero into a ring of crystals carried by an ally, fires them one by one at
 * enemies the ally sees, then re-forms the hero. The ring picks a target and calls the spell,
 * which launches a ball; the ball calls back on arrival, and the spell deals the damage and asks
 * the ring for the next. The client that owns the turn decides and writes a record for each step,
 * and OnExecutionReplay plays those steps elsewhere. The caster's object is inactive meanwhile, so
 * routines run on the holder, and each path must end the spell's progress.
 */
#include "match/spells/projectiles/SpellDispersion.h"

#include <algorithm>
#include <memory>
#include <string>

#include "app/pools/Particles_Manager.h"
#include "app/pools/Prefabs_Container.h"
#include "core/Log.h"
#include "data/GDDefines.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "match/arena/VisionCollider.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroRegistry.h"
#include "match/heroes/HeroScript.h"
#include "match/heroes/feedback/HeroSmallFeedback.h"
#include "match/items/GamePlayEntity_Manager.h"
#include "match/items/slots/Player_Items.h"
#include "match/session/MatchDefines.h"
#include "match/session/Round_Manager.h"
#include "match/spells/framework/SpellArgsReader.h"
#include "match/spells/framework/SpellMath.h"
#include "match/spells/projectiles/ProjectileRules.h"
#include "match/sync/Network_Synchronizator.h"

namespace {

using ALT = GameConstants::ALTERATION_TYPES;
using Effects = HeroSpellsEffectManager;
using PLAYER_ID = GameConstants::PLAYER_ID;
using P = Prefabs_Container;

constexpr const char* kLogDomain = "spells";
constexpr const char* kBallIsNull = "DISPERSION BALL IS NULL : PARENTING NOT DONE";
// A ball's tint runs from the first color to the second along its flight, in step with its
// position.
const core::Color kFlightStart{0x09 / 255.0f, 0x6C / 255.0f, 0x22 / 255.0f, 1.0f};
const core::Color kFlightEnd{0xFD / 255.0f, 0x7F / 255.0f, 0x0D / 255.0f, 1.0f};

// Compares player_owner with the side that has the turn; a missing manager counts as not owning
// it, so nothing is launched or counted down then.
bool LocalOwnsTurn() {
    const PlayerControl* control = PlayerControl::Instance();
    const Round_Manager* rounds = Round_Manager::Instance();
    return control != nullptr && rounds != nullptr && control->player_owner == rounds->player_turn;
}

engine::Transform* SpellEffectOf(const HeroScript& hero) {
    return hero.transform()->Find(ProjectileRules::kSpellEffectPath);
}

void SetPictureColor(engine::GameObject& go, const core::Color& color) {
    if (auto* picture = go.GetComponent<engine::SpriteRenderer>())
        picture->color = color;
}

// Builds a record of one entry. Its key tells OnExecutionReplay which step to play, and its value
// is a ball's index or a hero's collider index, depending on the key.
std::shared_ptr<RecordArgs> Args(const char* key, int64_t value) {
    auto args = std::make_shared<RecordArgs>();
    args->SetInt(key, value);
    return args;
}

}  // namespace

// --- the ring ---

void SpellDispersionBalls::Order(std::vector<Candidate>& candidates) {
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        // Distance decides first, and the list position settles ties, so the result does not hang
        // on how std::sort treats equals. Squared distances 9, 4, 4 listed as 0, 1, 2 come out as
        // 2, 1, 0.
        if (a.sqrDistance != b.sqrDistance)
            return a.sqrDistance < b.sqrDistance;
        return a.listed > b.listed;  // of equals, the later-listed first
    });
}

// Ball n goes to the n-th nearest enemy, and to the farthest one once the enemies run out. With
// two candidates, hits 0, 1 and 2 pick indices 0, 1 and 1. The count must be at least 1, as a
// count of 0 would give -1; CheckLaunchBall returns before that.
int32_t SpellDispersionBalls::Pick(int32_t hit, int32_t count) {
    return std::min(hit, count - 1);
}

void SpellDispersionBalls::EnsureSlots() {
    // A template without slots gets three, one per ball.
    while (ballList.size() < 3) {
        engine::GameObject* slot =
            engine::GameObject::Create("Ball" + std::to_string(ballList.size()), transform());
        slot->AddComponent<engine::SpriteRenderer>();
        ballList.emplace_back(slot->transform());
    }
}

// The circle is a trigger, so it detects without pushing anything. It stays off while the ring
// travels to its holder and comes on when the ring is in place.
void SpellDispersionBalls::SetColliderOn(bool on) {
    auto& circle = ProjectileRules::Ensure<engine::CircleCollider2D>(*gameObject());
    circle.SetIsTrigger(true);
    circle.SetEnabled(on);
}

void SpellDispersionBalls::Init(SpellDispersion* _spellOwner, engine::Transform* _heroOwner,
                                engine::GameObject* _particleAttractor) {
    // The ring object is pooled: a delayed launch left from an earlier use must not fire into the
    // new one, so the routines stop before the fields are set again.
    StopAllCoroutines();
    EnsureSlots();
    spellOwner = _spellOwner;
    heroOwner = _heroOwner;
    particleAttractor = _particleAttractor;
    active = false;
    ballLaunched = false;
    spawn = false;
    // The time field doubles as the animation's state: -1 means no opening animation is running, 0
    // its first frame, and larger values the seconds since it began. Update compares it with -1
    // and 0 exactly, which holds because those values are assigned, not computed.
    time = -1.0f;
    SetColliderOn(false);
    HeroScript* holder =
        _heroOwner != nullptr ? _heroOwner->gameObject()->GetComponent<HeroScript>() : nullptr;
    if (rotate) {
        engine::Transform* effect = holder != nullptr ? SpellEffectOf(*holder) : nullptr;
        // The opening animation is played just when the holder's effect node is active in the
        // scene. Otherwise the ring goes straight to its place and is ready at once, without the
        // 0.2 s wait.
        if (effect != nullptr && effect->gameObject()->activeInHierarchy()) {
            time = 0.0f;
        } else {
            active = true;
            if (_heroOwner != nullptr)
                transform()->SetPosition(_heroOwner->position());
            SetColliderOn(true);
        }
    } else {
        active = true;
        // While spawn is set, CheckLaunchBall refuses to fire. InitAfter clears it after 0.2 s and
        // then tries the first launch itself.
        spawn = true;
        if (_heroOwner != nullptr)
            transform()->SetPosition(_heroOwner->position());
        SetColliderOn(true);
        StartCoroutine(InitAfter(0.2f));
    }
    // The circle's radius is the holder's vision range at this moment; a later change of that
    // range does not reach it.
    if (holder != nullptr)
        ProjectileRules::Ensure<engine::CircleCollider2D>(*gameObject())
            .SetRadius(static_cast<float>(holder->get_visionRange()));
    // The spell pointer is used without a check here, so Init needs a live spell. A spell without
    // an owner gets the second player's color.
    const HeroScript* owner = _spellOwner->Get_heroOwner();
    core::Color color = owner != nullptr && owner->owner == PLAYER_ID::PLAYER_1
                            ? GameConstants::PLAYER_1_COLOR
                            : GameConstants::PLAYER_2_COLOR;
    color.a = 140.0f / 255.0f;
    for (const auto& slot : ballList) {
        if (engine::Transform* s = slot.get()) {
            // OnLaunchBall hides the slot of each ball it fires, so a reused ring would come back
            // with gaps if its slots and their children were not shown again.
            s->gameObject()->SetActive(true);
            for (int32_t i = 0; i < s->childCount(); ++i)
                s->GetChild(i)->gameObject()->SetActive(true);
            SetPictureColor(*s->gameObject(), color);
        }
    }
}

engine::Routine SpellDispersionBalls::InitAfter(float delay) {
    co_await engine::WaitForSeconds(delay);
    CheckLaunchBallInit();
}

void SpellDispersionBalls::CheckLaunchBallInit() {
    spawn = false;
    CheckLaunchBall(false);
}

engine::Transform* SpellDispersionBalls::GetBall(int32_t _hit) const {
    if (_hit < 0 || _hit >= static_cast<int32_t>(ballList.size()))
        return nullptr;
    return ballList[static_cast<size_t>(_hit)].get();
}

// Tries to fire one ball and tells whether the spell was called for it. The ring's own attempts
// pass false and stop after the first success; later balls come from the spell's chain, which
// passes true once the ball before has landed. This keeps Update, which asks on each frame, from
// firing them all at once.
bool SpellDispersionBalls::CheckLaunchBall(bool spellCall) {
    SpellDispersion* spell = spellOwner.get();
    engine::Transform* holderT = heroOwner.get();
    if (spell == nullptr || holderT == nullptr || !LocalOwnsTurn() || (!spellCall && ballLaunched))
        return false;
    HeroScript* holder = holderT->gameObject()->GetComponent<HeroScript>();
    engine::Transform* visionT = holderT->Find("pref_VisionCollider");
    VisionCollider* vision =
        visionT != nullptr ? visionT->gameObject()->GetComponent<VisionCollider>() : nullptr;
    if (holder == nullptr || vision == nullptr || spawn)
        return false;
    // Targets come from what the holder's own vision collider sees, not from the ring's circle.
    const auto& seen = vision->heroesVisibleByThisCollider();
    if (seen.empty())
        return false;
    std::vector<Candidate> candidates;
    const core::Vector3 from = holderT->position();
    for (size_t i = 0; i < seen.size(); ++i) {
        engine::GameObject* go = seen[i].get();
        auto* visibility = go != nullptr ? go->GetComponent<HeroVisibility>() : nullptr;
        HeroScript* hero = visibility != nullptr ? visibility->heroOwner.get() : nullptr;
        // Sides are compared through GetOwner on both heroes. Allies, hidden heroes and heroes
        // that are down are left out before sorting, so Pick works on the index among valid
        // targets.
        if (hero == nullptr || hero->GetOwner() == holder->GetOwner() ||
            !hero->CheckVisibility_WithoutCheckingPlayerControlOwner() || hero->IsDown())
            continue;
        const core::Vector3 d = hero->transform()->position() - from;
        // The squared distance is enough for an ordering and ignores z: an offset of (3, 4) gives
        // 25. The index in the seen list goes along for the ties.
        candidates.push_back({hero, d.x * d.x + d.y * d.y, static_cast<int32_t>(i)});
    }
    if (candidates.empty())
        return false;
    Order(candidates);
    HeroScript* target =
        candidates[static_cast<size_t>(Pick(spell->hit, static_cast<int32_t>(candidates.size())))]
            .hero;
    spell->LaunchBall(target);
    // Set after the call, and also when LaunchBall had no ball left and only scheduled the finish.
    // The true result then keeps the spell's CheckLaunchBall from scheduling a second one.
    ballLaunched = true;
    return true;
}

void SpellDispersionBalls::Update() {
    SpellDispersion* spell = spellOwner.get();
    const Network_Synchronizator* sync = Network_Synchronizator::Instance();
    // Until the first ball is fired the ring tries again on each frame, so an enemy that comes
    // into view during the move sets it off. It needs an active sampler, so the launch falls
    // within a move being recorded.
    if (active && LocalOwnsTurn() && sync != nullptr && sync->isSamplerActive)
        CheckLaunchBall(false);
    if (!rotate)
        return;
    const float dt = engine::Time::deltaTime();
    // Idle state: the ring turns by 60 degrees a second, a full turn in 6 s, and is pinned to its
    // parent's origin so that it follows the holder.
    if (time == -1.0f) {
        transform()->Rotate({0.0f, 0.0f, 60.0f * dt});
        transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
        return;
    }
    engine::Transform* holderT = heroOwner.get();
    const HeroScript* owner = spell != nullptr ? spell->Get_heroOwner() : nullptr;
    // On the first frame the slots are gathered at the center, since a reused ring can still have
    // them spread out.
    if (time == 0.0f) {
        for (const auto& slot : ballList) {
            if (engine::Transform* s = slot.get())
                s->SetLocalPosition({0.0f, 0.0f, 0.0f});
        }
    }
    constexpr float start = SpellDispersion::TIME_START_EFFECT;
    // First phase: the ring travels from the caster to the holder. The caster's object is inactive
    // by then, but its transform still gives the starting point. At half of TIME_START_EFFECT the
    // ring is halfway, and it follows a holder that moves.
    if (time < start) {
        if (owner != nullptr && holderT != nullptr)
            transform()->SetPosition(core::Vector3::Lerp(owner->transform()->position(),
                                                         holderT->position(), time / start));
        if (engine::GameObject* attractor = particleAttractor.get(); attractor && holderT)
            attractor->transform()->SetPosition(holderT->position());
    } else if (time < start + 0.3f) {
        // Second phase, 0.3 s long: the slots move out towards their places. The fraction counts
        // from the start of the whole animation, not of this phase, and nears 1 at its end.
        const float f = time / (start + 0.3f);
        for (size_t i = 0; i < 3 && i < ballList.size(); ++i) {
            if (engine::Transform* s = ballList[i].get())
                s->SetLocalPosition(core::Vector3::Lerp({0.0f, 0.0f, 0.0f}, kSlotSpread[i], f));
        }
    } else {
        // The animation is over: back to the idle state, the circle on, and the same 0.2 s hold
        // before the first launch as for a ring that does not rotate. The return matters, as
        // adding dt below would move time off -1.
        time = -1.0f;
        active = true;
        spawn = true;
        SetColliderOn(true);
        StartCoroutine(InitAfter(0.2f));
        return;
    }
    time += dt;
}

void SpellDispersionBalls::Register() {
    engine::ComponentRegistry::Register<SpellDispersionBalls>("SpellDispersionBalls");
}

// --- a flying ball ---

void SpellDispersionBall::SetTarget(SpellDispersion* _spellOwner,
                                    engine::GameObject* _currentTarget,
                                    const core::Vector3& _currentOffset, bool _replay,
                                    int32_t _hit) {
    active = true;
    // The flight starts wherever the object is now, so callers must place the ball first. A
    // crystal already stuck to a hero can be sent off again the same way, as LaunchSpecialDamage
    // does.
    originPos = transform()->position();
    timeTargetting = 0.0f;
    currentOffset = _currentOffset;
    currentTarget = _currentTarget;
    hit = _hit;
    replay = _replay;
    spellOwner = _spellOwner;
    SetPictureColor(*gameObject(), kFlightStart);
}

void SpellDispersionBall::Update() {
    engine::GameObject* target = currentTarget.get();
    if (!active || target == nullptr)
        return;
    // The destination is read again on each frame, so the ball follows a moving target and arrives
    // at TIME_ATTACK_EFFECT whatever the distance. If the target object goes away, the ball stops
    // where it is and makes no callback.
    const core::Vector3 destination = target->transform()->position() + currentOffset;
    timeTargetting += engine::Time::deltaTime();
    const float t = timeTargetting / SpellDispersion::TIME_ATTACK_EFFECT;
    if (t < 1.0f) {
        transform()->SetPosition(core::Vector3::Lerp(originPos, destination, t));
        SetPictureColor(*gameObject(), core::Color::Lerp(kFlightStart, kFlightEnd, t));
        return;
    }
    transform()->SetPosition(destination);
    // Cleared before the callback, so the arrival is reported once per SetTarget.
    active = false;
    SetPictureColor(*gameObject(), kFlightEnd);
    // A replayed ball is only a picture in flight: its damage comes through the hit's own record,
    // and a callback here would strike a second time.
    if (!replay) {
        if (SpellDispersion* spell = spellOwner.get())
            spell->OnLaunchBallCB(gameObject(), target->GetComponent<HeroScript>(), false, hit);
    }
}

void SpellDispersionBall::Register() {
    engine::ComponentRegistry::Register<SpellDispersionBall>("SpellDispersionBall");
}

// --- the spell ---

SpellDispersion::SpellDispersion(int32_t _id, HeroScript* _heroOwner) : SpellBase(_id, _heroOwner) {
    prefImageName = P::PREFAB_SPELL_DISPERSION;
    prefQteFeedbackKey = P::PREFAB_SPELL_DISPERSION_QTE;
    // Three hits match the three slots that EnsureSlots creates and the three places that Update
    // spreads them to; change them together.
    nbHitMax = 3;
    prefabKey = P::PREFAB_SPELL_DISPERSION_BALLS;
    playerColor = _heroOwner != nullptr && _heroOwner->owner == PLAYER_ID::PLAYER_1
                      ? GameConstants::PLAYER_1_COLOR
                      : GameConstants::PLAYER_2_COLOR;
}

// The damage follows the caster's attack at the moment of the hit, not at the launch. Without a
// caster the attack counts as 0 and the base damage alone remains.
int32_t SpellDispersion::CrystalDamage() const {
    const HeroScript* owner = heroOwner.get();
    const int32_t attack = owner != nullptr ? owner->get_heroAttack(false) : 0;
    return GDDefines::GetInt("SPELL_DISPERSION_BASE_DAMAGE") +
           SpellMath::Cut(GDDefines::GetFloat("SPELL_DISPERSION_RATIO_DAMAGE") *
                          static_cast<float>(attack));
}

SpellDispersionBalls* SpellDispersion::Ring() const {
    engine::GameObject* ring = prefBalls.get();
    return ring != nullptr ? ring->GetComponent<SpellDispersionBalls>() : nullptr;
}

// The holder comes first because the caster's object is inactive while its ring is up. With
// neither active there is no host, and StartOnHost drops the routine: a finish entrusted to it
// then never comes.
engine::Behaviour* SpellDispersion::Host() const {
    HeroScript* holder = heroHolder.get();
    if (holder != nullptr && holder->gameObject()->activeInHierarchy())
        return holder;
    HeroScript* owner = heroOwner.get();
    if (owner != nullptr && owner->gameObject()->activeInHierarchy())
        return owner;
    return nullptr;
}

void SpellDispersion::StartOnHost(engine::Routine routine) {
    if (engine::Behaviour* host = Host())
        host->StartCoroutine(std::move(routine));
}

void SpellDispersion::WriteRecord(GoColliderIndexed* target, SpellArgs args) {
    // Each record means that the ball flow has taken over the spell, so a pending FinishEffect
    // must leave it alone. Whoever writes a record must therefore see to it that FinishFinal or
    // FinishSpell follows. Both flags are set even without a synchronizer.
    cancelFinish = true;
    isInProgress = true;
    Network_Synchronizator* sync = Network_Synchronizator::Instance();
    if (sync == nullptr)
        return;
    sync->Start_Sampler(SamplerLabel(id));
    sync->AddSpellInfo_Sampler(heroOwner.get(), id, target, std::move(args));
}

void SpellDispersion::OnCollide(const engine::Collision2D& _col, bool breakQTE) {
    SpellBase::OnCollide(_col, breakQTE);
    HeroScript* owner = heroOwner.get();
    HeroScript* ally = ProjectileRules::HeroOf(_col.gameObject());
    if (owner == nullptr || ally == nullptr || ally->owner != owner->owner ||
        owner->spellEffectMgr.HasSpellEffect(Effects::SPELL_EFFECT_DEADLY_GRIP))
        return;
    if (!ShowQTE(owner->gameObject()))
        return;
    // The ally is kept only once the event is really shown, so a refused one does not replace the
    // current holder. OnExecution reads it when the player succeeds.
    heroHolder = ally;
    ProjectileRules::RaiseSkill(*owner, "dispersion_qte_attempt");
}

void SpellDispersion::OnExecution(GoColliderIndexed* target, SpellArgs spellArgs) {
    // Only a strike without arguments and with no ring up goes on to build the effect; everything
    // else is written as a record and returns.
    if (spellArgs != nullptr || roundCounter != 0) {
        // A strike while the ring of an earlier one is still up (a later move of the turn) adds
        // no ring, but its record sets the spell in progress again: with no ball flow under way
        // to end it, the start effect ends it as a first strike's does (a ball the ring fires
        // meanwhile hands the end to its flow).
        const bool repeatedStrike = spellArgs == nullptr && !IsInProgress();
        WriteRecord(target, std::move(spellArgs));
        if (repeatedStrike) {
            cancelFinish = false;
            StartOnHost(FinishEffect(TIME_START_EFFECT + 0.15f));
        }
        return;
    }
    HeroScript* holder = heroHolder.get();
    HeroScript* owner = heroOwner.get();
    if (holder == nullptr || owner == nullptr)
        return;
    // A new strike's balls are to come: a flag left by an earlier one whose flow ended some
    // other way (its owner's death, its holder lost) would keep this one in progress for good,
    // and its move open until the watchdog forced it.
    cancelFinish = false;
    StartOnHost(FinishEffect(TIME_START_EFFECT + 0.15f));
    // Done before LaunchEffect switches the caster's object off.
    owner->ClearVisionLists();
    LaunchEffect();
    ProjectileRules::RaiseSkill(*owner, "dispersion_qte_success");
    // The holder is read again because LaunchEffect runs code of other objects that can clear the
    // reference. The base class gets the holder as its target, and null arguments mark the record
    // as the strike itself.
    if (HeroScript* stillHolder = heroHolder.get())
        SpellBase::OnExecution(stillHolder, nullptr);
}

bool SpellDispersion::HideQTE(bool _forceHide) {
    // With no ring up, a forced hide forgets the ally that was offered the event. With a ring up
    // the same reference names its carrier, which the ball flow still needs.
    if (_forceHide && roundCounter == 0)
        heroHolder.reset();
    return SpellBase::HideQTE(_forceHide);
}

void SpellDispersion::OnEndMove() {
    SpellBase::OnEndMove();
    HideQTE(false);
}

void SpellDispersion::OnDead() {
    SpellBase::OnDead();
    if (IsInProgress())
        FinishSpell();
    // Clearing the holder stops the chain: a CheckLaunchBall still waiting finds none and returns.
    // The zero counter lets a later strike build a new ring.
    heroHolder.reset();
    roundCounter = 0;
}

void SpellDispersion::LaunchEffect() {
    HeroScript* holder = heroHolder.get();
    HeroScript* owner = heroOwner.get();
    P* pool = P::Instance().get();
    if (holder == nullptr || holder->deadNbRound > 0 || owner == nullptr || pool == nullptr)
        return;
    // Ball indices start again at 0 here, together with the empty list below, so that a ball's
    // index is also its place in ballList.
    hit = 0;
    // From here until RemoveBalls or OnDead sets it to 0, a nonzero counter means that a ring is
    // up.
    roundCounter = BALLS_ROUND_DURATION;
    for (PooledRef& ball : ballList) {
        engine::GameObject* go = ball.get();
        if (go == nullptr)
            continue;
        // A crystal belongs to its effect, which hands it back when it ends.
        bool crystal = false;
        for (const HeroScript* e : heroregistry::HeroesInSceneOrder()) {
            for (const auto& effect :
                 e->spellEffectMgr.GetSpellEffects(Effects::SPELL_EFFECT_DISPERSION))
                crystal = crystal || effect->visualObject.get() == go;
        }
        if (!crystal)
            pool->Release(P::PREFAB_SPELL_DISPERSION_BALL, ball);
    }
    ballList.clear();
    // The scale is saved before the caster is halted and switched off, and put back at the end, so
    // that it re-forms at its former size.
    const core::Vector3 scale = owner->transform()->localScale();
    if (engine::Rigidbody2D* body = owner->RigidbodyHero())
        body->SetVelocity({0.0f, 0.0f});
    owner->set_isMoving(false);
    // The crystal bursts where the owner was, and its shards settle on the holder.
    if (engine::GameObject* burst = ProjectileRules::SpawnParticle(
            Particles_Manager::PREF_PARTICLE_CRYSTAL_DIVISION, owner->transform()->position()))
        burst->transform()->SetParent(SpellEffectOf(*holder), true);
    prefBalls =
        pool->GetPooled(prefabKey, owner->transform()->position(), core::Quaternion::identity());
    if (engine::GameObject* ring = prefBalls.get()) {
        // Init runs before the ring gets its parent, and the local scale and position are set
        // after it: the parenting keeps the world placement, which would otherwise leave an offset
        // and a scale against the holder.
        ProjectileRules::Ensure<SpellDispersionBalls>(*ring).Init(this, holder->transform(),
                                                                  nullptr);
        ring->transform()->SetParent(SpellEffectOf(*holder), true);
        ring->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
        ring->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    }
    engine::Ref<SpellDispersion> self(this);
    // The ring is an effect on the holder with a duration of -1; the spell's own roundCounter
    // decides when it ends. The callback holds a Ref, not a bare pointer, so an effect that
    // outlives the spell calls nothing.
    holder->spellEffectMgr.AddSpellEffect(this, Effects::SPELL_EFFECT_DISPERSION_2, -1, prefabKey,
                                          prefBalls.get(),
                                          [self](const Effects::SpellEffectPtr& effect) {
                                              if (SpellDispersion* spell = self.get())
                                                  spell->OnRemoveEffect(effect);
                                          });
    // The caster leaves the field here. The item and power managers are told right after, since
    // they can still hold it as a hero in contact with something.
    owner->gameObject()->SetActive(false);
    if (Player_Items* items = Player_Items::get_Instance()) {
        items->OnHeroColliderDisabled(owner);
    }
    if (GamePlayEntity_Manager* powers = GamePlayEntity_Manager::Get_Instance()) {
        powers->OnHeroGameObjectDesactivated(owner);
        powers->OnHeroColliderDisabled(owner);
    }
    owner->transform()->SetLocalScale(scale);
    ProjectileRules::PlayOneShot("AudioS Crystal");
}

void SpellDispersion::LaunchBall(HeroScript* currentTarget) {
    // With nbHitMax at 3, hits 0, 1 and 2 fire; a fourth request only schedules the end.
    if (hit >= nbHitMax) {
        StartOnHost(FinishFinal(0.5f));
        return;
    }
    // The record, the slot and the place in ballList must carry the same index, so the counter
    // moves on only after both calls.
    WriteRecord(currentTarget, Args("hit", hit));
    OnLaunchBall(currentTarget, false, hit);
    hit += 1;
}

void SpellDispersion::OnLaunchBall(HeroScript* currentTarget, bool replay, int32_t _hit) {
    SpellDispersionBalls* ring = Ring();
    HeroScript* owner = heroOwner.get();
    P* pool = P::Instance().get();
    if (ring == nullptr || owner == nullptr || pool == nullptr || currentTarget == nullptr)
        return;
    engine::Transform* slot = ring->GetBall(_hit);
    // The ball leaves from its slot, or from the ring's center when that slot does not exist.
    const core::Vector3 at = slot != nullptr ? slot->position() : ring->transform()->position();
    PooledRef ball =
        pool->GetPooled(P::PREFAB_SPELL_DISPERSION_BALL, at, core::Quaternion::identity());
    // The reference is stored even when the pool gave no object: an entry left out would shift the
    // later balls, and OnBallDamage would handle the wrong one.
    ballList.push_back(ball);
    engine::GameObject* go = ball.get();
    if (go == nullptr)
        return;
    // The ball goes beside the caster in the hierarchy and not under it, since a child of an
    // inactive object is inactive and would not fly.
    go->transform()->SetParent(owner->transform()->parent(), true);
    ProjectileRules::Ensure<SpellDispersionBall>(*go).SetTarget(
        this, currentTarget->gameObject(),
        slot != nullptr ? slot->localPosition() : core::Vector3{}, replay, _hit);
    if (slot != nullptr)
        slot->gameObject()->SetActive(false);
    ProjectileRules::PlayOneShot("AudioS Crystal");
}

// Strikes the target with ball _hit and leaves the crystal on it. Live hits come from
// OnLaunchBallCB and replayed ones from a "hitball" record, so both clients apply the same steps.
// An index outside ballList does nothing.
void SpellDispersion::OnBallDamage(HeroScript* currentTarget, int32_t _hit) {
    HeroScript* owner = heroOwner.get();
    if (currentTarget == nullptr || owner == nullptr || _hit < 0 ||
        _hit >= static_cast<int32_t>(ballList.size()))
        return;
    const int32_t damage = CrystalDamage();
    // Noted before the damage, while the target is still in place: RemoveBalls re-forms the caster
    // here when the ball it looks for no longer has an object.
    tmpRespawnPosition = currentTarget->transform()->position();
    currentTarget->LoseHP(damage, owner, "SpellDispersion", 1);
    ProjectileRules::RaiseSkill(*owner, "dispersion_damages", damage);
    PooledRef& ball = ballList[static_cast<size_t>(_hit)];
    P* pool = P::Instance().get();
    // A hero killed by the hit carries no crystal, so the ball goes back to the pool at once and
    // no effect is added.
    if (currentTarget->IsDown()) {
        if (pool != nullptr)
            pool->Release(P::PREFAB_SPELL_DISPERSION_BALL, ball);
        return;
    }
    engine::GameObject* go = ball.get();
    if (go == nullptr) {
        core::Log::Error(kLogDomain, kBallIsNull);
        return;
    }
    // From here on the ball belongs to this effect as its visual, which is why LaunchEffect looks
    // through the effects before it releases old balls.
    currentTarget->spellEffectMgr.AddSpellEffect(this, Effects::SPELL_EFFECT_DISPERSION,
                                                 BALL_ROUND_DURATION,
                                                 P::PREFAB_SPELL_DISPERSION_BALL, go);
    // The parenting keeps the world position, so the crystal stays at the point where it struck;
    // only its scale and rotation are reset.
    go->transform()->SetParent(SpellEffectOf(*currentTarget), true);
    go->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    go->transform()->SetLocalRotation(core::Quaternion::identity());
    if (go->transform()->childCount() > 0) {
        engine::Transform* first = go->transform()->GetChild(0);
        SetPictureColor(*first->gameObject(), playerColor);
        // The parts under the first child are hidden while the crystal is stuck, and
        // LaunchSpecialDamage shows them again when it flies on.
        for (int32_t i = 0; i < first->childCount(); ++i)
            first->GetChild(i)->gameObject()->SetActive(false);
    }
}

void SpellDispersion::OnLaunchBallCB(engine::GameObject* ballPrefab, HeroScript* currentTarget,
                                     bool _replay, int32_t _hit) {
    (void)ballPrefab;
    (void)_replay;
    if (currentTarget == nullptr)
        return;
    // A ball that reaches a hero killed on its way strikes nothing and writes no hit: the other
    // client plays the records later than they were made while its respawns keep the game's
    // time, so a recorded hit could reach the hero it has already brought back. The ball stays
    // where it arrived until the balls are taken back, on both clients.
    // The hit's record goes before the hit, whose death record follows it: played the other
    // way round, the record of a lethal hit would reach a hero already dead there and spend
    // nothing of its source (the seed bonus its hit takes here).
    if (!currentTarget->IsDown()) {
        WriteRecord(currentTarget, Args("hitball", _hit));
        OnBallDamage(currentTarget, _hit);
        // OnBallDamage has just put the crystal on a target that survived. After a lethal hit
        // there is none to jump, unless the hero carries one from before.
        if (id == HeroSpellsManager::SPELL_SHURIKEN &&
            currentTarget->spellEffectMgr.HasSpellEffect(Effects::SPELL_EFFECT_DISPERSION))
            CrystalJump(currentTarget);
    }
    // The next ball waits 0.15 s after this landing. The check needs a holder, since the ring and
    // its sight hang on it.
    if (heroHolder) {
        StartOnHost(CheckLaunchBall(0.15f, engine::Ref<HeroScript>(currentTarget), _hit));
    } else if (const HeroScript* owner = heroOwner.get();
               owner != nullptr && owner->gameObject()->activeSelf()) {
        // The holder died with this ball on its way and the owner has re-formed since: the chain
        // ended with the holder, and nothing else would end the spell's progress and its move.
        FinishSpell();
    }
}

engine::Routine SpellDispersion::CheckLaunchBall(float delay, engine::Ref<HeroScript> currentTarget,
                                                 int32_t _hit) {
    co_await engine::WaitForSeconds(delay);
    SpellDispersionBalls* ring = Ring();
    HeroScript* owner = heroOwner.get();
    // The holder can die during the wait. OnRemoveEffect has then started the caster's return,
    // which also ends the spell, so nothing is finished here.
    if (!heroHolder || ring == nullptr)
        co_return;
    // The last ball has index nbHitMax - 1, 2 of three. It ends the flow even if enemies are still
    // in sight, and so does a caster that is counted dead.
    if (_hit >= nbHitMax - 1 || (owner != nullptr && owner->deadNbRound > 0)) {
        // The end waits for two ball flights and 0.2 s more, which leaves a crystal that jumps to
        // a second hero the time to arrive.
        StartOnHost(FinishFinal(TIME_ATTACK_EFFECT * 2.0f + 0.2f));
        WriteRecord(currentTarget.get(), Args("hitremove", _hit));
        RemoveBalls(_hit);
        co_return;
    }
    // No target in sight: the spell's progress ends after 0.8 s, but the ring stays on its holder
    // with its remaining balls until its counter runs out.
    if (!ring->CheckLaunchBall(true))
        StartOnHost(FinishFinal(0.8f));
}

engine::Routine SpellDispersion::FinishEffect(float delay) {
    co_await engine::WaitForSeconds(delay);
    // Ends a strike that fired nothing. If a ball was recorded during the delay, cancelFinish is
    // set and the end is left to FinishFinal.
    if (!cancelFinish)
        FinishSpell();
}

engine::Routine SpellDispersion::FinishFinal(float delay) {
    co_await engine::WaitForSeconds(delay);
    // Unlike FinishEffect, this ignores cancelFinish and then clears it, so the flag does not
    // carry over to the next strike. Another path can have ended the spell during the wait, hence
    // the test.
    if (IsInProgress())
        FinishSpell();
    cancelFinish = false;
    if (SpellDispersionBalls* ring = Ring())
        ring->Reset();
}

// Takes the ring down and brings the caster back. Both clients run it: one from the ball flow or
// the round count, the other from the "hitremove" record.
void SpellDispersion::RemoveBalls(int32_t _hit) {
    HeroScript* owner = heroOwner.get();
    HeroScript* holder = heroHolder.get();
    P* pool = P::Instance().get();
    core::Vector3 position;
    // The caster re-forms where ball _hit is, or at the last struck place if that ball has no
    // object. When the count runs out the index is 0: with no ball fired the list is empty, and
    // the spot beside the holder is used.
    if (_hit >= 0 && _hit < static_cast<int32_t>(ballList.size())) {
        engine::GameObject* ball = ballList[static_cast<size_t>(_hit)].get();
        position = ball != nullptr ? ball->transform()->position() : tmpRespawnPosition;
    } else if (holder != nullptr) {
        position = holder->transform()->position() + kExpiryOffset;
    } else if (owner != nullptr) {
        position = owner->transform()->position();
    }
    // The bare pointer is kept only for the comparison below, because the reference is cleared
    // before it.
    engine::GameObject* ring = prefBalls.get();
    if (pool != nullptr)
        pool->Release(prefabKey, prefBalls);
    prefBalls.reset();
    if (owner != nullptr) {
        // The client that owns the turn places the caster; the other one just turns its physics
        // off here.
        if (LocalOwnsTurn()) {
            owner->ReinitHeroWithoutCollision(position, false);
            if (engine::Transform* image =
                    owner->transform()->Find(ProjectileRules::kHeroImagePath))
                image->SetLocalRotation(core::Quaternion::identity());
        } else {
            owner->SetPhysics(false, "SpellDispersion");
        }
    }
    if (holder != nullptr) {
        // The ring went back above: the effect must not hand it back a second time.
        for (const auto& effect :
             holder->spellEffectMgr.GetSpellEffects(Effects::SPELL_EFFECT_DISPERSION_2)) {
            if (effect->visualObject.get() == ring)
                effect->visualObject.reset();
        }
        holder->spellEffectMgr.RemoveEffectWithSpellEffectID(Effects::SPELL_EFFECT_DISPERSION_2,
                                                             true);
    }
    if (owner != nullptr) {
        // Reactivated after it has been placed, so that it does not show up at its old position
        // first.
        owner->gameObject()->SetActive(true);
        if (GamePlayEntity_Manager* powers = GamePlayEntity_Manager::Get_Instance())
            powers->OnHeroGameObjectReactivated(owner);
    }
    // Marks the ring as gone, so the next strike builds a new one.
    roundCounter = 0;
}

void SpellDispersion::OnRemoveEffect(const HeroSpellsEffectManager::SpellEffectPtr& spellEffect) {
    (void)spellEffect;
    HeroScript* holder = heroHolder.get();
    HeroScript* owner = heroOwner.get();
    // Acts only when the ring ends because its holder died. In the usual end the holder still has
    // HP, and RemoveBalls does the work.
    if (holder == nullptr || owner == nullptr || holder->HP() > 0)
        return;
    const core::Vector3 position = holder->transform()->position() + kHolderDeathOffset;
    // The place is computed before the holder is forgotten. Clearing it stops the chain, which
    // must not go on from a dead hero.
    heroHolder.reset();
    // Started on the holder directly: with heroHolder cleared and the caster inactive, Host would
    // find nobody to run it.
    holder->StartCoroutine(WaitBeforeRepopHero(engine::Ref<HeroScript>(owner), position));
}

engine::Routine SpellDispersion::WaitBeforeRepopHero(engine::Ref<HeroScript> owner,
                                                     core::Vector3 position) {
    // Two thirds of the death animation (1 s when no define gives its length, as the hero's).
    co_await engine::WaitForSeconds(MatchDefines::Float("HERO_DEAD_ANIM_DURATION", 1.0f) / 3.0f *
                                    2.0f);
    if (HeroScript* hero = owner.get())
        hero->ReinitHeroWithoutCollision(position, false);
    // The ring's chain ended with its holder: a ball on its way or a chain check to come found
    // no holder and started no finish, so the spell's progress, and its move, would never end.
    if (IsInProgress())
        FinishSpell();
}

void SpellDispersion::OnBeginTurn() {
    SpellBase::OnBeginTurn();
    // The switch that begins the turn counts the alterations and effects down first: the other
    // client plays the ring's end after its own count, so here it ends after this one's.
    const Round_Manager* rounds = Round_Manager::Instance();
    PlayerControl* control = PlayerControl::Instance();
    if (rounds != nullptr && rounds->SwitchUnderWay() && control != nullptr) {
        // Runs on the player control, which does not depend on the caster's object being active.
        // The spell goes along as a Ref and is looked up again after the wait.
        control->StartCoroutine(CountDownAfterSwitch(engine::Ref<SpellDispersion>(this)));
        return;
    }
    CountDownRounds();
}

engine::Routine SpellDispersion::CountDownAfterSwitch(engine::Ref<SpellDispersion> spell) {
    co_await Round_Manager::SwitchDone();
    if (SpellDispersion* live = spell.get())
        live->CountDownRounds();
}

void SpellDispersion::CountDownRounds() {
    HeroScript* owner = heroOwner.get();
    const Round_Manager* rounds = Round_Manager::Instance();
    // Counts once per turn of the caster's side, and only on the client that owns it. The other
    // client does not count for itself but takes the ring down on the record written below.
    if (owner == nullptr || rounds == nullptr || rounds->player_turn != owner->owner ||
        !LocalOwnsTurn() || roundCounter == 0)
        return;
    --roundCounter;
    // A counter of 1 drops to 0 here and ends the ring at once. Without a holder there is no ring
    // to take down, and only the count changes.
    if (roundCounter == 0 && heroHolder) {
        RemoveBalls(0);
        StartOnHost(FinishFinal(0.25f));
        // Writing the record sets the spell in progress again; the FinishFinal started above ends
        // it after 0.25 s.
        WriteRecord(nullptr, Args("hitremove", 0));
    }
}

// Sends the crystals stuck on the struck hero on to its nearest ally that is up. With no such ally
// they stay where they are and no record is written.
void SpellDispersion::CrystalJump(HeroScript* hitHero) {
    PlayerControl* control = PlayerControl::Instance();
    if (control == nullptr || hitHero == nullptr)
        return;
    HeroScript* ally = nullptr;
    float best = 1000000.0f;
    for (const auto& ref : control->heroesScriptList(hitHero->owner)) {
        HeroScript* hero = ref.get();
        if (hero == nullptr || hero->uniqueID == hitHero->uniqueID || hero->IsDown())
            continue;
        const float d = core::Vector3::Distance(hero->transform()->position(),
                                                hitHero->transform()->position());
        // The strict comparison keeps the earlier hero of the list when two are equally far.
        if (d < best) {
            best = d;
            ally = hero;
        }
    }
    if (ally == nullptr)
        return;
    // All the crystals on the hero fly, and each gets its own timer of one flight's length: two
    // crystals make two timed hits. The record carries the index of the hero they leave, since its
    // target field already names the one they fly to.
    LaunchSpecialDamage(ally, hitHero);
    WriteRecord(ally, Args("speciallaunch", hitHero->index));
    for (size_t i = 0;
         i < hitHero->spellEffectMgr.GetSpellEffects(Effects::SPELL_EFFECT_DISPERSION).size(); ++i)
        StartOnHost(OnSpecialDamage(TIME_ATTACK_EFFECT, engine::Ref<HeroScript>(ally),
                                    engine::Ref<HeroScript>(hitHero)));
}

void SpellDispersion::LaunchSpecialDamage(HeroScript* heroTarget, HeroScript* heroSource) {
    if (heroTarget == nullptr || heroSource == nullptr)
        return;
    for (const auto& effect :
         heroSource->spellEffectMgr.GetSpellEffects(Effects::SPELL_EFFECT_DISPERSION)) {
        engine::GameObject* go = effect->visualObject.get();
        auto* ball = go != nullptr ? go->GetComponent<SpellDispersionBall>() : nullptr;
        if (ball == nullptr)
            continue;
        // Passed as a replay on both clients: the ball must not call OnLaunchBallCB on arrival,
        // because OnSpecialDamage or its record deals this hit. The zero offset brings it to the
        // hero's center.
        ball->SetTarget(this, heroTarget->gameObject(), {0.0f, 0.0f, 0.0f}, true, 0);
        if (go->transform()->childCount() > 0) {
            engine::Transform* first = go->transform()->GetChild(0);
            for (int32_t i = 0; i < first->childCount(); ++i)
                first->GetChild(i)->gameObject()->SetActive(true);
        }
    }
}

engine::Routine SpellDispersion::OnSpecialDamage(float delay, engine::Ref<HeroScript> heroTarget,
                                                 engine::Ref<HeroScript> heroSource) {
    co_await engine::WaitForSeconds(delay);
    HeroScript* target = heroTarget.get();
    HeroScript* source = heroSource.get();
    if (target == nullptr || source == nullptr)
        co_return;
    // The star leaves its carrier either way; a target that is down (killed while the star
    // flew, and not back yet here) takes nothing, and its record names no target, so that the
    // other client, which may have brought it back sooner, does not strike it either.
    if (!target->CanLoseLife())
        target = nullptr;
    WriteRecord(target, Args("specialhit", source->index));
    OnSpecialDamageCB(target, source);
    // The owner's death ended the ball flow that ends the spell, and the spell with it: the
    // star's hit, written since, must not hold the move open until the watchdog.
    if (!heroHolder && IsInProgress())
        FinishSpell();
}

void SpellDispersion::OnSpecialDamageCB(HeroScript* heroTarget, HeroScript* heroSource) {
    HeroScript* owner = heroOwner.get();
    if (heroSource == nullptr || owner == nullptr)
        return;
    // Removed before the target is tested, so the crystal leaves its carrier even when there is
    // nobody to strike.
    heroSource->spellEffectMgr.RemoveEffectWithSpellEffectID(Effects::SPELL_EFFECT_DISPERSION,
                                                             true);
    if (heroTarget == nullptr)
        return;
    const int32_t damage = CrystalDamage();
    heroTarget->LoseHP(damage, owner, "SpellShuriken", 1);
    ProjectileRules::RaiseSkill(*owner, "shuriken_damages", damage);
    ProjectileRules::SpawnParticle(Particles_Manager::PARTICLE_SPELL_SHARDS_HIT,
                                   heroTarget->transform()->position());
}

// Plays one recorded step. No arguments means the strike itself; otherwise the key names the step.
// Nothing here writes a record or schedules a follow-up, as each later step comes with its own
// record.
void SpellDispersion::OnExecutionReplay(GoColliderIndexed* target, const RecordArgs* spellArgs) {
    HeroScript* targetHero = target != nullptr ? target->GetComponent<HeroScript>() : nullptr;
    if (spellArgs == nullptr || spellArgs->Empty()) {
        // A strike recorded while the ring was still up changes nothing here: running it would
        // build a second ring and lose the first.
        if (roundCounter != 0)
            return;
        SpellBase::OnExecutionReplay(target, spellArgs);
        // Set first because LaunchEffect takes the holder from this field and does nothing without
        // one.
        heroHolder = targetHero;
        LaunchEffect();
        return;
    }
    Network_Synchronizator* sync = Network_Synchronizator::Instance();
    // Turns a recorded collider index back into a hero. A missing value, synchronizer or collider
    // gives null, and the step is then skipped.
    const auto carrier = [&](const char* key) -> HeroScript* {
        const auto index = SpellArgsReader::ReadInt(spellArgs, key);
        GoColliderIndexed* c = index && sync != nullptr ? sync->GetCollider(*index) : nullptr;
        return c != nullptr ? c->GetComponent<HeroScript>() : nullptr;
    };
    if (spellArgs->Find("speciallaunch") != nullptr) {
        if (HeroScript* source = carrier("speciallaunch"))
            LaunchSpecialDamage(targetHero, source);
        return;
    }
    if (spellArgs->Find("specialhit") != nullptr) {
        // The target can be null here when it was down at the time of the hit; the crystal is
        // still taken off its carrier.
        if (HeroScript* source = carrier("specialhit"))
            OnSpecialDamageCB(targetHero, source);
        return;
    }
    if (spellArgs->Find("hitball") != nullptr) {
        if (const auto index = SpellArgsReader::ReadInt(spellArgs, "hitball"))
            OnBallDamage(targetHero, *index);
        return;
    }
    if (spellArgs->Find("hitremove") != nullptr) {
        if (const auto index = SpellArgsReader::ReadInt(spellArgs, "hitremove"))
            RemoveBalls(*index);
        return;
    }
    // The last case is a ball's launch. It flies with the replay flag on, and its damage waits for
    // the "hitball" record.
    if (const auto index = SpellArgsReader::ReadInt(spellArgs, "hit"))
        OnLaunchBall(targetHero, true, *index);
}
