/*
 * Entering a camp launches a ghoul at an opposing structure, and the ghoul's own trigger contact
 * later becomes the hit. OnJungleCollide picks the target, records the outcome through OnExecution
 * and builds the entity; the entity reports back through OnGouleHit when it strikes and through
 * RemoveGoule when it goes, and gouleCounter decides when the spell finishes. OnExecutionReplay
 * tells two kinds of record apart: one with arguments rebuilds a ghoul, one without is a hit on
 * the target. Ghoul objects come from a pool and are reused, so SetTarget must run on each before
 * it flies.
 */
#include "match/spells/map_objects/SpellGoule.h"

#include <algorithm>
#include <memory>

#include "app/pools/Prefabs_Container.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "match/arena/ArenaSession.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/session/Analytics_Manager.h"
#include "match/session/MatchDefines.h"
#include "match/spells/framework/SpellArgsReader.h"
#include "match/spells/map_objects/MapObjectSpellRules.h"

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;
using CAMP = Jungle::JUNGLE_MAP_POSTION;
using TOWER = TowerScript::TOWER_MAP_POSTION;

// Built-in values for a define the server did not send.
constexpr float kDefaultDamagePercent = 0.5f;
constexpr float kDefaultEbeneDamagePercent = 0.75f;
constexpr float kDefaultVelocityRate = 0.5f;

constexpr const char* kFailKey = "fail";

// The structures a camp sends a ghoul to, first choice first; TOWER_TOP alone means "that
// tower or nothing".
std::vector<TOWER> Choices(CAMP camp, PLAYER_ID side) {
    // The two switches mirror each other, so the same camp means different things to each side:
    // JUNGLE_B_B gives player 2 TOWER_TOP alone, but gives the other side TOWER_BOTTOM and then
    // PORTAL_BOTTOM. A camp without a case yields an empty list, which makes TargetFor return null
    // and no ghoul is launched.
    if (side == PLAYER_ID::PLAYER_2) {
        switch (camp) {
            case CAMP::JUNGLE_R_A:
            case CAMP::JUNGLE_R_B:
                return {TOWER::TOWER_BOTTOM, TOWER::PORTAL_BOTTOM};
            case CAMP::JUNGLE_R_C:
                return {TOWER::TOWER_TOP, TOWER::PORTAL_TOP};
            case CAMP::JUNGLE_B_B:
                return {TOWER::TOWER_TOP};
            default:
                return {};
        }
    }
    switch (camp) {
        case CAMP::JUNGLE_B_A:
        case CAMP::JUNGLE_B_B:
            return {TOWER::TOWER_BOTTOM, TOWER::PORTAL_BOTTOM};
        case CAMP::JUNGLE_B_C:
            return {TOWER::TOWER_TOP, TOWER::PORTAL_TOP};
        case CAMP::JUNGLE_R_B:
            return {TOWER::TOWER_TOP};
        default:
            return {};
    }
}

// Two levels above the caster, or null when either level is missing; MakeGoule passes the result
// straight to SetParent.
engine::Transform* PlaceOfGhouls(const HeroScript& caster) {
    engine::Transform* parent = caster.transform()->parent();
    return parent != nullptr ? parent->parent() : nullptr;
}

void Telemetry(const HeroScript& caster, const char* key) {
    if (Analytics_Manager* analytics = Analytics_Manager::instance.get()) {
        analytics->SetAnalyticsGameSkills(caster.owner, key, 0);
    }
}

}  // namespace

SpellGoule::SpellGoule(int32_t _id, HeroScript* _heroOwner) : SpellBase(_id, _heroOwner) {
    prefImageName = Prefabs_Container::PREFAB_SPELL_GOULE;
    damagePercent = MatchDefines::Float("SPELL_GOULE_DAMAGE_PERCENT", kDefaultDamagePercent);
    const PlayerControl* control = PlayerControl::Instance();
    // Leaving here keeps both collections empty, so TargetFor finds nothing and this spell never
    // launches a ghoul.
    if (control == nullptr || _heroOwner == nullptr) {
        return;
    }
    for (engine::GameObject* structure : control->GetOpponentTowers(_heroOwner->owner)) {
        towerList.emplace_back(structure);
        if (const auto* tower = structure->GetComponent<TowerScript>()) {
            // try_emplace keeps the first structure found for a map position; a later one with the
            // same position is only in towerList. A structure without a TowerScript is never a
            // target either.
            towerTarget.try_emplace(tower->mapPosition, structure);
        }
    }
}

