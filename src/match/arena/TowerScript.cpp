/*
 * Keeps the life of a tower or portal and resolves the strikes it takes. A hit on the defence
 * collider is broadcast, and the structure named in the message spends a shield charge or takes
 * damage, fires back during the local turn, and may start a routine on the hero for extra hits.
 * Damage goes through SetHP, which starts the fall or the blink of the bar. Effects and hit counts
 * run for any strike with a hero, while the loss of life and its record belong to the client that
 * decides the turn.
 */
#include "match/arena/TowerScript.h"

#include <algorithm>
#include <cmath>

#include "app/bus/Messenger.h"
#include "app/pools/Particles_Manager.h"
#include "app/services/QGAnalytics.h"
#include "core/Value.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "match/arena/ArenaHost.h"
#include "match/arena/ArenaPowers.h"
#include "match/arena/ArenaSession.h"
#include "match/arena/CoreScript.h"
#include "match/arena/StructureHero.h"
#include "match/arena/StructureLifeBar.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/session/MatchDefines.h"
#include "match/session/MatchEvents.h"
#include "match/session/MatchTutorialHooks.h"
#include "match/sync/Network_Synchronizator.h"

namespace {
// The rampart's shield stands over the tower's stats, or over the tower without them.
engine::Transform* ShieldHolder(const TowerScript& tower) {
    engine::Transform* stats = tower.transform()->Find("Texts_Stats");
    return stats != nullptr ? stats : tower.transform();
}

using ALT = GameConstants::ALTERATION_TYPES;

}  // namespace

// ---------------------------------------------------------------------------------------------
// Life

void TowerScript::Start() {
    colorToApply = owner == PLAYER_ID::PLAYER_1 ? GameConstants::PLAYER_1_COLOR
                                                : GameConstants::PLAYER_2_COLOR;
    // The current HP is passed along with the define's name, so the field's own value serves when
    // the define is absent.
    HP =
        IsPortal() ? MatchDefines::Int("HEALTH_PORTAL", HP) : MatchDefines::Int("HEALTH_TOWER", HP);
    // Full from the start, without a blink.
    hp_ = HP;
    StructureLifeBar::SizeFill(HP_Bar_Container.get(), hp_, HP);
    AttackGrantedByCatalyst = 0;
    nb_HitAbsorb = 0;
    if (!IsPortal() && ImpactLight) {
        ImpactLight->SetActive(false);
    }
    // The flag keeps a repeated Start from subscribing twice, which would make one strike count
    // double.
    if (!listening_) {
        Messenger::AddListener(MatchEvents::ON_HIT_DEFENSE, this, &TowerScript::OnHitDefense);
        listening_ = true;
    }
    // The bar gets one segment per share of life: 1000 life at the default size of 100 gives a
    // ratio of 10.
    bar_Size = StructureLifeBar::BuildSegments(
        HP_Bar_Container.get(),
        static_cast<float>(HP) / MatchDefines::Float("HEALTH_TOWER_BAR_SIZE", 100.0f), colorToApply,
        true);
}

void TowerScript::OnDestroy() {
    // The listener is registered with a bare pointer to this object, so it must be removed before
    // the object goes, or the next strike on any structure would call into a dead one.
    if (listening_) {
        Messenger::RemoveListener(MatchEvents::ON_HIT_DEFENSE, this, &TowerScript::OnHitDefense);
        listening_ = false;
    }
}

// False for towers, and for a portal whose linked tower is gone, inactive or fallen. It is worked
// out afresh at each strike, so protection ends with the tower and needs no update of the portal.
bool TowerScript::IsProtected() const {
    // A fallen tower that lingers for its last shot no longer protects: the other client, which
    // fires no shot, sees it go at once.
    return IsPortal() && towerLinked && towerLinked->isActiveAndEnabled() &&
           !towerLinked->destroyed;
}

