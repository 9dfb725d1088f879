// The hero's death: OnDeath credits the kill, the assists and the death and takes the hero off
// the arena; the death shrink ends it, with the soul, the level spikes and the kill reward left
// where it fell, and starts its return (HeroScriptReturn.cpp).
#include <algorithm>
#include <charconv>
#include <exception>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/pools/Particles_Manager.h"
#include "app/pools/Prefabs_Container.h"
#include "app/pools/QGSoundManager.h"
#include "core/Log.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/MissingPiece.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "match/heroes/HeroDefines.h"
#include "match/heroes/HeroFateHost.h"
#include "match/heroes/HeroRestHost.h"
#include "match/heroes/HeroScript.h"
#include "match/heroes/HeroScriptContext.h"
#include "match/heroes/HeroSoulScript.h"
#include "match/heroes/LevelSpikeOnGround.h"
#include "match/heroes/StackingForceManager.h"
#include "match/heroes/feedback/ScriptedParticleEffect.h"
#include "match/session/Analytics_Manager.h"
#include "match/session/Resources_Manager.h"
#include "match/session/Round_Manager.h"
#include "match/sync/Network_Synchronizator.h"
#include "ui/widgets/WidgetSteps.h"

namespace {

// Telemetry of the death, the killer's kill and each assist with their fight records, then the
// counters, the items and powers, and the turn manager's kill.
void CreditDeath(HeroScript& dead, HeroScript* killer, HeroFateHost* fate) {
    Analytics_Manager* analytics = Analytics_Manager::instance.get();
    if (analytics != nullptr) {
        analytics->SetAnalyticsHeroes(dead.uniqueID, "death", 1);
    }
    // Assists: every attacker of the kept rounds once, in round then hit order, never the
    // killer; none without a killer.
    std::vector<int32_t> assistIds;
    if (killer != nullptr) {
        if (analytics != nullptr) {
            analytics->SetAnalyticsHeroes(killer->uniqueID, "kill", 1);
            analytics->SetAnalyticsFightKill(killer->uniqueID, dead.uniqueID, 0);
        }
        std::set<int32_t> taken;
        for (const auto& [hitRound, ids] : dead.assistHeroes) {
            (void)hitRound;
            for (int32_t id : ids) {
                if (id == killer->uniqueID || !taken.insert(id).second) {
                    continue;
                }
                assistIds.push_back(id);
                if (analytics != nullptr) {
                    analytics->SetAnalyticsFightKill(id, dead.uniqueID, 1);
                    analytics->SetAnalyticsHeroes(id, "assist", 1);
                }
                if (HeroScript* helper = HeroScript::HeroById(id)) {
                    helper->assist += 1;
                }
            }
        }
    }
    dead.death += 1;
    if (fate != nullptr) {
        fate->OnKill(killer, dead, assistIds);
    }
    if (killer != nullptr) {
        if (Round_Manager* turn = Round_Manager::Instance()) {
            turn->OnKill(*killer);
        }
        killer->kill += 1;
    }
}

}  // namespace

int32_t HeroScript::DeathRuleIndex(int32_t round) {
    if (round <= 3) {
        return 1;
    }
    if (round <= 6) {
        return 2;
    }
    return round <= 9 ? 3 : 4;
}

int32_t HeroScript::RespawnRoundsAt(int32_t round) {
    return HeroDefines::Int("HERO_RESPAWN_TIMER" + std::to_string(DeathRuleIndex(round)), 1);
}

int32_t HeroScript::LevelsLostAt(int32_t round) {
    return HeroDefines::Int("HERO_DEATH_NB_LEVEL_LOST_" + std::to_string(DeathRuleIndex(round)), 0);
}

bool HeroScript::IsResurrectionPowerActive() const {
    const HeroFateHost* fate = HeroFateHost::Required("IsResurrectionPowerActive");
    return fate != nullptr && fate->PowerActive(HeroFateHost::Power::Resurrection, owner);
}