SpellSpectralMinionsEbene::SpellSpectralMinionsEbene(int32_t _id, HeroScript* _heroOwner)
    : SpellGoule(_id, _heroOwner) {
    forcedSuccess = true;
    // Must come after the base constructor, which has already filled damagePercent from the
    // ordinary ghoul's define.
    damagePercent =
        MatchDefines::Float("SPELL_GOULE_EBENE_DAMAGE_PERCENT", kDefaultEbeneDamagePercent);
}

bool SpellGoule::CanSpellBeTriggered(HeroScript* heroHit, GoColliderIndexed* obstacleHit,
                                     GoColliderIndexed* jungleHit, GoColliderIndexed* bushHit) {
    const bool base = SpellBase::CanSpellBeTriggered(heroHit, obstacleHit, jungleHit, bushHit);
    const HeroScript* caster = heroOwner.get();
    return caster != nullptr && MapObjectSpellRules::CampPreview(base, *caster, jungleHit);
}

TowerScript* SpellGoule::TargetFor(CAMP camp, PLAYER_ID side) const {
    for (TOWER place : Choices(camp, side)) {
        const auto found = towerTarget.find(place);
        engine::GameObject* structure = found != towerTarget.end() ? found->second.get() : nullptr;
        // An inactive structure is passed over for the next choice: with TOWER_TOP inactive,
        // player 2's ghoul from JUNGLE_R_C goes to PORTAL_TOP. From JUNGLE_B_B there is no second
        // choice, so the result is null.
        if (structure != nullptr && structure->activeInHierarchy()) {
            return structure->GetComponent<TowerScript>();
        }
    }
    return nullptr;
}

// The define is a rate in thousands of speed units: the default 0.5 gives a limit of 500, so 499
// fails and 500 succeeds. forcedSuccess is tested first and makes the speed irrelevant.
bool SpellGoule::Fails(float speed) const {
    // Strictly below: a caster at exactly the failure speed makes a ghoul that hits.
    return !forcedSuccess &&
           speed < MatchDefines::Float("SPELL_GOULE_VELOCITY_RATE", kDefaultVelocityRate) * 1000.0f;
}

void SpellGoule::OnJungleCollide(Jungle* jungle) {
    SpellBase::OnJungleCollide(jungle);
    HeroScript* caster = heroOwner.get();
    if (jungle == nullptr || caster == nullptr || !ArenaSession::DecidesTurn() ||
        !MapObjectSpellRules::IsOnOwnSide(*caster) || MapObjectSpellRules::IsOctopus(*caster) ||
        jungle->isAffectedBySpell_ScorchedJungle) {
        return;
    }
    const PLAYER_ID side = caster->owner;
    TowerScript* target = TargetFor(jungle->mapPosition, side);
    if (target == nullptr || target->owner == side) {
        return;
    }
    const engine::Rigidbody2D* body = caster->RigidbodyHero();
    // A caster without a body counts as standing still, which is a failing speed for any positive
    // rate unless success is forced.
    const float speed = body != nullptr ? body->velocity().magnitude() : 0.0f;
    const bool failing = Fails(speed);
    OnPassiveSpellActivation();
    auto args = std::make_shared<RecordArgs>();
    // Written for success as well, because OnExecutionReplay takes a record without arguments for
    // a hit, not for a launch.
    args->Set(kFailKey, failing ? "1" : "0");
    OnExecution(target, args);
    SpellGouleEntity* ghoul = MakeGoule(jungle->transform()->position());
    // Failing ghouls are counted too, since Remove reports every non-replay ghoul to RemoveGoule.
    // Counting only the successful ones would bring the counter to zero too early.
    ++gouleCounter;
    ghoul->SetTarget(target->transform(), failing, this);
    Telemetry(*caster, "goule_passive");
    if (!failing) {
        Telemetry(*caster, "goule_success");
    }
}

