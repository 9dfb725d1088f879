/*
 * Carries out the fall of a tower or portal, once per structure, guarded by the destroyed flag.
 * DestroyTower and DestroyPortal handle sounds, links, shields and rewards, then both go through
 * OnDead. OnDead counts the fall, switches the object off now or after a delay if an attack is
 * still running, takes it out of the lists and pops the star. A falling portal brings down its
 * linked tower first, so one call can run the whole sequence twice.
 */
#include "match/arena/TowerScript.h"

#include <algorithm>

#include "app/pools/Particles_Manager.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Image.h"
#include "match/arena/ArenaPowers.h"
#include "match/arena/ArenaSession.h"
#include "match/arena/CoreScript.h"
#include "match/control/PlayerControl.h"
#include "match/session/Base_Manager.h"
#include "match/session/MatchDefines.h"
#include "match/session/MatchTutorialHooks.h"
#include "ui/widgets/WidgetSteps.h"

// A tower's or a portal's fall: its objects, the rewards and the star, its place in the
// registry and in its core's list of portals.

void TowerScript::DestroyTower(bool destroyObjects, bool coreDestroyed) {
    // A tower falls once: a late extra hit or damage record only lowers the stored life.
    if (destroyed) {
        return;
    }
    // Set before anything else, so a call that comes back here during the fall returns at the
    // guard above.
    destroyed = true;
    ArenaSession::PlaySound("AudioS TowerDestroy");
    ArenaSession::PlaySound("AudioS Small Explosion");
    ArenaSession::MakeReflectionWave(reflectionWavePrefab, reflectionWaveContainer,
                                     transform()->position());
    // When the core goes, link and shield vanish at once. Otherwise they go out over time on the
    // long-lived host, and destroyObjects decides whether the link is destroyed or just hidden.
    if (coreDestroyed) {
        if (imgLinksTower) {
            imgLinksTower->SetActive(false);
            engine::Destroy(imgLinksTower.get());
        }
        if (goShieldLinked) {
            goShieldLinked->SetActive(false);
            engine::Destroy(goShieldLinked.get());
        }
    } else {
        BlinkShieldOut(destroyObjects, true);
    }
    ui::SetShown(linkedShadowSprite, false);
    ui::SetShown(linkedVolumeSprite, false);
    const PlayerControl* control = PlayerControl::Instance();
    const CoreScript* ownCore = control != nullptr ? control->PlayerCoreScript(owner) : nullptr;
    // A fall that follows from the core's own destruction gives neither the portal buff nor
    // rewards. A core that cannot be found counts as standing.
    if (ownCore == nullptr || !ownCore->destroyed) {
        TowerScript* portal = opponentPortalLinked.get();
        // The buff routine runs on the portal itself, so the portal has to be active.
        if (portal != nullptr && portal->gameObject()->activeInHierarchy()) {
            portal->StartCoroutine(portal->TowerDestruction_ActivatingPortalBuff());
        }
        const bool localTower = owner == ArenaSession::LocalSide();
        // The opponent's tower pays in every mode, the local player's own tower only in AI mode.
        if (!localTower || GameConstants::GAME_MODE_CURRENT == GameConstants::GAME_MODE::AI) {
            const core::Vector3 p = transform()->position();
            ArenaSession::PopRewards(analytics_field, "TOWER", core::Vector2(p), localTower);
        }
    }
    // With the list empty, a shot still charging no longer finds its hero nearby and ends without
    // firing a cannon ball.
    nearbyEnemyColliders.clear();
    heroesInAOE.clear();
    if (MatchTutorialHooks* tutorial = MatchTutorialHooks::Hub()) {
        tutorial->OnTowerDestroyed(this);
    }
    OnDead();
}