void HeroScript::OnDeathReplay(HeroScript* _srcHero, const RecordArgs* args) {
    const std::string* text = args != nullptr ? args->Find(kDeathLevelsArg) : nullptr;
    int32_t counted = 0;
    if (text == nullptr ||
        std::from_chars(text->data(), text->data() + text->size(), counted).ptr !=
            text->data() + text->size() ||
        counted < 0) {
        Die(_srcHero, std::nullopt);
        return;
    }
    Die(_srcHero, counted);
}

void HeroScript::OnDeath(HeroScript* _srcHero) {
    Die(_srcHero, std::nullopt);
}

void HeroScript::Die(HeroScript* _srcHero, std::optional<int32_t> levelsCounted) {
    HeroFateHost* const fate = HeroFateHost::Required("Die");
    // A linked ally's death pays the link's owner first.
    if (fate != nullptr) {
        fate->OnLinkedHeroDeath(*this);
    }
    // A dead hero is not pushed by the knock-back stored on it.
    if (StackingForceManager* store = StackingForceManager::Instance()) {
        store->OnHeroDie(this);
    }
    engine::Transform* self = transform();
    setHP(0);
    ui::SetChildShown(self, "Target", false);
    ui::SetChildShown(self, "Animated_Graphics_Container/Animated_Graphics/CircleSpikes", false);
    if (IsResurrectionPowerActive() || std::exchange(isSavedByPlayedCharge, false)) {
        isEntityResurrectionBeingUsed = true;
        isWaitingEndMoveToBeResurrected = true;
    }
    const Round_Manager* rounds = Round_Manager::Instance();
    const int32_t round = rounds != nullptr ? rounds->roundCounter : 0;
    // The client deciding the move counts the levels and its death record carries the count,
    // so that the other client and every replay take the same (their round and powers need
    // not stand as they did live when the record plays).
    nbLevelsCountedLost = levelsCounted.has_value()       ? *levelsCounted
                          : isEntityResurrectionBeingUsed ? 0
                                                          : LevelsLostAt(round);
    // The death takes its levels off the hero, never below level 1; the side's level-ups buy
    // them back up to the tier.
    nbLevelsLostByLastDeath = std::clamp(nbLevelsCountedLost, 0, std::max(level - 1, 0));
    if (nbLevelsLostByLastDeath > 0) {
        LevelDownHero(level - nbLevelsLostByLastDeath);
    }
    // The levels this death costs are no longer the level-up effect's to take back.
    if (fate != nullptr) {
        fate->OnHeroLostLevels(*this, nbLevelsCountedLost);
    }
    CreditDeath(*this, _srcHero, fate);
    // Out of its bush through the bush's live exit (recorded) before it is moved away.
    LeaveBushLive();
    if (fate != nullptr) {
        fate->OnSpellsDead(*this);
    }
    spellEffectMgr.RemoveAllEffects();
    heroAlterationMgr.RemoveAllAlterations();
    set_canBeActivated(false);

    const int32_t rounds_ = RespawnRoundsAt(round);
    deadNbRound = rounds_;
    nbRoundTillResurrection = rounds_;
    if (engine::Text* text = respawnTimeText.get()) {
        text->SetText(std::to_string(rounds_));
    }
    if (Particles_Manager* particles = Particles_Manager::Instance().get()) {
        particles->SpawnParticle(owner == PLAYER_ID::PLAYER_1
                                     ? Particles_Manager::PREFAB_PARTICLE_DEATH_RED
                                     : Particles_Manager::PREFAB_PARTICLE_DEATH_BLUE,
                                 self->position());
    }
    isDying = true;
    set_deadImage(true);
    RefreshLifeBar(false);
    if (QGSoundManager* sounds = QGSoundManager::instance().get()) {
        sounds->PlayOneShot("AudioS Death");
    }
    // A dead hero sees nothing: its circle lets go of the heroes it saw before it goes off.
    if (engine::Transform* sight = engine::FindPiece(self, "pref_VisionCollider")) {
        if (fate != nullptr) {
            fate->ReleaseSight(*sight->gameObject());
        }
    }
    heroctx::SetChildCircleEnabled(self, "pref_VisionCollider", false);
    SetPhysics(false, "OnDeath");
    heroctx::SetChildCircleEnabled(self, "Hero_Visibility", false);
    ui::SetChildShown(self, "Static_Effects", false);
    if (engine::Rigidbody2D* rb = RigidbodyHero()) {
        rb->SetVelocity({0.0f, 0.0f});
    }
    heroctx::Reparent(self, heroctx::HeroesContainer(true));
    jungleDotRemainingTickNumber = 0;
    if (!isEntityResurrectionBeingUsed) {
        specialAltMoveSup = false;
    }
    if (fate != nullptr) {
        fate->OnHeroDead(*this);
    }
    if (isInBush) {
        set_isInBush(false, nullptr);
        CheckVisibility(false);
    }
}

