/*
 * Runs a core's life: hits, absorbing charges, extra hits, the fall that can end the match, and
 * the spawn timers. A hit starts in CoreDefense::OnHit, which broadcasts it; the CoreScript whose
 * transform is named answers in OnHitDefense and spends a charge or calls damageCore, which
 * broadcasts back so that the struck defence shows its spark. Damage goes through SetLife, which
 * calls DestroyCore at zero or below. nbAttackInProgress counts the extra hits still owed, and
 * each way out of CoroutineHeroExtraAttack must give its units back. Start must run before the
 * first hit, since it sets the life and adds the listener.
 */
#include "match/arena/CoreScript.h"

#include <algorithm>
#include <cmath>

#include "app/bus/Messenger.h"
#include "app/pools/Particles_Manager.h"
#include "app/pools/QGSoundManager.h"
#include "data/GDDefines.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "match/arena/ArenaHost.h"
#include "match/arena/ArenaPowers.h"
#include "match/arena/ArenaSession.h"
#include "match/arena/StructureHero.h"
#include "match/arena/StructureLifeBar.h"
#include "match/arena/TowerScript.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/session/MatchDefines.h"
#include "match/session/MatchEvents.h"
#include "match/session/MatchTutorialHooks.h"
#include "match/session/Round_Manager.h"
#include "match/sync/Network_Synchronizator.h"
#include "ui/widgets/WidgetSteps.h"

namespace {

using ALT = GameConstants::ALTERATION_TYPES;

}  // namespace

void CoreScript::Start() {
    // The present HP is passed as the default for the define. hp_ is set from the result before
    // SizeFill, so the bar starts full.
    HP = MatchDefines::Int("HEALTH_CORE", HP);
    hp_ = HP;
    StructureLifeBar::SizeFill(HP_Bar_Container.get(), hp_, HP);
    colorToApply = owner == PLAYER_ID::PLAYER_1 ? GameConstants::PLAYER_1_COLOR
                                                : GameConstants::PLAYER_2_COLOR;
    // The flag pairs the listener with its removal. A second Start adds no second listener, which
    // would make one hit count twice, and OnDestroy removes only what was added.
    if (!listening_) {
        Messenger::AddListener(MatchEvents::ON_HIT_CORE_DEFENSE, this, &CoreScript::OnHitDefense);
        listening_ = true;
    }
    nb_HitAbsorb = 0;
    // The segment argument is the life in hundreds: an HP of 1500 passes 15.0.
    bar_Size = StructureLifeBar::BuildSegments(
        HP_Bar_Container.get(), static_cast<float>(HP) / 100.0f, colorToApply, false);
}

void CoreScript::OnDestroy() {
    if (listening_) {
        Messenger::RemoveListener(MatchEvents::ON_HIT_CORE_DEFENSE, this,
                                  &CoreScript::OnHitDefense);
        listening_ = false;
    }
}

// Only a drop can blink the bar or fell the core; an equal or higher value just resizes the fill.
// DestroyCore is called before hp_ is overwritten, so whatever reads hp_ during the fall still
// finds the life from before the blow.
void CoreScript::SetLife(int32_t pv) {
    if (pv < hp_) {
        if (pv <= 0) {
            DestroyCore();
        } else if (HP_Bar_Container && gameObject()->activeInHierarchy()) {
            // The running blink is stopped first, so that two routines do not drive the same bar
            // at once.
            if (blink_) {
                StopCoroutine(blink_);
            }
            blink_ = StartCoroutine(
                TowerScript::blinkHPBar(MatchDefines::Float("HEALTH_BAR_BLINK_FREQUENCY", 0.8f),
                                        MatchDefines::Float("HEALTH_BAR_BLINK_TIME", 1.0f),
                                        HP_Bar_Container, colorToApply));
        }
    }
    hp_ = pv;
    StructureLifeBar::SizeFill(HP_Bar_Container.get(), pv, HP);
}

// Lifts what DestroyCore blocked: with the flag cleared the core can fall again, and its collider
// is back on. The life is not touched here.
void CoreScript::Reset2() {
    destroyed = false;
    if (physicalCollider) {
        physicalCollider->SetEnabled(true);
    }
}

void CoreScript::OnBeginTurn() {
    ui::SetShown(Targeted, false);
}

void CoreScript::Increment_nb_HitAbsorb() {
    // The host gets the zero-based index of the new charge, hence the call before the increment:
    // the first charge is 0, the second 1. Decrement_nb_HitAbsorb passes the count minus one, so
    // with two charges the one used is 1 again, the last added.
    if (ArenaHost* host = ArenaHost::Required("CoreScript")) {
        host->ShieldChargeAdded(transform(), nb_HitAbsorb);
    }
    ++nb_HitAbsorb;
}