void TowerScript::DestroyPortal() {
    if (destroyed) {
        return;
    }
    destroyed = true;
    // The remaining life is counted as hits, and at least one: with 2 life left NumberHit grows by
    // 2, with 0 left it grows by 1.
    NumberHit += std::max(hp_, 1);
    ArenaSession::MakeReflectionWave(reflectionWavePrefab, reflectionWaveContainer,
                                     transform()->position());
    if (towerLinked && towerLinked->GetHp() > 0) {
        // The second true selects immediate removal of link and shield. The tower still pays its
        // rewards if its core stands, since that test reads the core and not this flag.
        towerLinked->DestroyTower(true, true);
    }
    ui::SetShown(linkedShadowSprite, false);
    ui::SetShown(linkedVolumeSprite, false);
    ArenaSession::SpawnEffect(Particles_Manager::PARTICLE_PORTAL_DAMAGE, transform()->position());
    ArenaSession::PlaySound("AudioS TowerDestroy");
    const PlayerControl* control = PlayerControl::Instance();
    const CoreScript* ownCore = control != nullptr ? control->PlayerCoreScript(owner) : nullptr;
    if (ownCore == nullptr || !ownCore->destroyed) {
        const bool localPortal = owner == ArenaSession::LocalSide();
        if (!localPortal || GameConstants::GAME_MODE_CURRENT == GameConstants::GAME_MODE::AI) {
            const core::Vector3 p = transform()->position();
            ArenaSession::PopRewards(analytics_field, "PORTAL", core::Vector2(p), localPortal);
        }
    }
    if (MatchTutorialHooks* tutorial = MatchTutorialHooks::Hub()) {
        tutorial->OnPortalDestroyed(this);
    }
    OnDead();
    // Comes after OnDead, which has already taken this portal out of the core's list.
    if (linkedCore) {
        linkedCore->OnPortalDestroy(this);
    }
    nearbyEnemyColliders.clear();
    heroesInAOE.clear();
    RemoveBuff();
}

void TowerScript::OnDead() {
    ArenaSession::CountFall(owner, analytics_field);
    if (HP_Bar_Container) {
        engine::Destroy(HP_Bar_Container->gameObject());
    }
    // The shot routines run on this object, so with an attack in progress it stays active for a
    // while instead of being switched off here.
    if (nbAttackInProgress <= 0) {
        ArenaSession::SpawnEffect(Particles_Manager::PARTICLE_TOWER_LAST_HIT,
                                  transform()->position());
        gameObject()->SetActive(false);
        ArenaPowers::Current().OnTowerDestroy(*this);
    } else {
        StartCoroutine(waitBeforeDesactivation());
    }
    RemoveFromRegistry();
    PopStarOnDestroy();
}

void TowerScript::RemoveFromRegistry() {
    if (PlayerControl* control = PlayerControl::Instance()) {
        auto& list = control->towerList;
        list.erase(
            std::remove_if(list.begin(), list.end(),
                           [this](const engine::Ref<TowerScript>& t) { return t.get() == this; }),
            list.end());
        // A tower that is still firing leaves towerList but is kept in fallenTowersFiring, so
        // PlayerControl can still reach it until its shot is over.
        if (AttackInProgress()) {
            control->fallenTowersFiring.emplace_back(this);
        }
    }
    if (const Base_Manager* bases = Base_Manager::instance.get()) {
        // Both cores are tried without looking at the owner, stopping at the first that held this
        // object.
        for (const auto& base : {bases->goPlayer1_Base, bases->goPlayer2_Base}) {
            if (CoreScript* core = base ? base->GetComponent<CoreScript>() : nullptr) {
                if (core->RemovePortal(gameObject())) {
                    break;
                }
            }
        }
    }
}

engine::Routine TowerScript::waitBeforeDesactivation() {
    // The structure stays active during the wait, so its collider is disabled first to stop it
    // from being touched in that time.
    if (physicalCollider) {
        physicalCollider->SetEnabled(false);
    }
    co_await engine::WaitForSeconds(
        MatchDefines::Float("TOWER_ATTACK_DELAY_BEFORE_DESTRUCTION", 2.0f));
    gameObject()->SetActive(false);
    // Told after the object is switched off, the same order as in the immediate path of OnDead.
    ArenaPowers::Current().OnTowerDestroy(*this);
}

void TowerScript::PopStarOnDestroy() {
    if (!ArenaSession::StarsEnabled()) {
        return;
    }
    // Just the client whose turn it is sends the message, with true when the fallen structure is
    // its own. The star below is independent of this and pops for opposing structures only.
    if (ArenaSession::IsLocalTurn() &&
        GameConstants::GAME_MODE_CURRENT == GameConstants::GAME_MODE::PVP) {
        ArenaSession::SendTowerDestroyed(owner == ArenaSession::LocalSide());
    }
    if (owner != ArenaSession::LocalSide()) {
        ArenaSession::Pop_OneStar(transform()->position());
    }
}