HeroScript* HeroScript::HeroById(int32_t id) {
    const HeroFateHost* fate = HeroFateHost::Required("HeroById");
    return fate != nullptr ? fate->HeroById(id) : nullptr;
}

void HeroScript::LeaveBushLive() {
    if (HeroFateHost* fate = HeroFateHost::Required("LeaveBushLive")) {
        fate->LeaveBush(*this);
    }
}

void HeroScript::set_deadImage(bool visible) {
    if (visible) {
        timerDeadAnim = 0.0f;
    } else if (engine::Transform* fog = engine::FindPiece(transform(), "FOGRevealer")) {
        const float twice = 2.0f * static_cast<float>(visionRange);
        fog->SetLocalScale({twice, twice, 2.0f});
    }
    if (engine::RawImage* face = heroImage.get()) {
        face->SetEnabled(true);
    }
}

void HeroScript::EndOfDeathAnimation() {
    HeroFateHost* const fate = HeroFateHost::Required("EndOfDeathAnimation");
    transform()->SetLocalScale({0.0f, 0.0f, 1.0f});
    if (!IsResurrectionPowerActive()) {
        DropSoulAndSpikes();
    }
    const PLAYER_ID other = heroctx::OtherSide(owner);
    const int32_t extra = fate != nullptr ? fate->ExtraGoldPerKill(other) : 0;
    const bool localHero = fate != nullptr && fate->LocalSide() == owner;
    Resources_Manager* resources = Resources_Manager::instance.get();
    if (resources != nullptr &&
        (!localHero || GameConstants::GAME_MODE_CURRENT == GameConstants::GAME_MODE::AI)) {
        const core::Vector3 at = transform()->position();
        // A reward that cannot be paid (its define missing) must not keep the hero dead.
        try {
            resources->PopRewards("kill", "BASE_HERO_KILL", core::Vector2(at), {0.0f, 1.0f}, false,
                                  false, localHero, extra);
            if (extra > 0 && fate != nullptr) {
                fate->ShowPowerOnBoard(HeroFateHost::Power::BountyKill,
                                       std::to_string(extra) + " more gold for the kill of hero " +
                                           std::to_string(uniqueID));
            }
        } catch (const std::exception& error) {
            core::Log::Warning("heroes", std::string("kill reward not paid: ") + error.what());
        }
    }
    if (engine::Transform* fog = engine::FindPiece(transform(), "FOGRevealer")) {
        fog->SetLocalScale({0.0f, 0.0f, 0.0f});
    }
    transform()->SetLocalScale({0.0f, 0.0f, 1.0f});
    transform()->SetPosition(SelectSpawnerPositionForDeath());
    set_deadImage(false);
    timerDeadAnim = -1.0f;
    if (!isWaitingEndMoveToBeResurrected) {
        // The return is fresh motion of the move that killed the hero: its half second of
        // respawn gets the recorder's watchdog its time again, as a push of the respawn does.
        if (heroctx::IsRecording() && heroctx::PlaysThisTurn(fate)) {
            Network_Synchronizator::Instance()->Start_Sampler("EndOfDeathAnimation");
        }
        set_isDying(false);
        resurrectHero(isEntityResurrectionBeingUsed);
    }
}

