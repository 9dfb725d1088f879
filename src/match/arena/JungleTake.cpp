// A hero's take of a standing camp: live from the camp's trigger on the client that decides
// the turn, and played back from the `HERO_JUNGLE` record everywhere else.
#include <algorithm>
#include <cmath>

#include "app/pools/Particles_Manager.h"
#include "app/pools/Prefabs_Container.h"
#include "core/Random.h"
#include "core/Statics.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/MissingPiece.h"
#include "engine/ui/Image.h"
#include "match/arena/ArenaHost.h"
#include "match/arena/ArenaPowers.h"
#include "match/arena/ArenaSession.h"
#include "match/arena/ArenaSpells.h"
#include "match/arena/Jungle.h"
#include "match/control/PlayerControl.h"
#include "match/control/SpwanScript.h"
#include "match/heroes/HeroArrow.h"
#include "match/heroes/HeroScript.h"
#include "match/session/Analytics_Manager.h"
#include "match/session/MatchDefines.h"
#include "match/session/MatchTutorialHooks.h"
#include "match/session/Resources_Manager.h"
#include "match/session/Round_Manager.h"
#include "match/sync/Network_Synchronizator.h"
#include "ui/effects/TrailParticles.h"
#include "ui/widgets/WidgetSteps.h"

namespace {

using ALT = GameConstants::ALTERATION_TYPES;

// Holds the one installed pointer. The first call registers a reset that sets it back to null.
// That reset calls this function again, so it may only run once the static is initialised, not
// from inside Register.
ArenaSpells*& InstalledSpells() {
    static ArenaSpells* installed = [] {
        core::Statics::Register("ArenaSpells::installed", [] { InstalledSpells() = nullptr; });
        return nullptr;
    }();
    return installed;
}

// Without a host the answer is false, so the hero is handled as one that does not carry the spell.
bool HasScorchedJungleSpell(const HeroScript& hero) {
    ArenaHost* host = ArenaHost::Required("Jungle");
    return host != nullptr && host->HasScorchedJungleSpell(hero);
}

// A collider may sit on a child object, so the hero is looked up on the object of the attached
// body first. The result is null when that object has no HeroScript; `other` must not be null.
HeroScript* HeroOf(engine::Collider2D* other) {
    engine::Rigidbody2D* body = other->attachedRigidbody();
    engine::GameObject* object = body != nullptr ? body->gameObject() : other->gameObject();
    return object->GetComponent<HeroScript>();
}

// Null covers two cases: no vision object is linked, or the linked one has no JungleVision
// component.
JungleVision* VisionOf(const Jungle& camp) {
    return camp.jungleVisionLinked ? camp.jungleVisionLinked->GetComponent<JungleVision>()
                                   : nullptr;
}

// Whether that side sees the camp (without a vision object: only with the fog off).
bool SideSees(const Jungle& camp, GameConstants::PLAYER_ID side) {
    if (const JungleVision* vision = VisionOf(camp)) {
        return vision->CheckVisibility(side);
    }
    (void)side;
    // Without a Round_Manager the fog counts as off, so the camp counts as seen.
    const Round_Manager* rounds = Round_Manager::instance.get();
    return rounds == nullptr || !rounds->isFogActive;
}

// Writes two entries for the taker's side: the camp's field with 1, and the same field plus
// "_slot" with the hero's uniqueID. A camp named "x" fills "x" and "x_slot".
void Telemetry(const Jungle& camp, const HeroScript& hero) {
    if (Analytics_Manager* analytics = Analytics_Manager::instance.get()) {
        analytics->SetAnalyticsGameRound(hero.owner, camp.analytics_field, 1);
        analytics->SetAnalyticsGameRound(hero.owner, camp.analytics_field + "_slot", hero.uniqueID);
    }
}

}  // namespace

void NoArenaSpells::OnJungleCollide(HeroScript&, Jungle&) {}

ArenaSpells& ArenaSpells::Current() {
    static NoArenaSpells none;
    ArenaSpells* installed = InstalledSpells();
    return installed != nullptr ? *installed : none;
}

// Only the pointer is kept and ownership stays with the caller, so the object must live until
// another one, or null, is installed. Null brings back the do-nothing spells.
void ArenaSpells::Install(ArenaSpells* spells) {
    InstalledSpells() = spells;
}

