/*
 * Attaches a pooled cloud to the caster after a tap and changes the size of heroes that enter it.
 * A hero contact offers the event and remembers the hero; the tap spawns the cloud, whose kind
 * follows from that hero's side. The cloud's trigger then hands entering heroes back to the spell,
 * which filters them, applies the effect and records it. Spawning, removal and touches travel as
 * three kinds of record that the replay tells apart by their keys.
 */
#include "match/spells/zones/SpellPoison.h"

#include "app/bus/Messenger.h"
#include "app/pools/Particles_Manager.h"
#include "app/pools/Prefabs_Container.h"
#include "data/GDDefines.h"
#include "engine/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/session/Analytics_Manager.h"
#include "match/session/MatchEvents.h"
#include "match/session/Round_Manager.h"
#include "match/spells/common/SpellObjectParts.h"
#include "match/spells/common/TriggerZone.h"

namespace {

using ALT = GameConstants::ALTERATION_TYPES;
using Effects = HeroSpellsEffectManager;
// Switches of turn a size effect lasts.
constexpr int32_t kSizeEffectRounds = 2;
// The cloud's reach around its caster (scene units).
constexpr float kCloudRadius = 150.0f;

void Count(const HeroScript* caster, const char* key, int32_t value) {
    if (Analytics_Manager::instance && caster != nullptr) {
        Analytics_Manager::instance->SetAnalyticsGameSkills(caster->owner, key, value);
    }
}

// False when the match objects are missing, so OnDead then neither releases nor records anything.
bool LocalSideOwnsTheTurn() {
    const PlayerControl* control = PlayerControl::Instance();
    const Round_Manager* rounds = Round_Manager::Instance();
    return control != nullptr && rounds != nullptr && control->player_owner == rounds->player_turn;
}

// Under the hero's spell-effect layer (the hero itself without one), at its position.
void Attach(engine::GameObject& object, HeroScript& hero) {
    engine::GameObject* container = hero.GetSpellEffectContainer();
    object.transform()->SetParent(container != nullptr ? container->transform() : hero.transform(),
                                  true);
}

}  // namespace

// --- the cloud ---

void SpellPoisonCloud::InitPoisonCloud(SpellPoison* _spellOwner, bool _isReducingSize) {
    // Clouds are reused, so the spell, the kind and the age are set anew for each use.
    spellOwner = _spellOwner;
    isReducingSize = _isReducingSize;
    roundCounter = 0;
}

void SpellPoisonCloud::Awake() {
    TriggerZone* zone = gameObject()->GetComponent<TriggerZone>();
    if (zone == nullptr) {
        zone = gameObject()->AddComponent<TriggerZone>();
    }
    zone->filter.tag = "HERO";
    zone->filter.ignoreWhileTurnBegins = true;
    // Set once, but the spell is looked up at the moment of contact, so a reused cloud reports to
    // its latest owner. The caster itself, octopus-transformed heroes and heroes with the flag
    // effect are ignored.
    zone->onEnter = [this](engine::Collider2D* other) {
        HeroScript* hero = TriggerZone::HeroOf(other);
        SpellPoison* spell = spellOwner.get();
        if (hero == nullptr || spell == nullptr || hero == spell->heroOwner.get() ||
            hero->heroAlterationMgr.HasSpecialAlterationID(ALT::ALT_OCTOPUS) ||
            hero->spellEffectMgr.HasSpellEffect(Effects::SPELL_EFFECT_FLAG)) {
            return;
        }
        spell->OnPoisonCloudCollide(hero);
    };
}

void SpellPoisonCloud::OnEnable() {
    // The listener is removed on destroy, not on disable, so a cloud enabled again from the pool
    // is still registered. The flag prevents a second registration, which would age the cloud
    // twice per switch.
    if (!listening_) {
        Messenger::AddListener(MatchEvents::ON_START_SWITCH_TURN, this,
                               &SpellPoisonCloud::OnSwitchTurn);
        listening_ = true;
    }
}

void SpellPoisonCloud::OnDestroy() {
    if (listening_) {
        Messenger::RemoveListener(MatchEvents::ON_START_SWITCH_TURN, this,
                                  &SpellPoisonCloud::OnSwitchTurn);
        listening_ = false;
    }
}

void SpellPoisonCloud::OnSwitchTurn(int32_t _roundCounter) {
    (void)_roundCounter;
    // A parked cloud still hears the event; without this test it would go on ageing in the pool.
    if (!gameObject()->activeInHierarchy()) {
        return;
    }
    // The age is tested before it is raised. With a duration of 2, the first three switches take
    // the counter from 0 to 3 and the fourth finds 2 < 3 and releases the cloud.
    if (GDDefines::GetInt("SPELL_POISON_DURATION") < roundCounter) {
        // The spell may hold another cloud by now, and releasing through it would remove that one
        // instead.
        if (SpellPoison* spell = spellOwner.get(); spell != nullptr && spell->Cloud() == this) {
            spell->ReleasePoisonCloud();
        }
    } else {
        ++roundCounter;
    }
}