// The comparison is strict: a portal still takes strikes at 1 and ignores them from 2, a tower
// still takes them at 2 and ignores them from 3.
bool TowerScript::IsGuarded() const {
    return IsPortal() ? NumberHit > 1 : NumberHit > 2;
}

// The fall is started before the new value is stored, so code run by it still reads the old life
// from GetHp. An equal or higher value skips the fall and the blink and just updates the bar.
void TowerScript::SetHP(int32_t hp) {
    if (hp < hp_) {
        if (hp <= 0) {
            if (IsPortal()) {
                DestroyPortal();
            } else {
                DestroyTower(true, false);
            }
        } else {
            if (!IsPortal() && ImpactLight && !gameObject()->activeInHierarchy()) {
                // A tower the tutorial has taken out keeps no hit light.
                StopHPLight_Tower();
            } else if (!IsPortal() && ImpactLight) {
                // The tower is passed as a parameter, not captured: the routine's frame keeps its
                // parameters, whereas captures would die with the temporary lambda at the end of
                // this statement. The reference is tested after the wait because the tower may be
                // destroyed within that second.
                StartCoroutine([](engine::Ref<TowerScript> self) -> engine::Routine {
                    co_await engine::WaitForSeconds(1.0f);
                    if (self) {
                        self->StopHPLight_Tower();
                    }
                }(engine::Ref<TowerScript>(this)));
            }
            // Two blinks running at once would flip the same pictures against each other, so the
            // earlier one is stopped first.
            if (blink_) {
                StopCoroutine(blink_);
            }
            if (HP_Bar_Container && gameObject()->activeInHierarchy()) {
                blink_ = StartCoroutine(
                    blinkHPBar(MatchDefines::Float("HEALTH_BAR_BLINK_FREQUENCY", 0.8f),
                               MatchDefines::Float("HEALTH_BAR_BLINK_TIME", 1.0f), HP_Bar_Container,
                               colorToApply));
            }
        }
    }
    hp_ = hp;
    StructureLifeBar::SizeFill(HP_Bar_Container.get(), hp, HP);
}