// False on an untrapped camp and for the side that set the trap; only the other side's heroes are
// caught.
bool Jungle::IsTrappedAgainst(const HeroScript& hero) const {
    return isAffectedBySpell_ScorchedJungle && scorchedJungleOwner != hero.GetOwner();
}

// A side cannot take a camp it trapped itself: the early return leaves buff, gold and respawn
// count untouched. OnHeroCollide_RemotePlayer opens with the same test, so live play and playback
// agree.
void Jungle::OnHeroCollide(HeroScript& hero) {
    const PLAYER_ID side = hero.GetOwner();
    if (isAffectedBySpell_ScorchedJungle && scorchedJungleOwner == side) {
        return;
    }
    // The spells are told before ManageCollision, while the camp still stands and its take is not
    // yet counted.
    if (ArenaSession::IsLocalTurn()) {
        ArenaSpells::Current().OnJungleCollide(hero, *this);
    }
    ManageCollision(hero);
    // For a hero with the scorched-jungle spell the camp stays standing, so the effect, the hiding
    // and the telemetry below are skipped.
    if (HasScorchedJungleSpell(hero)) {
        return;
    }
    const bool trappedAgainst = isAffectedBySpell_ScorchedJungle && scorchedJungleOwner != side;
    ArenaSession::SpawnEffect(trappedAgainst
                                  ? Particles_Manager::PARTICLE_SPELL_SCORCHED_JUNGLE_ON_ENEMY
                                  : Particles_Manager::PARTICLE_BOMB,
                              transform()->position());
    // A replay only clears the flag of the taker's side and redraws from the flags; outside a
    // replay the camp is switched off at once, collider first.
    if (InReplay()) {
        SetVisible(hero.owner, false);
        ReplayCheckVisibility();
    } else {
        if (engine::CircleCollider2D* c = circle()) {
            c->SetEnabled(false);
        }
        ShowCamp(false);
    }
    Telemetry(*this, hero);
}

// Shares ManageCollision with the live take but neither calls the spell hook nor spawns the hit
// effect itself. It also has to respect what each side can see, which the live path does not
// check.
void Jungle::OnHeroCollide_RemotePlayer(HeroScript& hero) {
    if (isAffectedBySpell_ScorchedJungle && scorchedJungleOwner == hero.GetOwner()) {
        return;
    }
    ManageCollision(hero);
    if (HasScorchedJungleSpell(hero)) {
        return;
    }
    if (InReplay()) {
        // Each side loses the camp only if it sees it now. If side 1 sees it and side 2 does not,
        // only side 1's flag is cleared and side 2 goes on seeing a standing camp.
        for (PLAYER_ID side : {PLAYER_ID::PLAYER_1, PLAYER_ID::PLAYER_2}) {
            if (SideSees(*this, side)) {
                SetVisible(side, false);
            }
        }
        ReplayCheckVisibility();
    } else if (SideSees(*this, ArenaSession::LocalSide())) {
        // Out of the local side's sight the camp keeps its look until its vision reveals it.
        if (engine::Image* picture = image()) {
            picture->SetEnabled(false);
        }
        ui::SetShown(particleJungle, false);
    }
    // The collider goes off whether or not the local side saw the take, so a camp that still looks
    // standing can no longer be touched.
    if (engine::CircleCollider2D* c = circle()) {
        c->SetEnabled(false);
    }
    Telemetry(*this, hero);
}