void CoreScript::Decrement_nb_HitAbsorb() {
    if (nb_HitAbsorb > 0) {
        if (ArenaHost* host = ArenaHost::Required("CoreScript")) {
            host->ShieldChargeUsed(transform(), nb_HitAbsorb - 1);
        }
    }
    // The clamp keeps a call made without charges from going below zero, which would leave later
    // charges uncounted.
    nb_HitAbsorb = std::max(nb_HitAbsorb - 1, 0);
    if (nb_HitAbsorb == 0 && ArenaPowers::Current().RampartActive(owner)) {
        ArenaPowers::Current().RampartShieldBreak(gameObject());
    }
}

void CoreScript::AddPortal(engine::GameObject* portal) {
    // Duplicates are kept out because OnHitDefense goes by the size of this list: one portal
    // listed twice would count as two and turn hits away.
    const bool present = std::any_of(listPortals.begin(), listPortals.end(),
                                     [portal](const auto& p) { return p.get() == portal; });
    if (!present) {
        listPortals.emplace_back(portal);
    }
}

bool CoreScript::RemovePortal(engine::GameObject* portal) {
    const auto found = std::find_if(listPortals.begin(), listPortals.end(),
                                    [portal](const auto& p) { return p.get() == portal; });
    if (found == listPortals.end()) {
        return false;
    }
    listPortals.erase(found);
    return true;
}

void CoreScript::OnHitDefense(engine::Transform* coreTargeted, engine::Transform* defence,
                              engine::GameObject* heroObject, float percent) {
    // The message goes to the listening cores, and the transform picks the one that was hit. The
    // list lets a hit through with zero or one portal and drops it from two up.
    if (coreTargeted != transform() || listPortals.size() > 1) {
        return;
    }
    if (nb_HitAbsorb > 0) {
        Decrement_nb_HitAbsorb();
    } else {
        damageCore(defence, heroObject, percent);
    }
    HeroScript* hero = StructureHero::FromObject(heroObject);
    if (hero == nullptr) {
        return;
    }
    hero->increment_tower_hit();
    int32_t n = 0;
    // The order of the tests matters: a hero with both alterations gets the 2 extra hits of the
    // triple, and the piercing power is asked only when he has neither.
    if (hero->heroAlterationMgr.HasSpecialAlterationID(ALT::ALT_TRIPLE_HIT)) {
        n = 2;
    } else if (hero->heroAlterationMgr.HasSpecialAlterationID(ALT::ALT_DOUBLE_HIT)) {
        n = 1;
    } else if (ArenaPowers::Current().PiercingHit(*hero) ==
               ArenaPowers::PiercingTarget::EVERY_BUILDINGS) {
        n = 1;
    }
    // The hits left under kMaxHits cap the extra ones: with 1 left, n = 2 gives 1. A result of
    // zero or below starts no routine.
    const int32_t nbExtraHit = std::min(kMaxHits - NumberHit, n);
    if (nbExtraHit > 0) {
        // The units are booked before the routine starts, so the core counts as busy from this
        // moment. The routine runs on the hero and stops with him.
        nbAttackInProgress += nbExtraHit;
        hero->StartCoroutine(CoroutineHeroExtraAttack(
            engine::Ref<CoreScript>(this), engine::Ref<HeroScript>(hero), nbExtraHit,
            engine::Ref<engine::Transform>(defence), StructureHero::ExtraHitTurn()));
    }
}

void CoreScript::damageCore(engine::Transform* defence, engine::GameObject* heroObject,
                            float percent) {
    // Asks who decides at the moment of the call. Extra hits land later, so they use the overload
    // below with the answer of the turn object made at the first hit.
    damageCore(defence, heroObject, percent, ArenaSession::DecidesTurn());
}