void SpellGoule::OnExecutionReplay(GoColliderIndexed* goTarget, const RecordArgs* spellArgs) {
    SpellBase::OnExecutionReplay(goTarget, spellArgs);
    HeroScript* caster = heroOwner.get();
    if (goTarget == nullptr || caster == nullptr) {
        return;
    }
    if (spellArgs != nullptr && !spellArgs->Empty()) {
        const std::string* failText = spellArgs->Find(kFailKey);
        // The spectral minions never fail, whatever the record says.
        const bool failing = !forcedSuccess && failText != nullptr && *failText == "1";
        SpellGouleEntity* ghoul = MakeGoule(caster->transform()->position());
        // The null spell is what marks the ghoul as playback: it then strikes nothing and does not
        // touch gouleCounter.
        ghoul->SetTarget(goTarget->transform(), failing, nullptr);
        // Only successful ghouls are listed, because a hit record removes the front one. A failing
        // ghoul has no hit to wait for and vanishes by itself. listedBy has to be set after
        // SetTarget, which clears it.
        if (!failing) {
            prefabList.emplace_back(ghoul);
            ghoul->listedBy = this;
        }
        return;
    }
    if (auto* defence = goTarget->GetComponent<Tower_DefenseCollider>()) {
        const core::Vector3 at = goTarget->transform()->position();
        defence->OnHit(core::Vector2(at), caster->gameObject(), 1.0f);
    }
    // Dead references go first, so that front() below is a live ghoul. With A and then B in
    // flight, the first hit record removes A and the second removes B.
    std::erase_if(prefabList, [](const engine::Ref<SpellGouleEntity>& g) { return !g; });
    if (!prefabList.empty()) {
        // Remove takes it off the list.
        prefabList.front()->Remove();
    }
}

// Counts down on the client whose turn it is. With two ghouls out, the first removal leaves 1 and
// does nothing more; the second reaches 0 and starts the delayed finish. The coroutine runs on the
// caster, so without a caster nothing is started.
void SpellGoule::RemoveGoule() {
    if (!ArenaSession::IsLocalTurn()) {
        return;
    }
    --gouleCounter;
    if (gouleCounter <= 0) {
        if (HeroScript* caster = heroOwner.get()) {
            caster->StartCoroutine(FinishSpellAfterDelay(0.5f));
        }
    }
}

void SpellGoule::OnGouleHit(Tower_DefenseCollider& defence, core::Vector2 point) {
    HeroScript* caster = heroOwner.get();
    if (caster == nullptr) {
        return;
    }
    defence.OnHit(point, caster->gameObject(), damagePercent);
    // Sent without arguments, which is how playback recognises a hit.
    DispatchSpell(&defence, nullptr);
}

SpellGouleEntity* SpellGoule::MakeGoule(const core::Vector3& position) {
    engine::GameObject* object = nullptr;
    if (Prefabs_Container* pool = Prefabs_Container::Instance().get()) {
        object = pool->GetGO(Prefabs_Container::PREFAB_SPELL_GOULE_ENTITY, position,
                             core::Quaternion::identity());
    }
    // Covers both a missing pool and a pool that hands out nothing: a bare object is created at
    // the same position.
    if (object == nullptr) {
        object = engine::GameObject::Create("GouleEntity");
        object->transform()->SetPosition(position);
    }
    object->SetName("GouleEntity");
    // The ghoul is a moving trigger circle; the pool's template is only its picture, so the
    // body and the circle are added at its first use.
    if (object->GetComponent<engine::Rigidbody2D>() == nullptr) {
        auto* body = object->AddComponent<engine::Rigidbody2D>();
        // Kinematic, because the flight sets the position itself and forces or gravity must not
        // disturb it.
        body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    }
    // Each component is looked up before it is added, as a reused object still carries those from
    // its earlier flight; a second circle could report contacts twice.
    if (object->GetComponent<engine::CircleCollider2D>() == nullptr) {
        auto* circle = object->AddComponent<engine::CircleCollider2D>();
        circle->SetRadius(SpellGouleEntity::kDefaultRadius);
        circle->SetIsTrigger(true);
    }
    HeroScript* caster = heroOwner.get();
    // Never left under the pool's parking object, where it would stay out of play.
    object->transform()->SetParent(caster != nullptr ? PlaceOfGhouls(*caster) : nullptr, true);
    auto* ghoul = object->GetComponent<SpellGouleEntity>();
    if (ghoul == nullptr) {
        ghoul = object->AddComponent<SpellGouleEntity>();
    }
    return ghoul;
}