// The order matters: the delay is read before the take is counted, and the trap and spell answers
// are fixed before any effect on the hero can change them.
void Jungle::ManageCollision(HeroScript& hero) {
    const PLAYER_ID side = hero.GetOwner();
    // Read before currentState grows. With R = 5 successive takes wait 5, 4, 3 and then 3 turns
    // again, because the count stops at 2.
    const int32_t nbRound = RespawnDelay();
    const bool trappedAgainst = IsTrappedAgainst(hero);
    const bool scorchedSpell = HasScorchedJungleSpell(hero);
    if (trappedAgainst) {
        hero.GetSpellEffectMgr().AddSpellEffect(
            nullptr, HeroSpellsEffectManager::SPELL_EFFECT_SCORCHED_JUNGLE, -1);
    }
    // A hero with the scorched-jungle spell gets no buff and no recall trails, but can still earn
    // the gold below.
    if (!scorchedSpell) {
        TakeBuff(hero);
    }
    // A camp trapped by the other side pays no gold.
    if (!isAffectedBySpell_ScorchedJungle || scorchedJungleOwner == side) {
        Resources_Manager* resources = Resources_Manager::instance.get();
        const core::Vector3 at = transform()->position();
        const bool local = side == ArenaSession::LocalSide();
        const bool computer = GameConstants::GAME_MODE_CURRENT == GameConstants::GAME_MODE::AI;
        const bool known = MatchDefines::Has(("GOLD_POP_" + GoldSource()).c_str());
        // Gold is popped on the taker's own client; in the AI mode it is popped for the computer's
        // side as well, with `!local` telling the two apart. A camp whose gold define is missing
        // pays nothing.
        if (resources != nullptr && known && (local || computer)) {
            resources->PopRewards(analytics_field, GoldSource(), core::Vector2(at), {0.0f, 1.0f},
                                  false, true, !local, 0);
        }
    }
    if (!scorchedSpell) {
        ParticleBuffRecall_Play(hero);
    }
    // Placed before the early return below, so the tutorial hears of both kinds of take.
    if (MatchTutorialHooks* tutorial = MatchTutorialHooks::InTutorial()) {
        tutorial->OnHeroTakeJungle(&hero, this);
    }
    if (scorchedSpell) {
        // The camp stays standing and is not counted: the hero gains a move.
        hero.specialAltMoveSup = true;
        return;
    }
    BounceOff(hero);
    if (currentState < kMaxCountedTakes) {
        ++currentState;
    }
    // A trapped camp withdraws the extra-move flag, and a camp of kind A also hands the hero its
    // burn.
    if (trappedAgainst) {
        hero.specialAltMoveSup = false;
        if (kind() == Kind::A) {
            hero.JungleBurnHandOver(&hero);
        }
    }
    // With isReactivable off no return is scheduled, and the camp stays down until something else
    // activates it.
    if (isReactivable) {
        AddActionRoundBased(nbRound, kReactivate, false);
    }
    // OnTriggerEnter2D tests this flag, so a second hero touching the camp cannot take it again.
    isActivated = false;
    ui::SetShown(particleJungle, false);
    ReleaseScorchedLoops();
}

// Each kind sets its own alteration and a value that depends on the current round, so a record
// must be played back in the round it was made to give the same buff. The side's power adds to the
// value for kind A and multiplies it for B and C.
void Jungle::TakeBuff(HeroScript& hero) {
    const std::optional<ArenaPowers::BuffEfficiency> power =
        ArenaPowers::Current().BuffEfficiencyOf(hero.owner);
    const bool infected = isAffectedBySpell_ScorchedJungle;
    if (power) {
        if (ArenaHost* host = ArenaHost::Required("Jungle")) {
            host->ShowBuffEfficiency("hero " + std::to_string(hero.uniqueID) +
                                     " takes the buff of " + name() + ", strengthened");
        }
    }
    switch (kind()) {
        case Kind::A: {
            hero.AddNonCumulableAlteration(ALT::ALT_JUNGLE_DOT_BUFF, kBuffTurns, infected);
            float value = CalculateBuffValue(Jungle::DefineFloat("JUNGLE_BUFF_DOT_DAMAGE_MIN"),
                                             Jungle::DefineFloat("JUNGLE_BUFF_DOT_DAMAGE_MAX"));
            if (power) {
                value += power->jungle_DotExtraDamageValue;
            }
            // The damage is a whole number, rounded down after the power is added: 10.5 plus 4
            // gives 14.5, stored as 14.
            hero.jungleDot_DamageDone = static_cast<int32_t>(std::floor(value));
            break;
        }
        case Kind::B: {
            hero.AddNonCumulableAlteration(ALT::ALT_JUNGLE_RANGE, kBuffTurns, infected);
            float value = CalculateBuffValue(Jungle::DefineFloat("JUNGLE_RANGE_ATTACK_VALUES_MIN"),
                                             Jungle::DefineFloat("JUNGLE_RANGE_ATTACK_VALUES_MAX"));
            if (power) {
                // The power is a ratio on top of the base: a value of 100 with a ratio of 0.2
                // becomes 120.
                value *= 1.0f + power->jungle_RangeExtraRatio;
            }
            hero.get_heroAlterationMgr().AddAlterationCaract("attack_range", value, kBuffTurns);
            break;
        }
        case Kind::C: {
            float value = CalculateBuffValue(Jungle::DefineFloat("BUFF_REFLECTION_PORTAL_MIN"),
                                             Jungle::DefineFloat("BUFF_REFLECTION_PORTAL_MAX"));
            if (power) {
                value *= 1.0f + power->jungle_RetaliationExtraRatio;
            }
            // Stays a fraction, unlike the damage of kind A.
            hero.jungleReflection_DamageRatio = value;
            hero.AddNonCumulableAlteration(ALT::ALT_JUNGLE_REFLECTION, kBuffTurns, infected);
            break;
        }
    }
}