void CoreScript::damageCore(engine::Transform* defence, engine::GameObject* heroObject,
                            float percent, bool decides) {
    ArenaSession::SpawnEffect(Particles_Manager::PARTICLE_TOWER_SMOKE, transform()->position());
    if (HeroScript* hero = StructureHero::FromObject(heroObject)) {
        // An interceptor takes the hit in the core's place. The return skips the damage, the
        // record, the tutorial, the sound and the reply to the defence.
        if (HeroScript* interceptor = ArenaPowers::Current().OnHitCore(*this, *hero)) {
            ArenaSession::SpawnEffect(Particles_Manager::PARTICLE_TOWER_DAMAGE,
                                      interceptor->transform()->position());
            return;
        }
        hero->increment_tower_hit();
        // Without `decides` the hit still shows its effects, but the life does not move here and
        // nothing is recorded. The record carries the computed amount d.
        if (decides) {
            const int32_t d = StructureHero::StructureDamage(*hero, percent);
            SetLife(hp_ - d);
            if (Network_Synchronizator* sync = Network_Synchronizator::Instance()) {
                sync->AddCollisionInfo_Sampler(hero, this, {0.0f, 0.0f},
                                               MoveRecordFormat::CollisionType::HERO_CORE_DEFENSE,
                                               ArenaSession::DamageArgs(d));
            }
        }
    }
    if (MatchTutorialHooks* tutorial = MatchTutorialHooks::Hub()) {
        tutorial->OnCoreHit();
    }
    ArenaSession::PlaySound("AudioS TowerHit");
    if (defence != nullptr) {
        Messenger::Broadcast(MatchEvents::ON_HIT_CORE_DEFENSE_CB, defence);
    }
}

engine::Routine CoreScript::CoroutineHeroExtraAttack(engine::Ref<CoreScript> core,
                                                     engine::Ref<HeroScript> hero,
                                                     int32_t nbExtraHit,
                                                     engine::Ref<engine::Transform> defence,
                                                     StructureHero::ExtraHitTurn turn) {
    // This way out comes before Pending exists, so it returns the booked units by hand. A hero
    // already busy with a multi-hit does not start a second one.
    if (!hero || hero->bIsDoingMultiHitOnBuilding) {
        if (core) {
            core->nbAttackInProgress = std::max(core->nbAttackInProgress - nbExtraHit, 0);
        }
        co_await engine::NextFrame{};
        co_return;
    }
    // The hits not performed give their units back however the routine ends (a hero
    // deactivated meanwhile stops it), so the core never stays busy.
    struct Pending {
        engine::Ref<CoreScript> core;
        int32_t left;
        ~Pending() {
            if (core) {
                core->nbAttackInProgress = std::max(core->nbAttackInProgress - left, 0);
            }
        }
    } pending{core, nbExtraHit};
    StructureHero::ExtraHitPose pose(*hero, true);
    for (int32_t i = 0; i < nbExtraHit; ++i) {
        co_await pose.Half(true);
        co_await pose.Half(false);
        // The hero can be destroyed during the two halves, so he is tested again before use. The
        // core may go as well; the poses then play on without a hit.
        if (!hero) {
            co_return;
        }
        if (core) {
            // Each extra hit meets the charges afresh: with one charge left, the first extra hit
            // spends it and the second damages the core. The `destroyed` test keeps later hits off
            // a core that has already fallen.
            if (core->nb_HitAbsorb > 0) {
                core->Decrement_nb_HitAbsorb();
            } else if (!core->destroyed) {
                core->damageCore(defence.get(), hero->gameObject(), 1.0f, turn.Decides());
            }
            core->nbAttackInProgress = std::max(core->nbAttackInProgress - 1, 0);
        }
        // Lowered along with the unit returned above, so no hit is given back twice. With 2 units
        // booked and the hero gone after the first hit, the counter goes from 2 to 1 here, and the
        // destructor of Pending takes it to 0.
        --pending.left;
    }
    pose.Release();
    if (core) {
        ArenaPowers::Current().OnDoubleHitBuilding(*hero, core->gameObject());
    }
    if (PlayerControl* control = PlayerControl::Instance()) {
        control->CheckAllHeroesInactive("", false);
    }
    hero->RefreshLocalScale(-1);
}

void CoreScript::OnPortalDestroy(TowerScript* portal) {
    (void)portal;
    // The blink runs on a long-lived host and holds its own Ref to the shield, so it can finish
    // after the core is gone. The link gets no such delay and goes at once.
    if (shield) {
        if (engine::Behaviour* host = ArenaSession::LongLivedHost()) {
            host->StartCoroutine(BlinkCoreShield(engine::Ref<CoreScript>(this), shield));
        }
    }
    if (link) {
        link->SetActive(false);
        engine::Destroy(link.get());
    }
}