// --- the ghoul ---

void SpellGouleEntity::SetTarget(engine::Transform* _currentTarget, bool _fail,
                                 SpellGoule* _spellGoule) {
    // Everything the last flight left behind is reset here. A removed_ still true from that flight
    // would make Update and OnTriggerEnter2D ignore the ghoul. The object must already stand at
    // its starting point, since vFrom and the glide are taken from its current position.
    fail = _fail;
    timeTargetting = 0.0f;
    replay = _spellGoule == nullptr;
    spellGoule = engine::Ref<SpellGoule>(_spellGoule);
    vFrom = transform()->position();
    currentTarget = engine::Ref<engine::Transform>(_currentTarget);
    listedBy = {};
    removed_ = false;
    flight_.Begin(vFrom, _currentTarget, SpellGoule::TIME_ATTACK_EFFECT);
    ArenaSession::PlaySound("AudioS Skull");
    SetSize(fail ? kFailSize : kSize);
}

void SpellGouleEntity::SetSize(float value) {
    size = value;
    if (auto* rect = dynamic_cast<engine::RectTransform*>(transform())) {
        rect->SetSizeDelta({value, value});
    }
}

void SpellGouleEntity::Update() {
    // timeTargetting is negative before the first SetTarget and after Remove, so an idle ghoul
    // does not move.
    if (removed_ || timeTargetting < 0.0f) {
        return;
    }
    // The glide lands on the target at the end of the flight, or ends when the target is gone.
    if (!flight_.Step(*transform())) {
        Remove();
        return;
    }
    timeTargetting = flight_.elapsed();
    const float t = timeTargetting / SpellGoule::TIME_ATTACK_EFFECT;
    if (fail) {
        if (t >= SpellGoule::kFailEnd) {
            Remove();
            return;
        }
        // Linear from 200 down to 50 over the first 0.65 of the flight, which is 0.975 s of 1.5 s.
        // Halfway there, at t = 0.325, the size is 200 - 150 x 0.5 = 125.
        SetSize(kFailSize + (kFailEndSize - kFailSize) * (t / SpellGoule::kFailEnd));
    }
}

void SpellGouleEntity::OnTriggerEnter2D(engine::Collider2D* other) {
    if (removed_ || fail || replay || other == nullptr || !other->CompareTag("TOWER_DEFENSE")) {
        return;
    }
    auto* defence = other->GetComponent<Tower_DefenseCollider>();
    SpellGoule* spell = spellGoule.get();
    const HeroScript* caster = spell != nullptr ? spell->Get_heroOwner() : nullptr;
    if (defence == nullptr || caster == nullptr) {
        return;
    }
    // A ghoul flies over its own side's structures: the strike itself checks no side.
    const TowerScript* structure = defence->Structure();
    if (structure == nullptr || structure->owner == caster->owner) {
        return;
    }
    const core::Vector3 at = transform()->position();
    // The strike comes before Remove, which lets go of the spell and may start its finish once the
    // last ghoul is gone.
    spell->OnGouleHit(*defence, core::Vector2(at));
    Remove();
}

void SpellGouleEntity::Remove() {
    if (removed_) {
        return;
    }
    // Set before anything else, so that a second call during or after the removal returns at once
    // and the ghoul is counted down only once.
    removed_ = true;
    timeTargetting = -1.0f;
    currentTarget = {};
    flight_.Stop();
    // A local reference outlives the cleared field: the pooled object drops its link to the spell
    // before release, yet the spell can still be told afterwards.
    engine::Ref<SpellGoule> spell = spellGoule;
    spellGoule = {};
    if (SpellGoule* list = listedBy.get()) {
        std::erase_if(list->prefabList,
                      [this](const engine::Ref<SpellGouleEntity>& g) { return g.get() == this; });
    }
    listedBy = {};
    if (Prefabs_Container* pool = Prefabs_Container::Instance().get()) {
        pool->ReleaseGO(Prefabs_Container::PREFAB_SPELL_GOULE_ENTITY, gameObject());
    } else {
        engine::Destroy(gameObject());
    }
    if (!replay && spell) {
        spell->RemoveGoule();
    }
}

void SpellGouleEntity::Register() {
    engine::ComponentRegistry::Register<SpellGouleEntity>("SpellGouleEntity");
}