// Find returns one loop at a time, so the search repeats until none is left. Each pass must take
// its loop off the camp, or the same one would be found forever.
void Jungle::ReleaseScorchedLoops() {
    while (engine::Transform* loop = transform()->Find("ScorchedJungleLoop")) {
        engine::GameObject* object = loop->gameObject();
        if (auto particles = Particles_Manager::Instance()) {
            particles->ReleaseParticle(Particles_Manager::PARTICLE_SPELL_SCORCHED_JUNGLE_LOOP,
                                       object);
        }
        if (loop->parent() == transform()) {
            // A pool that did not take it back: it must still leave the camp.
            loop->SetParent(nullptr);
            engine::Destroy(object);
        }
    }
}

void Jungle::ParticleBuffRecall_Play(const HeroScript& hero) {
    const PLAYER_ID side = hero.GetOwner();
    if (side != ArenaSession::LocalSide()) {
        return;
    }
    Prefabs_Container* pool = Prefabs_Container::Instance().get();
    if (pool == nullptr) {
        engine::WarnMissingPiece(gameObject(), "Prefabs_Container (the buff's recall trails)");
        return;
    }
    const core::Vector3 from = transform()->position();
    for (const SpwanScript* point : engine::FindObjectsOfType<SpwanScript>()) {
        // Base spawn points get a trail even when not activated; other points need isActivated.
        if (point->owner != side || !(point->isBaseSpawner || point->isActivated)) {
            continue;
        }
        engine::GameObject* trail = pool->GetGO(Prefabs_Container::PREFAB_PARTICLE_BUFF_RECALL,
                                                from, core::Quaternion::identity());
        TrailParticles* travel = trail != nullptr ? trail->GetComponent<TrailParticles>() : nullptr;
        // One unusable trail ends the whole call, so the remaining points get none. An object
        // without the component goes back to the pool first.
        if (travel == nullptr) {
            engine::WarnMissingPiece(trail, "TrailParticles (the buff's recall trail)");
            if (trail != nullptr) {
                pool->ReleaseGO(Prefabs_Container::PREFAB_PARTICLE_BUFF_RECALL, trail);
            }
            return;
        }
        // A parked object waits under the pool's inactive parking object: the trail travels
        // over the map, beside the camps.
        trail->transform()->SetParent(transform()->parent(), true);
        const core::Vector3 to = point->transform()->position();
        travel->InitTrailParticle(core::Vector2(from), core::Vector2(to),
                                  Prefabs_Container::PREFAB_PARTICLE_BUFF_RECALL, 1.0f);
    }
}

// Only for show: without a pool, a template or a picture it returns quietly and the take goes on.
void Jungle::BounceOff(const HeroScript& hero) {
    Prefabs_Container* pool = Prefabs_Container::Instance().get();
    if (pool == nullptr ||
        pool->GetPrefab(Prefabs_Container::PREFAB_JUNGLE_BOUNCE_ON_HIT).empty()) {
        return;
    }
    engine::GameObject* picture =
        pool->GetGO(Prefabs_Container::PREFAB_JUNGLE_BOUNCE_ON_HIT, transform()->position(),
                    core::Quaternion::identity());
    if (picture == nullptr) {
        return;
    }
    if (engine::GameObject* container = engine::GameObject::Find(
            "GameCanvas/GameCanvasContent/Elements/Projectiles_Container")) {
        picture->transform()->SetParent(container->transform());
    }
    if (auto* body = picture->GetComponent<engine::Rigidbody2D>()) {
        core::Random& random = core::Random::Visual();
        // On the local turn the picture flies the way the hero was moving, at 600 to 900, or
        // straight up if the hero has no body. Otherwise its direction is random.
        if (ArenaSession::IsLocalTurn()) {
            const engine::Rigidbody2D* heroBody = hero.RigidbodyHero();
            const core::Vector2 direction =
                heroBody != nullptr ? heroBody->velocity().normalized() : core::Vector2{0.0f, 1.0f};
            body->SetVelocity(direction * random.Range(600.0f, 900.0f));
        } else {
            // Each axis gets 450 to 750 with a random sign, so the picture never flies purely
            // sideways or upright; its speed lies between about 636 and 1061.
            const auto axis = [&random] {
                const float magnitude = random.Range(450.0f, 750.0f);
                return random.Range(0, 2) == 0 ? magnitude : -magnitude;
            };
            const float x = axis();
            body->SetVelocity({x, axis()});
        }
    }
    // A pooled picture may still carry the component from an earlier flight, so it is added only
    // when missing.
    auto* bounce = picture->GetComponent<JungleBounceOnHit>();
    if (bounce == nullptr) {
        bounce = picture->AddComponent<JungleBounceOnHit>();
    }
    const engine::Image* own = image();
    bounce->InitJungleBounce(own != nullptr ? own->sprite : nullptr);
}