engine::Routine CoreScript::BlinkCoreShield(engine::Ref<CoreScript> core,
                                            engine::Ref<engine::GameObject> shieldObject) {
    if (!core || !core->gameObject()->activeInHierarchy()) {
        co_return;
    }
    int32_t count = 0;
    float elapsed = 0.0f;
    // The shield is off at even counts and on at odd ones, so it starts off and ends off at count
    // 14. Fifteen steps of 0.1 s last about 1.5 s.
    while (count < 15 && shieldObject) {
        shieldObject->SetActive(count % 2 == 1);
        elapsed += engine::Time::deltaTime();
        if (elapsed >= 0.1f) {
            ++count;
            // Subtracting keeps the remainder for the next step. One frame moves one step at most:
            // a 0.25 s frame advances the count by 1 and carries 0.15 s over.
            elapsed -= 0.1f;
        }
        co_await engine::NextFrame{};
    }
    if (shieldObject) {
        shieldObject->SetActive(false);
        engine::Destroy(shieldObject.get());
    }
    co_await engine::NextFrame{};
}

void CoreScript::DestroyCore() {
    if (destroyed) {
        return;
    }
    if (ArenaSession::FxActivated() && !reflectionWavePrefab.empty()) {
        // The wave is due 2.5 s later, when the core may be gone, so the round manager runs the
        // routine, which tests its Ref after the wait.
        if (Round_Manager* rounds = Round_Manager::instance.get()) {
            rounds->StartCoroutine(CoroutineRefractionWaveDestroy(engine::Ref<CoreScript>(this)));
        }
    }
    // Set before the fall is counted and the match ended, so that a call coming back here from
    // those steps returns at the top.
    destroyed = true;
    NumberHit += GetHp();
    ArenaSession::PlaySound("AudioS TowerDestroy");
    if (physicalCollider) {
        physicalCollider->SetEnabled(false);
    }
    ArenaSession::CountFall(owner, analytics_field);
    PopStarOnDestroy();
    // During the tutorial the running step decides whether the fallen core ends the match (it
    // does without a step, or without a hub); outside the tutorial it always does.
    MatchTutorialHooks* tutorial = MatchTutorialHooks::InTutorial();
    if (tutorial == nullptr || tutorial->OnCoreDestroyed(this)) {
        ArenaSession::EndGame(ArenaSession::Other(owner));
    }
}

engine::Routine CoreScript::CoroutineRefractionWaveDestroy(engine::Ref<CoreScript> core) {
    co_await engine::WaitForSeconds(2.5f);
    if (core) {
        ArenaSession::MakeReflectionWave(core->reflectionWavePrefab, core->reflectionWaveContainer,
                                         core->transform()->position());
    }
}

void CoreScript::Spawn() {
    if (engine::Transform* image = transform()->Find("ImageCore")) {
        if (auto* picture = image->GetComponent<engine::Image>()) {
            picture->color.a = 0.0f;
        }
    }
    timerSpawn = 0.0f;
}

void CoreScript::SpawnMine() {
    timerSpawn = 0.0f;
    // An empty list gives -1 and a single state gives 0; in both cases Update skips the countdown
    // and goes straight to the final timer.
    frameSpawn = static_cast<int32_t>(listCoreStates.size()) - 1;
}

void CoreScript::Update() {
    const float dt = engine::Time::deltaTime();
    const auto states = static_cast<float>(listCoreStates.size());
    if (frameSpawn > 0) {
        timerSpawn += dt;
        // With 5 states SpawnMine sets frameSpawn to 4 and each step lasts a quarter of
        // SPAWN_ANIM_TIME, so the countdown takes about one whole SPAWN_ANIM_TIME. The test on
        // `states` keeps the divisor above zero.
        if (states > 1.0f && timerSpawn > SPAWN_ANIM_TIME / (states - 1.0f)) {
            timerSpawn = 0.0f;
            --frameSpawn;
        }
    } else if (timerSpawn != -1.0f) {
        // Reached after Spawn or once the countdown is at 0, and runs for one SPAWN_ANIM_TIME. The
        // value -1 then marks the timer as idle; it is assigned and not computed, so the exact
        // float comparison holds.
        timerSpawn += dt;
        if (timerSpawn >= SPAWN_ANIM_TIME) {
            timerSpawn = -1.0f;
        }
    }
}

void CoreScript::StopDamageEffect_Core() {
    // The pips' pictures and their loss animation are the scene's; the feedback goes 2 s later.
    StartCoroutine([](engine::Ref<CoreScript> self) -> engine::Routine {
        co_await engine::WaitForSeconds(2.0f);
        if (self) {
            self->StopHPBarFeedback_Core();
        }
    }(engine::Ref<CoreScript>(this)));
}