engine::Routine TowerScript::blinkHPBar(float frequency, float duration,
                                        engine::Ref<engine::RectTransform> bar, core::Color color) {
    std::vector<engine::Ref<engine::Image>> pictures;
    if (bar && bar->childCount() > 0) {
        // Walks the tree under the bar's first child with an explicit stack and keeps the images
        // on nodes without children. Children are pushed last to first, so they are popped in
        // their order in the scene.
        std::vector<engine::Transform*> pending{bar->GetChild(0)};
        while (!pending.empty()) {
            engine::Transform* node = pending.back();
            pending.pop_back();
            if (node->childCount() == 0) {
                if (auto* image = node->GetComponent<engine::Image>()) {
                    pictures.emplace_back(image);
                }
            }
            for (int32_t i = node->childCount() - 1; i >= 0; --i) {
                pending.push_back(node->GetChild(i));
            }
        }
    }
    const float start = engine::Time::realtimeSinceStartup();
    // A higher frequency means a shorter pause, never below 0. The defaults 0.8 and 1.0 give a
    // pause of 0.2 seconds and about five flips.
    const float pause = std::max(1.0f - frequency, 0.0f);
    while (engine::Time::realtimeSinceStartup() < start + duration) {
        for (auto& picture : pictures) {
            // A picture destroyed during a pause means the bar is being taken apart or rebuilt, so
            // the whole blink ends.
            if (!picture) {
                co_return;
            }
            picture->color = picture->color == core::Color::white() ? color : core::Color::white();
        }
        co_await engine::WaitForSecondsRealtime(pause);
    }
    co_await engine::WaitForSecondsRealtime(2.0f * pause);
    // The flips may stop on white: starting from the side's colour, the fifth flip leaves the
    // pictures white. The colour is therefore written once more at the end.
    for (auto& picture : pictures) {
        if (picture) {
            picture->color = color;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Strikes

void Tower_DefenseCollider::OnHit(core::Vector2 point, engine::GameObject* hero, float percent) {
    if (!gameObject()->activeInHierarchy()) {
        return;
    }
    lastColPoint = point;
    engine::Transform* defence = transform();
    engine::Transform* structure =
        defence->parent() != nullptr ? defence->parent()->parent() : nullptr;
    // Each listening structure receives this and compares the first argument with its own
    // transform. A collider with fewer than two ancestors sends null, which matches none of them.
    Messenger::Broadcast(MatchEvents::ON_HIT_DEFENSE, structure, defence, hero, percent);
}

TowerScript* Tower_DefenseCollider::Structure() const {
    engine::Transform* parent = transform()->parent();
    engine::Transform* structure = parent != nullptr ? parent->parent() : nullptr;
    return structure != nullptr ? structure->GetComponent<TowerScript>() : nullptr;
}

void TowerScript::OnHitDefense(engine::Transform* structure, engine::Transform* defence,
                               engine::GameObject* heroObject, float percent) {
    (void)defence;
    if (structure != transform() || IsGuarded()) {
        return;
    }
    // A charge is spent before protection is considered, so a protected portal loses charges too.
    // Without charges it takes no damage, but the strike still goes on to draw return fire.
    if (nb_HitAbsorb > 0) {
        Decrement_nb_HitAbsorb();
    } else if (!IsPortal()) {
        DamageTower(heroObject, percent);
    } else if (!IsProtected()) {
        DamagePortal(heroObject, percent);
    }
    // The guard is read again because the damage step runs other code; if it holds by now, there
    // is no return fire and no extra hit.
    if (IsGuarded()) {
        return;
    }
    StrikeBack(heroObject);
    if (GameConstants::isTutorial) {
        QGAnalytics::LogActivity("Tuto_HitTower", core::Value(gameObject()->name()));
    }
    HeroScript* hero = StructureHero::FromObject(heroObject);
    if (hero == nullptr) {
        return;
    }
    const int32_t n = ExtraHitsFor(*hero);
    // The extra hits are capped by what the guard leaves. A tower at NumberHit 2 struck with a
    // triple hit gets min(3 - 2, 2) = 1, and a portal at 0 gets both.
    const int32_t nbExtraHit = std::min((IsPortal() ? 2 : 3) - NumberHit, n);
    if (nbExtraHit > 0 && gameObject()->activeInHierarchy()) {
        // The turn object is made now, at the first strike, and the routine asks it later instead
        // of the session, which may have moved on by then.
        hero->StartCoroutine(CoroutineHeroExtraAttack(engine::Ref<TowerScript>(this),
                                                      engine::Ref<HeroScript>(hero), nbExtraHit,
                                                      StructureHero::ExtraHitTurn()));
    }
}

void TowerScript::StrikeBack(engine::GameObject* hero) {
    // Only the client playing its own turn fires here; recorded shots are repeated through the
    // OnReplaySimulation methods instead.
    if (hero == nullptr || !ArenaSession::IsLocalTurn()) {
        return;
    }
    AddAtNearbyList(hero);
    if (Network_Synchronizator* sync = Network_Synchronizator::Instance()) {
        sync->Start_Sampler("Tower_OnHitDefense");
    }
    LaunchProjectile(hero);
}

// The sources do not add up: the first match decides, and the triple hit is tested first, so a
// hero with both a triple and a double hit gets 2 extra hits, not 3. The piercing power counts
// only when no alteration applies.
int32_t TowerScript::ExtraHitsFor(HeroScript& hero) const {
    const HeroAlterationMgr& alt = hero.heroAlterationMgr;
    if (alt.HasSpecialAlterationID(ALT::ALT_TRIPLE_HIT)) {
        return 2;
    }
    if (alt.HasSpecialAlterationID(ALT::ALT_DOUBLE_HIT) ||
        (alt.HasSpecialAlterationID(ALT::ALT_DOUBLE_HIT_ONLY_ON_TOWERS) && !IsPortal()) ||
        alt.HasSpecialAlterationID(ALT::ALT_DOUBLE_HIT_TOWERS_AND_PORTALS)) {
        return 1;
    }
    using Target = ArenaPowers::PiercingTarget;
    const Target target = ArenaPowers::Current().PiercingHit(hero);
    if (target == Target::NONE) {
        return 0;
    }
    // Any piercing target other than NONE covers towers; a portal needs one of the two values
    // tested below.
    if (!IsPortal()) {
        return 1;
    }
    return target == Target::TOWER_AND_PORTAL || target == Target::EVERY_BUILDINGS ? 1 : 0;
}

void TowerScript::DamageTower(engine::GameObject* heroObject, float percent) {
    StrikeStructure(heroObject, percent, false, ArenaSession::DecidesTurn());
}

void TowerScript::DamagePortal(engine::GameObject* heroObject, float percent) {
    StrikeStructure(heroObject, percent, true, ArenaSession::DecidesTurn());
}

void TowerScript::StrikeStructure(engine::GameObject* heroObject, float percent, bool portal,
                                  bool decides) {
    ArenaSession::SpawnEffect(Particles_Manager::PARTICLE_TOWER_DAMAGE, transform()->position());
    if (MatchTutorialHooks* tutorial = MatchTutorialHooks::InTutorial()) {
        if (portal) {
            tutorial->OnPortalHit(this);
        } else {
            tutorial->OnTowerHit(this);
        }
    }
    ArenaSession::PlaySound("AudioS TowerHit");
    HeroScript* hero = StructureHero::FromObject(heroObject);
    if (hero == nullptr) {
        return;
    }
    // The power and the hit count come before the damage, so they still find the structure with
    // its life from before this strike.
    ArenaPowers::Current().OnHitTower(*this, *hero);
    hero->increment_tower_hit();
    if (decides) {
        ApplyStructureDamage(*hero, percent);
    }
}

// The full damage is recorded, not the life actually left: a strike of 150 on 100 life records
// 150. The hero is passed first, as the source, because StructurePlayback expects a HeroScript
// there for this kind of record.
void TowerScript::ApplyStructureDamage(HeroScript& hero, float percent) {
    const int32_t d = StructureHero::StructureDamage(hero, percent);
    SetHP(hp_ - d);
    if (Network_Synchronizator* sync = Network_Synchronizator::Instance()) {
        const GoColliderIndexed* target =
            physicalCollider ? physicalCollider->gameObject()->GetComponent<GoColliderIndexed>()
                             : nullptr;
        sync->AddCollisionInfo_Sampler(&hero, target, {0.0f, 0.0f},
                                       MoveRecordFormat::CollisionType::HERO_TOWER_DEFENSE,
                                       ArenaSession::DamageArgs(d));
    }
}

// Each wait can outlive the hero or the structure, so both references are tested again after it.
// Losing the hero ends the routine, while losing the structure only cancels the hits.
engine::Routine TowerScript::CoroutineHeroExtraAttack(engine::Ref<TowerScript> tower,
                                                      engine::Ref<HeroScript> hero,
                                                      int32_t nbExtraHit,
                                                      StructureHero::ExtraHitTurn turn) {
    // One multi-hit at a time per hero, whatever structure it is on.
    if (!hero || hero->bIsDoingMultiHitOnBuilding) {
        co_return;
    }
    StructureHero::ExtraHitPose pose(*hero, false);
    for (int32_t i = 0; i < nbExtraHit; ++i) {
        co_await pose.Half(true);
        if (!hero) {
            co_return;
        }
        // Return fire is drawn halfway through the swing, before this hit's damage, whereas the
        // first strike in OnHitDefense does its damage first.
        if (tower && turn.StrikesBack()) {
            tower->StrikeBack(hero->gameObject());
        }
        co_await pose.Half(false);
        if (!hero) {
            co_return;
        }
        // A fallen structure takes no further hit, so its life is never lowered twice.
        if (!tower || tower->destroyed) {
            // Continuing instead of returning lets the hero finish the remaining swings and reach
            // the release of the pose and the inactivity check below.
            continue;
        }
        if (tower->IsPortal() && tower->IsProtected()) {
            continue;
        }
        if (tower->nb_HitAbsorb > 0) {
            tower->Decrement_nb_HitAbsorb();
        } else {
            tower->StrikeStructure(hero->gameObject(), 1.0f, false, turn.Decides());
        }
    }
    pose.Release();
    if (tower) {
        ArenaPowers::Current().OnDoubleHitBuilding(*hero, tower->gameObject());
    }
    if (PlayerControl* control = PlayerControl::Instance()) {
        control->CheckAllHeroesInactive("", false);
    }
    hero->RefreshLocalScale(-1);
}

// The host is told the count before the change, which serves as the new charge's index. Going from
// 2 charges to 3 passes 2, and going back from 3 to 2 passes 2 again, so both calls name the same
// charge.
void TowerScript::Increment_nb_HitAbsorb() {
    if (ArenaHost* host = ArenaHost::Required("TowerScript")) {
        host->ShieldChargeAdded(ShieldHolder(*this), nb_HitAbsorb);
    }
    ++nb_HitAbsorb;
}

void TowerScript::Decrement_nb_HitAbsorb() {
    if (nb_HitAbsorb > 0) {
        if (ArenaHost* host = ArenaHost::Required("TowerScript")) {
            host->ShieldChargeUsed(ShieldHolder(*this), nb_HitAbsorb - 1);
        }
    }
    nb_HitAbsorb = std::max(nb_HitAbsorb - 1, 0);
    // Callers in this code check for a charge first, so for them the break plays when the last one
    // is spent.
    if (nb_HitAbsorb == 0 && ArenaPowers::Current().RampartActive(owner)) {
        ArenaPowers::Current().RampartShieldBreak(gameObject());
    }
}

void TowerScript::Register() {
    // The strings are the names the fields are bound by, so renaming a field must leave its string
    // alone. Running state such as nb_HitAbsorb is not bound; Start sets it.
    engine::ComponentRegistry::Register<TowerScript>("TowerScript")
        .Base<GoColliderIndexed>()
        .Member("owner", &TowerScript::owner)
        .Member("type", &TowerScript::type)
        .Member("reflectionWaveContainer", &TowerScript::reflectionWaveContainer)
        .Member("reflectionWavePrefab", &TowerScript::reflectionWavePrefab)
        .Member("ImpactLight", &TowerScript::ImpactLight)
        .Member("ImpactColor1", &TowerScript::ImpactColor1)
        .Member("ImpactColor2", &TowerScript::ImpactColor2)
        .Member("ImpactColor3", &TowerScript::ImpactColor3)
        .Member("HP_Bar_Container", &TowerScript::HP_Bar_Container)
        .Member("mapPosition", &TowerScript::mapPosition)
        .Member("towerLinked", &TowerScript::towerLinked)
        .Member("opponentPortalLinked", &TowerScript::opponentPortalLinked)
        .Member("imgLinksTower", &TowerScript::imgLinksTower)
        .Member("goShieldLinked", &TowerScript::goShieldLinked)
        .Member("linkedCore", &TowerScript::linkedCore)
        .Member("linkedShadowSprite", &TowerScript::linkedShadowSprite)
        .Member("linkedVolumeSprite", &TowerScript::linkedVolumeSprite)
        .Member("damagePortal", &TowerScript::damagePortal)
        .Member("physicalCollider", &TowerScript::physicalCollider)
        .Member("MinesContainer", &TowerScript::MinesContainer)
        .Member("NumberHit", &TowerScript::NumberHit)
        .Member("analytics_field", &TowerScript::analytics_field);
}

void Tower_DefenseCollider::Register() {
    // No member is bound: the last point is written at each accepted hit, and the structure is
    // found through the hierarchy.
    engine::ComponentRegistry::Register<Tower_DefenseCollider>("Tower_DefenseCollider")
        .Base<GoColliderIndexed>();
}