// Must reset everything a reused picture keeps: its last flight left it fully transparent and its
// timer past the end. Update does nothing until isInit is set here.
void JungleBounceOnHit::InitJungleBounce(std::shared_ptr<engine::Sprite> sprite) {
    if (auto* picture = gameObject()->GetComponent<engine::Image>()) {
        picture->sprite = std::move(sprite);
        picture->color = core::Color::white();
    }
    lifeTimer = 0.0f;
    isInit = true;
}

float JungleBounceOnHit::AlphaAt(float age) {
    if (age < kFadeStart) {
        return 1.0f;
    }
    // The factor 2 makes the fade last half a second: at 0.55 s the alpha is 1 - 0.25 * 2 = 0.5.
    // From 0.8 s on the clamp holds it at 0.
    return std::max(0.0f, 1.0f - (age - kFadeStart) * 2.0f);
}

void JungleBounceOnHit::Update() {
    if (!isInit) {
        return;
    }
    lifeTimer += engine::Time::deltaTime();
    if (auto* picture = gameObject()->GetComponent<engine::Image>()) {
        core::Color c = core::Color::white();
        c.a = AlphaAt(lifeTimer);
        picture->color = c;
    }
    if (lifeTimer >= kLifeTime) {
        // Cleared before the release, so a parked picture that is still updated does not return
        // itself a second time.
        isInit = false;
        if (Prefabs_Container* pool = Prefabs_Container::Instance().get()) {
            pool->ReleaseGO(Prefabs_Container::PREFAB_JUNGLE_BOUNCE_ON_HIT, gameObject());
        } else {
            engine::Destroy(gameObject());
        }
    }
}

void JungleBounceOnHit::Register() {
    engine::ComponentRegistry::Register<JungleBounceOnHit>("JungleBounceOnHit");
}

void Jungle::OnTriggerEnter2D(engine::Collider2D* other) {
    if (other == nullptr) {
        return;
    }
    const bool heroTag = other->CompareTag("HERO");
    HeroScript* hero = heroTag ? HeroOf(other) : nullptr;
    // While the beasts are previewed, a living hero's touch goes only to the spells: no take, no
    // record, and no test of whose turn it is.
    if (heroTag && isShowJungleBeast) {
        if (hero != nullptr && hero->deadNbRound <= 0) {
            ArenaSpells::Current().OnJungleCollide(*hero, *this);
        }
        return;
    }
    // Anything that is not a hero goes to the arrow handling, and so does a hero while the camp is
    // respawning.
    if (hero == nullptr || isRespawning) {
        HeroArrow::TriggerEnteredByArrow(*other, gameObject());
        return;
    }
    // The client that decides the turn takes the camp, in a turn under way; the others take it
    // from the record.
    if (hero->deadNbRound > 0 || !isActivated || !ArenaSession::DecidesContact()) {
        return;
    }
    OnHeroCollide(*hero);
    // Recorded after the take, and also when OnHeroCollide turned the hero away at its own side's
    // trap; playback then returns at the same test.
    if (Network_Synchronizator* sync = Network_Synchronizator::Instance()) {
        const core::Vector3 at = transform()->position();
        sync->AddCollisionInfo_Sampler(hero, this, core::Vector2(at),
                                       MoveRecordFormat::CollisionType::HERO_JUNGLE);
    }
}

// Exits are passed on unfiltered, whatever left and whatever state the camp is in.
void Jungle::OnTriggerExit2D(engine::Collider2D* other) {
    HeroArrow::TriggerLeftByArrow(other, gameObject());
}