void CoreScript::StopHPBarFeedback_Core() {
    // Pips are numbered from 1, so the first path is Img_HP_1/HP_Loss. A pip without that child is
    // skipped.
    for (int32_t pip = 1; pip <= kMaxHits; ++pip) {
        const std::string path = "Img_HP_" + std::to_string(pip) + "/HP_Loss";
        if (engine::Transform* loss = transform()->Find(path)) {
            loss->gameObject()->SetActive(false);
        }
    }
}

void CoreScript::PopStarOnDestroy() {
    if (!ArenaSession::StarsEnabled()) {
        return;
    }
    // The notice goes out only from the client whose turn it is, and only in PVP. Its argument is
    // true when the fallen core is the local side's own.
    if (ArenaSession::IsLocalTurn() &&
        GameConstants::GAME_MODE_CURRENT == GameConstants::GAME_MODE::PVP) {
        ArenaSession::SendTowerDestroyed(owner == ArenaSession::LocalSide());
    }
    // No star pops for the loss of one's own core. For the other side's, it appears 100 units
    // above the core.
    if (owner == ArenaSession::LocalSide()) {
        return;
    }
    core::Vector3 at = transform()->position();
    at.y += 100.0f;
    ArenaSession::Pop_OneStar(at);
}

void CoreDefense::Start() {
    if (!core) {
        core = GetCore();
    }
    if (!listening_) {
        Messenger::AddListener(MatchEvents::ON_HIT_CORE_DEFENSE_CB, this, &CoreDefense::OnHitCB);
        listening_ = true;
    }
}

void CoreDefense::OnDestroy() {
    if (listening_) {
        Messenger::RemoveListener(MatchEvents::ON_HIT_CORE_DEFENSE_CB, this, &CoreDefense::OnHitCB);
        listening_ = false;
    }
}

CoreScript* CoreDefense::GetCore() const {
    // A reference already set wins. The fallback expects the defence two levels below its core,
    // the same layout OnHit relies on.
    if (core) {
        return core.get();
    }
    engine::Transform* parent = transform()->parent();
    engine::Transform* owner = parent != nullptr ? parent->parent() : nullptr;
    return owner != nullptr ? owner->GetComponent<CoreScript>() : nullptr;
}

void CoreDefense::OnHit(core::Vector2 point, engine::GameObject* hero) {
    // Stored before the broadcast, because the reply that reads it in OnHitCB can arrive while the
    // broadcast is still running. Extra hits bring a reply without a new OnHit, so their sparks
    // appear at this same point.
    lastColPoint = point;
    engine::Transform* parent = transform()->parent();
    // The core is named by the grandparent's transform and not through `core`. When there is no
    // grandparent this stays null, and no core takes the hit as its own.
    engine::Transform* coreTransform = parent != nullptr ? parent->parent() : nullptr;
    Messenger::Broadcast(MatchEvents::ON_HIT_CORE_DEFENSE, coreTransform, transform(), hero, 1.0f);
}

void CoreDefense::OnHitCB(engine::Transform* defence) {
    // The reply names one defence, so the others that hear it must ignore it.
    if (defence == transform()) {
        ArenaSession::SpawnEffect(Particles_Manager::PARTICLE_SPARK,
                                  {lastColPoint.x, lastColPoint.y, 0.0f});
    }
}

void CoreScript::Register() {
    // HP and the counters are not registered: Start takes HP from the define, and the rest is
    // state of the running match.
    engine::ComponentRegistry::Register<CoreScript>("CoreScript")
        .Base<GoColliderIndexed>()
        .Member("owner", &CoreScript::owner)
        .Member("ThisLightsCore", &CoreScript::ThisLightsCore)
        .Member("physicalCollider", &CoreScript::physicalCollider)
        .Member("Targeted", &CoreScript::Targeted)
        .Member("listCoreStates", &CoreScript::listCoreStates)
        .Member("listPortals", &CoreScript::listPortals)
        .Member("reflectionWaveContainer", &CoreScript::reflectionWaveContainer)
        .Member("reflectionWavePrefab", &CoreScript::reflectionWavePrefab)
        .Member("HP_Bar_Container", &CoreScript::HP_Bar_Container)
        .Member("shield", &CoreScript::shield)
        .Member("link", &CoreScript::link)
        .Member("analytics_field", &CoreScript::analytics_field);
}

void CoreDefense::Register() {
    engine::ComponentRegistry::Register<CoreDefense>("CoreDefense")
        .Base<GoColliderIndexed>()
        .Member("core", &CoreDefense::core);
}