void SpellPoisonCloud::Register() {
    engine::ComponentRegistry::Register<SpellPoisonCloud>("SpellPoisonCloud");
}

// --- the spell ---

SpellPoison::SpellPoison(int32_t _id, HeroScript* _heroOwner) : SpellBase(_id, _heroOwner) {
    prefImageName = Prefabs_Container::PREFAB_SPELL_POISON;
    prefQteFeedbackKey = Prefabs_Container::PREFAB_SPELL_POISON_QTE;
}

SpellPoisonCloud* SpellPoison::Cloud() const {
    return goPoisonCloud ? goPoisonCloud->GetComponent<SpellPoisonCloud>() : nullptr;
}

void SpellPoison::OnCollide(const engine::Collision2D& _col, bool breakQTE) {
    SpellBase::OnCollide(_col, breakQTE);
    HeroScript* caster = heroOwner.get();
    const Round_Manager* rounds = Round_Manager::Instance();
    engine::GameObject* other = _col.gameObject();
    HeroScript* hit =
        other != nullptr && other->CompareTag("HERO") ? other->GetComponent<HeroScript>() : nullptr;
    if (caster == nullptr || hit == nullptr || rounds == nullptr ||
        caster->owner != rounds->player_turn) {
        return;
    }
    // A broken event is shown for an enemy only; an ally hit under the same condition still gets
    // the normal offer.
    if (breakQTE && hit->GetOwner() != caster->owner) {
        ShowBrokenQTE(hit);
        return;
    }
    ShowQTE(caster->gameObject());
    // The latest hero hit wins: touching an ally and then an enemy before the tap gives the
    // enlarging cloud.
    goTmpTarget = hit;
    Count(caster, "poison_qte_attempt", 0);
}

void SpellPoison::OnExecution(GoColliderIndexed* target, SpellArgs spellArgs) {
    (void)target;
    (void)spellArgs;
    HeroScript* touched = goTmpTarget.get();
    SpawnPoisonCloud(touched);
    Count(heroOwner.get(), "poison_qte_success", 0);
    auto args = std::make_shared<RecordArgs>();
    // The replay tests only that the key is present, so the value carries no meaning.
    args->Set("pop", "a");
    SpellBase::OnExecution(touched, args);
    FinishSpell();
    goTmpTarget = nullptr;
}

void SpellPoison::OnEndMove() {
    SpellBase::OnEndMove();
    HideQTE(false);
}

void SpellPoison::OnDead() {
    SpellBase::OnDead();
    // The client whose side has the turn removes the cloud and records it; the others remove
    // theirs when that record is replayed.
    if (!LocalSideOwnsTheTurn()) {
        return;
    }
    ReleasePoisonCloud();
    auto args = std::make_shared<RecordArgs>();
    args->Set("depop", "a");
    DispatchSpell(nullptr, args);
    FinishSpell();
}

void SpellPoison::OnExecutionReplay(GoColliderIndexed* goTarget, const RecordArgs* spellArgs) {
    auto* hero = dynamic_cast<HeroScript*>(goTarget);
    // A removal is recorded without a target, so it is tested before the cases that need a hero. A
    // hero with "pop" means a new cloud, and a hero without it means that the cloud touched that
    // hero.
    if (spellArgs != nullptr && spellArgs->Find("depop") != nullptr) {
        ReleasePoisonCloud();
    } else if (hero != nullptr && spellArgs != nullptr && spellArgs->Find("pop") != nullptr) {
        SpawnPoisonCloud(hero);
    } else if (hero != nullptr) {
        OnPoisonCloudCollideReplay(hero);
    }
}

void SpellPoison::SpawnPoisonCloud(HeroScript* _target) {
    HeroScript* caster = heroOwner.get();
    Prefabs_Container* pool = Prefabs_Container::Instance().get();
    // A caster that is dead for some rounds gets no cloud, even if the tap came in time.
    if (caster == nullptr || caster->deadNbRound > 0 || _target == nullptr || pool == nullptr) {
        return;
    }
    if (goPoisonCloud) {
        ReleasePoisonCloud();
    }
    const core::Vector3 at = caster->transform()->position();
    engine::GameObject* cloud =
        pool->GetGO(Prefabs_Container::PREFAB_SPELL_POISON_CLOUD, at, core::Quaternion());
    if (cloud == nullptr) {
        return;
    }
    // A pooled object gets its circle and component on first use; later uses find them in place.
    if (cloud->GetComponent<SpellPoisonCloud>() == nullptr) {
        SpellObjectParts::EnsureCircle(*cloud, kCloudRadius, true);
        cloud->AddComponent<SpellPoisonCloud>();
    }
    goPoisonCloud = cloud;
    Attach(*cloud, *caster);
    const bool reducing = _target->GetOwner() == caster->owner;
    if (SpellPoisonCloud* component = cloud->GetComponent<SpellPoisonCloud>()) {
        component->InitPoisonCloud(this, reducing);
    }
    // Kept in a member because the release must hand the reach object back under the same key it
    // was taken with, and the key depends on the kind of cloud.
    detectionKey_ = reducing ? Prefabs_Container::PREFAB_SPELL_POISON_DETECTION
                             : Prefabs_Container::PREFAB_SPELL_POISON_EXPAND_DETECTION;
    if (engine::GameObject* reach = pool->GetGO(detectionKey_, at, core::Quaternion())) {
        goDetectionCloud = reach;
        Attach(*reach, *caster);
    }
}