void HeroScript::DropSoulAndSpikes() {
    Prefabs_Container* pool = Prefabs_Container::Instance().get();
    if (pool == nullptr) {
        return;
    }
    const core::Vector3 at = transform()->position();
    if (showHeroSoul) {
        engine::GameObject* soul =
            pool->GetGO(Prefabs_Container::PREFAB_HERO_SOUL, at, core::Quaternion::Identity());
        if (soul != nullptr) {
            goHeroSoul = engine::Ref<engine::GameObject>(soul);
            if (engine::GameObject* dead = heroctx::HeroesContainer(true).get()) {
                soul->transform()->SetParent(dead->transform());
            }
            if (auto* box = soul->GetComponent<engine::BoxCollider2D>()) {
                box->SetEnabled(true);
            }
            if (soul->transform()->childCount() > 0) {
                soul->transform()->GetChild(0)->gameObject()->SetActive(true);
            }
            HeroSoulScript* script = soul->GetComponent<HeroSoulScript>();
            if (script == nullptr) {
                script = soul->AddComponent<HeroSoulScript>();
            }
            script->Init(this);
            const engine::Gradient& side =
                owner == PLAYER_ID::PLAYER_1 ? pool->gradColorPlayer1 : pool->gradColorPlayer2;
            for (ScriptedParticleEffect* effect :
                 soul->GetComponentsInChildren<ScriptedParticleEffect>(true)) {
                effect->colorOverLifetime = side;
            }
        }
    }
    const HeroFateHost* fate = HeroFateHost::Required("DropSoulAndSpikes");
    const bool localHero = fate != nullptr && fate->LocalSide() == owner;
    if (!localHero && showLevelSpikesOnGround && nbLevelsLostByLastDeath > 0) {
        engine::GameObject* spikes = pool->GetGO(Prefabs_Container::PREFAB_LEVEL_SPIKE_ON_GROUND,
                                                 at, core::Quaternion::Identity());
        if (spikes != nullptr) {
            LevelSpikeOnGround* ground = spikes->GetComponent<LevelSpikeOnGround>();
            if (ground == nullptr) {
                ground = spikes->AddComponent<LevelSpikeOnGround>();
            }
            ground->Init(nbLevelsLostByLastDeath);
            spikes->SetName("DeathSpikes");
            if (engine::GameObject* top = engine::GameObject::Find(
                    "GameCanvas/GameCanvasContent/Elements/Elements_Top")) {
                spikes->transform()->SetParent(top->transform());
            }
        }
    }
}

void HeroScript::set_isDying(bool _isDying) {
    isDying = _isDying;
    if (!_isDying) {
        HeroFateHost* fate = HeroFateHost::Required("set_isDying");
        if (heroctx::PlaysThisTurn(fate) && fate != nullptr) {
            if (HeroRestHost* rest = HeroRestHost::Required("set_isDying")) {
                rest->CheckAllHeroesInactive("set_isDying", false);
            }
        }
    }
}

HeroSoulScript* HeroScript::getHeroSoul() const {
    engine::GameObject* soul = goHeroSoul.get();
    return soul == nullptr ? nullptr : soul->GetComponent<HeroSoulScript>();
}

void HeroScript::removeSoul() {
    engine::GameObject* soul = goHeroSoul.get();
    if (soul == nullptr) {
        return;
    }
    soul->SetActive(false);
    if (HeroSoulScript* script = soul->GetComponent<HeroSoulScript>()) {
        script->Desactivate();
    }
}