void SpellPoison::ReleasePoisonCloud() {
    Prefabs_Container* pool = Prefabs_Container::Instance().get();
    // Also called without a cloud, for example when a caster dies before any tap. Both references
    // are cleared even if there is no pool to return the objects to.
    if (goPoisonCloud && pool != nullptr) {
        pool->ReleaseGO(Prefabs_Container::PREFAB_SPELL_POISON_CLOUD, goPoisonCloud.get());
    }
    goPoisonCloud = nullptr;
    if (goDetectionCloud && pool != nullptr) {
        pool->ReleaseGO(detectionKey_, goDetectionCloud.get());
    }
    goDetectionCloud = nullptr;
}

bool SpellPoison::ApplySizeEffect(HeroScript& hero, bool reducing) {
    const int32_t effect = reducing ? Effects::SPELL_EFFECT_POISON_REDUCE_SIZE
                                    : Effects::SPELL_EFFECT_POISON_INCREASE_SIZE;
    // Entering the cloud again neither stacks the effect nor restarts it while it runs.
    if (hero.spellEffectMgr.HasSpellEffect(effect)) {
        return false;
    }
    engine::Ref<HeroScript> held(&hero);
    hero.spellEffectMgr.AddSpellEffect(this, effect, kSizeEffectRounds, -1, nullptr,
                                       [held](const Effects::SpellEffectPtr&) {
                                           // The scale is refreshed once when the effect is added
                                           // and once when it ends. The hero is held by reference
                                           // and tested, as it may be gone by then.
                                           if (held) {
                                               held->RefreshLocalScale(-1);
                                           }
                                       });
    hero.RefreshLocalScale(-1);
    HeroScript* caster = heroOwner.get();
    const PlayerControl* control = PlayerControl::Instance();
    // Showing the particle would give away an opposing caster that the local player cannot see, so
    // only the picture is dropped; the effect itself is already in place.
    const bool hidden = caster != nullptr && control != nullptr &&
                        caster->owner != control->player_owner && !caster->isVisibleByOpponent();
    Particles_Manager* particles = Particles_Manager::Instance().get();
    if (!hidden && particles != nullptr && caster != nullptr) {
        engine::GameObject* particle =
            particles->SpawnParticle(reducing ? Particles_Manager::PARTICLE_POISON_REDUCE_ON_HERO
                                              : Particles_Manager::PARTICLE_POISON_INCREASE_ON_HERO,
                                     caster->transform()->position());
        if (particle != nullptr) {
            if (engine::GameObject* container = hero.GetSpellEffectContainer()) {
                particle->transform()->SetParent(container->transform(), false);
            }
            // Spawned at the caster's position, then moved to the centre of its new parent, the
            // effect layer of the hero that was hit.
            particle->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
            particle->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
        }
    }
    return true;
}

void SpellPoison::OnPoisonCloudCollide(HeroScript* hero) {
    HeroScript* caster = heroOwner.get();
    if (hero == nullptr || caster == nullptr) {
        return;
    }
    const SpellPoisonCloud* cloud = Cloud();
    const bool reducing = cloud == nullptr || cloud->isReducingSize;
    const int32_t effect = reducing ? Effects::SPELL_EFFECT_POISON_REDUCE_SIZE
                                    : Effects::SPELL_EFFECT_POISON_INCREASE_SIZE;
    const bool ally = hero->GetOwner() == caster->owner;
    // The hero's side must fit the cloud: an ally (true) with a shrinking cloud (true) passes, as
    // does an enemy (false) with an enlarging one (false). The mixed cases are ignored. Testing
    // the effect here as well keeps a repeated entry from being counted and recorded.
    if (hero->spellEffectMgr.HasSpellEffect(effect) || hero->deadNbRound > 0 || ally != reducing) {
        return;
    }
    Count(caster, reducing ? "poison_allied_heroes" : "poison_enemy_heroes", 1);
    ApplySizeEffect(*hero, reducing);
    DispatchSpell(hero, nullptr);
    FinishSpell();
}

// The side and death tests are not repeated, since the record was made after they passed. The hero
// must not be null; OnExecutionReplay tests it before calling.
void SpellPoison::OnPoisonCloudCollideReplay(HeroScript* hero) {
    const SpellPoisonCloud* cloud = Cloud();
    ApplySizeEffect(*hero, cloud == nullptr || cloud->isReducingSize);
}
