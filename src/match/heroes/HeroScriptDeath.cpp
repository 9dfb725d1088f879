// The hero's death, return and recall: OnDeath credits the kill, the assists and the death and
// takes the hero off the arena; the death shrink ends it; the hero comes back at the spawn point
// farthest from its team mates (or where it died under the resurrection power), at once or
// after its rounds of death.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/pools/Particles_Manager.h"
#include "app/pools/Prefabs_Container.h"
#include "app/pools/QGSoundManager.h"
#include "core/Log.h"
#include "core/Random.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/MissingPiece.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "match/arena/Bush.h"
#include "match/arena/CoreScript.h"
#include "match/arena/VisionCollider.h"
#include "match/control/PlayerControl.h"
#include "match/control/Player_UI.h"
#include "match/heroes/HeroDefines.h"
#include "match/heroes/HeroRespawn_Checker.h"
#include "match/heroes/HeroScript.h"
#include "match/heroes/HeroSoulScript.h"
#include "match/heroes/LevelSpikeOnGround.h"
#include "match/heroes/StackingForceManager.h"
#include "match/heroes/feedback/HeroRezFeedback.h"
#include "match/heroes/feedback/ScriptedParticleEffect.h"
#include "match/items/GamePlayEntity_Manager.h"
#include "match/items/powers/PowerContext.h"
#include "match/items/slots/Player_Items.h"
#include "match/session/Analytics_Manager.h"
#include "match/session/Resources_Manager.h"
#include "match/session/Round_Manager.h"
#include "match/spells/framework/SpellBase.h"
#include "match/spells/support/SpellKnowledgeTransfer.h"
#include "match/spells/support/SpellVoraciousWisdom.h"
#include "match/sync/Network_Synchronizator.h"
#include "ui/widgets/WidgetSteps.h"

namespace {

void SetChildCircleEnabled(engine::Transform* root, const char* path, bool enabled) {
    if (engine::Transform* child = root->Find(path)) {
        if (auto* circle = child->gameObject()->GetComponent<engine::CircleCollider2D>()) {
            circle->SetEnabled(enabled);
        }
    }
}

void Reparent(HeroScript& hero, const engine::Ref<engine::GameObject>& container) {
    if (engine::GameObject* parent = container.get()) {
        hero.transform()->SetParent(parent->transform());
    }
}

engine::Ref<engine::GameObject> SyncContainer(bool dead) {
    Network_Synchronizator* sync = Network_Synchronizator::Instance();
    if (sync == nullptr) {
        return {};
    }
    return dead ? sync->heroesDeadContainer : sync->heroesContainer;
}

bool IsRecording() {
    const Network_Synchronizator* sync = Network_Synchronizator::Instance();
    return sync != nullptr && sync->isSamplerActive;
}

bool IsLocalTurn() {
    const PlayerControl* control = PlayerControl::Instance();
    const Round_Manager* rounds = Round_Manager::Instance();
    return control != nullptr && rounds != nullptr && rounds->player_turn == control->player_owner;
}

// This device plays the turn's moves and closes them: its own turns, and in a game against the
// computer the computer's turns too (their moves are recorded here as well, and a death or a
// respawn that ends after the last hero came to rest is what closes the move).
bool PlaysThisTurn() {
    return IsLocalTurn() || GameConstants::GAME_MODE_CURRENT == GameConstants::GAME_MODE::AI;
}

// This device plays the move back from its records: a replay, or online the other side's move.
bool PlaysMoveBack() {
    const GameConstants::GAME_MODE mode = GameConstants::GAME_MODE_CURRENT;
    return mode == GameConstants::GAME_MODE::REPLAY ||
           (mode == GameConstants::GAME_MODE::PVP && !IsLocalTurn());
}

GameConstants::PLAYER_ID OtherSide(GameConstants::PLAYER_ID side) {
    return side == GameConstants::PLAYER_ID::PLAYER_1 ? GameConstants::PLAYER_ID::PLAYER_2
                                                      : GameConstants::PLAYER_ID::PLAYER_1;
}

// A body's radius on the arena (its circle at the given scale).
float BodyRadius(const HeroScript& hero, float scale) {
    const engine::CircleCollider2D* circle = hero.circleCollider();
    return circle != nullptr ? circle->radius() * std::abs(scale) : 0.0f;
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
    const GamePlayEntity_Manager* powers = GamePlayEntity_Manager::instance.get();
    return powers != nullptr &&
           powers->HasEntityActive_WithOwner(GamePlayEntity_Manager::ENTITY_RESURRECTION, owner);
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
    // A linked ally's death pays the link's owner first.
    for (SpellKnowledgeTransferLink* link : SpellKnowledgeTransferLink::LinksOn(*this)) {
        link->OnTargetLinkedDeath();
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
    for (const auto& effect : spellEffectMgr.GetSpellEffects(
             HeroSpellsEffectManager::SPELL_EFFECT_VORACIOUS_WISDOM_LEVEL_UPS)) {
        if (auto* wisdom = dynamic_cast<SpellVoraciousWisdom*>(effect->spellOwner.get())) {
            wisdom->OnHeroLostLevels(*this, nbLevelsCountedLost);
        }
    }

    // Telemetry: this death, the killer's kill and each assist, with their fight records.
    Analytics_Manager* analytics = Analytics_Manager::instance.get();
    if (analytics != nullptr) {
        analytics->SetAnalyticsHeroes(uniqueID, "death", 1);
    }
    // Assists: every attacker of the kept rounds once, in round then hit order, never the
    // killer; none without a killer.
    std::vector<int32_t> assistIds;
    if (_srcHero != nullptr) {
        if (analytics != nullptr) {
            analytics->SetAnalyticsHeroes(_srcHero->uniqueID, "kill", 1);
            analytics->SetAnalyticsFightKill(_srcHero->uniqueID, uniqueID, 0);
        }
        std::set<int32_t> taken;
        for (const auto& [hitRound, ids] : assistHeroes) {
            (void)hitRound;
            for (int32_t id : ids) {
                if (id == _srcHero->uniqueID || !taken.insert(id).second) {
                    continue;
                }
                assistIds.push_back(id);
                if (analytics != nullptr) {
                    analytics->SetAnalyticsFightKill(id, uniqueID, 1);
                    analytics->SetAnalyticsHeroes(id, "assist", 1);
                }
                if (HeroScript* helper = HeroById(id)) {
                    helper->assist += 1;
                }
            }
        }
    }
    death += 1;
    if (Player_Items* items = Player_Items::get_Instance()) {
        items->OnKill(_srcHero, this, assistIds);
    }
    GamePlayEntity_Manager* powers = GamePlayEntity_Manager::instance.get();
    if (powers != nullptr) {
        powers->OnKill(_srcHero, this, assistIds);
    }
    if (_srcHero != nullptr) {
        if (Round_Manager* turn = Round_Manager::Instance()) {
            turn->OnKill(*_srcHero);
        }
        _srcHero->kill += 1;
    }
    // Out of its bush through the bush's live exit (recorded) before it is moved away.
    LeaveBushLive();
    if (HeroSpellsManager* spells = GetSpellMgr()) {
        spells->OnDead();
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
        if (auto* circle = sight->gameObject()->GetComponent<VisionCollider>()) {
            circle->ToDoBeforeDesactivation();
        }
    }
    SetChildCircleEnabled(self, "pref_VisionCollider", false);
    SetPhysics(false, "OnDeath");
    SetChildCircleEnabled(self, "Hero_Visibility", false);
    ui::SetChildShown(self, "Static_Effects", false);
    if (engine::Rigidbody2D* rb = RigidbodyHero()) {
        rb->SetVelocity({0.0f, 0.0f});
    }
    Reparent(*this, SyncContainer(true));
    jungleDotRemainingTickNumber = 0;
    if (!isEntityResurrectionBeingUsed) {
        specialAltMoveSup = false;
    }
    if (Player_Items* items = Player_Items::get_Instance()) {
        items->OnDead(this);
    }
    if (powers != nullptr) {
        powers->OnDead(this);
    }
    if (isInBush) {
        set_isInBush(false, nullptr);
        CheckVisibility(false);
    }
}

HeroScript* HeroScript::HeroById(int32_t id) {
    PlayerControl* control = PlayerControl::Instance();
    if (control == nullptr || control->heroesIDsDict.count(id) == 0) {
        return nullptr;
    }
    return control->heroesIDsDict.at(id).get();
}

void HeroScript::LeaveBushLive() {
    if (Bush* standing = bush.get()) {
        standing->OnTriggerExit2D(circleCollider());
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
    transform()->SetLocalScale({0.0f, 0.0f, 1.0f});
    if (!IsResurrectionPowerActive()) {
        DropSoulAndSpikes();
    }
    const PLAYER_ID other = OtherSide(owner);
    const GamePlayEntity_Manager* powers = GamePlayEntity_Manager::instance.get();
    const int32_t extra = powers != nullptr ? powers->ExtraGoldPerKill(other) : 0;
    const PlayerControl* control = PlayerControl::Instance();
    const bool localHero = control != nullptr && owner == control->player_owner;
    Resources_Manager* resources = Resources_Manager::instance.get();
    if (resources != nullptr &&
        (!localHero || GameConstants::GAME_MODE_CURRENT == GameConstants::GAME_MODE::AI)) {
        const core::Vector3 at = transform()->position();
        // A reward that cannot be paid (its define missing) must not keep the hero dead.
        try {
            resources->PopRewards("kill", "BASE_HERO_KILL", core::Vector2(at), {0.0f, 1.0f}, false,
                                  false, localHero, extra);
            if (extra > 0) {
                powerctx::ShowOnBoard(GamePlayEntity_Manager::ENTITY_BOUNTY_KILL,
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
        if (IsRecording() && PlaysThisTurn()) {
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
            if (engine::GameObject* dead = SyncContainer(true).get()) {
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
    const PlayerControl* control = PlayerControl::Instance();
    const bool localHero = control != nullptr && owner == control->player_owner;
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

bool HeroScript::IsSpotHeldByStriker(const core::Vector3& at) const {
    PlayerControl* control = PlayerControl::Instance();
    const Round_Manager* rounds = Round_Manager::instance.get();
    if (control == nullptr || rounds == nullptr || rounds->player_turn == owner ||
        (rounds->player_turn != PLAYER_ID::PLAYER_1 &&
         rounds->player_turn != PLAYER_ID::PLAYER_2)) {
        return false;
    }
    // Shrunk away, the returning hero has its size back at its return.
    const float mine = BodyRadius(*this, normalSize);
    for (const auto& entry : control->heroesScriptList(rounds->player_turn)) {
        const HeroScript* enemy = entry.get();
        if (enemy == nullptr || enemy->deadNbRound > 0 || enemy->isDying ||
            !enemy->gameObject()->activeInHierarchy()) {
            continue;
        }
        const float theirs = BodyRadius(*enemy, enemy->transform()->localScale().x);
        const core::Vector3 there = enemy->transform()->position();
        const float d = (core::Vector2(at) - core::Vector2(there)).magnitude();
        if (d < kSpotHeldReach * (mine + theirs)) {
            return true;
        }
    }
    return false;
}

core::Vector3 HeroScript::SelectSpawnerPositionForDeath() const {
    if (isEntityResurrectionBeingUsed) {
        return transform()->position();
    }
    PlayerControl* control = PlayerControl::Instance();
    if (control == nullptr) {
        return spawningPosition;
    }
    const auto& spawners =
        owner == PLAYER_ID::PLAYER_1 ? control->player1Spwaners : control->player2Spwaners;
    const PlayerControl::HeroList& mates = control->heroesScriptList(owner);
    // The safest point is the one farthest from its nearest team mate, the first on ties; a
    // point where a hero of the side on turn stands is passed over while another is free: its
    // strike would take the hero as soon as its body is back, there again at each return.
    const auto pick = [&](bool passHeld) -> std::optional<core::Vector3> {
        float best = 0.0f;
        std::optional<core::Vector3> result;  // none: no point farther than 0
        for (const auto& spawner : spawners) {
            const engine::GameObject* point = spawner.get();
            if (point == nullptr) {
                continue;
            }
            const core::Vector3 at = point->transform()->position();
            if (passHeld && IsSpotHeldByStriker(at)) {
                continue;
            }
            float nearest = 100000.0f;
            for (const auto& mate : mates) {
                const HeroScript* other = mate.get();
                if (other == nullptr || other == this) {
                    continue;
                }
                const core::Vector3 there = other->transform()->position();
                nearest = std::min(nearest, (core::Vector2(at) - core::Vector2(there)).magnitude());
            }
            if (nearest > best) {
                best = nearest;
                result = at;
            }
        }
        return result;
    };
    if (const std::optional<core::Vector3> free = pick(true)) {
        return *free;
    }
    return pick(false).value_or(spawningPosition);
}

void HeroScript::resurrectHero(bool _withEntityResurrection) {
    PlayerControl* control = PlayerControl::Instance();
    if (control != nullptr && control->IsPlayerTurn() && !IsRecording()) {
        if (Network_Synchronizator* sync = Network_Synchronizator::Instance()) {
            sync->Start_Sampler("resurrectHero");
        }
        control->StartCoroutine(EndResurrect());
    }
    timerDeadAnim = -1.01f;
    Reparent(*this, SyncContainer(false));
    if (engine::Text* text = respawnTimeText.get()) {
        text->gameObject()->SetActive(false);
    }
    deadNbRound = 0;
    if (engine::CircleCollider2D* circle = circleCollider()) {
        circle->SetIsTrigger(false);
    }
    ui::SetChildShown(transform(),
                      "Animated_Graphics_Container/Animated_Graphics/SpellEffect/Shield", true);
    const bool recording = IsRecording();
    if (_withEntityResurrection) {
        // What the board shows, for the census: a saved hero back where it fell.
        core::Log::Info("board", "saved: hero " + std::to_string(uniqueID) + " of side " +
                                     std::to_string(static_cast<int32_t>(owner)) + " back");
    }
    if (_withEntityResurrection || recording) {
        ReinitHero(transform()->position(), true);
    } else {
        ReinitHero_WithoutChangingPosition(true);
    }
    if (Particles_Manager* particles = Particles_Manager::Instance().get()) {
        engine::GameObject* effect = particles->SpawnParticle(
            _withEntityResurrection ? Particles_Manager::PARTICLE_HERO_REZ_BY_ENTITY_RESURRECTION
                                    : Particles_Manager::PARTICLE_HERO_REZ,
            transform()->position());
        if (effect != nullptr) {
            effect->SetName(_withEntityResurrection ? "ParticleEntityRez" : "ParticleRez");
            if (auto* feedback = effect->GetComponent<HeroRezFeedback>()) {
                feedback->InitFeedback(owner);
            }
            if (engine::GameObject* projectiles = engine::GameObject::Find(
                    "GameCanvas/GameCanvasContent/Elements/Projectiles_Container")) {
                effect->transform()->SetParent(projectiles->transform());
            }
            rezEffect = engine::Ref<engine::GameObject>(effect);
        }
    }
    RefreshLifeBar(false);
    if (Player_Items* items = Player_Items::get_Instance()) {
        items->OnHereoResurrection(this);
    }
    if (GamePlayEntity_Manager* powers = GamePlayEntity_Manager::instance.get()) {
        powers->OnOpponnentHeroResurrection(this);
        powers->OnHeroResurrection(this);
    }
    if (!forceRevealer && control != nullptr && owner == control->player_opponent() &&
        !IsWatchedInReplay()) {
        ui::SetChildShown(transform(), "FOGRevealer", false);
    }
    if (control != nullptr) {
        PlayerControl::ApplyHeroLayer(*this);
    }
    set_deadImage(false);
    ui::SetChildShown(transform(), "Static_Effects", true);
    SetChildCircleEnabled(transform(), "pref_VisionCollider", true);
    SetChildCircleEnabled(transform(), "Hero_Visibility", true);
    isEntityResurrectionBeingUsed = false;
    isWaitingEndMoveToBeResurrected = false;
}

engine::Routine HeroScript::EndResurrect() {
    co_await engine::WaitForSeconds{1.0f};
    if (PlayerControl* control = PlayerControl::Instance()) {
        control->CheckAllHeroesInactive("EndResurrect", false);
    }
}

void HeroScript::DecrementDeath(bool _isDecrementingByUsingResurrectPoint) {
    if (deadNbRound <= 0) {
        return;
    }
    deadNbRound -= 1;
    // A hero that died with no rounds to wait (a define of 0) has nothing to refill from.
    if (nbRoundTillResurrection > 0) {
        const int32_t step = get_baseHP() / nbRoundTillResurrection;
        setHP((nbRoundTillResurrection - deadNbRound) * step);
    }
    RefreshLifeBar(false);
    if (deadNbRound > 0) {
        canBeActivated = false;
        return;
    }
    resurrectHero(false);
    const PlayerControl* control = PlayerControl::Instance();
    if (_isDecrementingByUsingResurrectPoint && !hasBeenMovedByPlayer && control != nullptr &&
        owner == control->player_owner) {
        set_canBeActivated(true);
    }
}

void HeroScript::ReinitHero(core::Vector3 newPosition, bool _resetCaract) {
    // The respawn checker pushes opposing heroes away from the side's base (its core): the
    // checker's fixed fallback points lie outside this arena's frame, beyond its walls.
    core::Vector3 base{};
    if (const PlayerControl* control = PlayerControl::Instance()) {
        if (const CoreScript* core = control->PlayerCoreScript(owner)) {
            base = core->transform()->position();
        }
    }
    ReinitHero(newPosition, _resetCaract, base);
}

void HeroScript::ReinitHero(core::Vector3 newPosition, bool _resetCaract, core::Vector3 position) {
    LeaveBushLive();
    resetCaract = _resetCaract;
    isRespawning = true;
    SetPhysics(false, "ReinitHero");
    if (Player_Items* items = Player_Items::get_Instance()) {
        items->OnHeroColliderDisabled(this);
    }
    if (GamePlayEntity_Manager* powers = GamePlayEntity_Manager::instance.get()) {
        powers->OnHeroColliderDisabled(this);
    }
    if (newPosition.x == 0.0f && newPosition.y == 0.0f && newPosition.z == 0.0f) {
        newPosition = {spawningPosition.x, spawningPosition.y, 0.0f};
    }
    if (PlaysMoveBack()) {
        // The hero is back at once: the places come from the samples, and the deciding
        // client's half second of pushes is not replayed here. A record that follows the
        // return (a hit on the hero just back, written after the deciding client's half
        // second) may play at once, and must find the hero's life restored, not at none.
        if (engine::Rigidbody2D* rb = RigidbodyHero()) {
            rb->SetVelocity({0.0f, 0.0f});
        }
        transform()->SetPosition(newPosition);
        ReinitHero_LastStep();
        return;
    }
    engine::GameObject* checkerObject = nullptr;
    const Prefabs_Container* pool = Prefabs_Container::Instance().get();
    if (pool != nullptr && !pool->prefab_HeroRespawnChecker.empty()) {
        checkerObject = engine::Instantiate(pool->prefab_HeroRespawnChecker);
    }
    if (checkerObject == nullptr) {
        checkerObject = engine::GameObject::Create("HeroRespawn_Checker");
    }
    checkerObject->transform()->SetPosition(newPosition);
    HeroRespawn_Checker* checker = checkerObject->GetComponent<HeroRespawn_Checker>();
    if (checker == nullptr) {
        checker = checkerObject->AddComponent<HeroRespawn_Checker>();
    }
    checker->InitRespawnChecker(owner, gameObject(), HeroDefines::Float("PUSHBACK_SPAWN", 0.0f),
                                position);
    respawnChecker = engine::Ref<HeroRespawn_Checker>(checker);
    if (engine::Rigidbody2D* rb = RigidbodyHero()) {
        rb->SetVelocity({0.0f, 0.0f});
    }
    transform()->SetPosition(newPosition);
}

void HeroScript::ReinitHero_LastStep() {
    if (resetCaract) {
        InitHeroWithHeroInfo(uniqueID, true, false, false);
    }
    SetPhysics(true, "ReinitHero_LastStep");
    RefreshLifeBar(false);
    set_isRespawning(false);
    CollisionRadius = InitCollisionRadius;
}

void HeroScript::ReinitHero_WithoutChangingPosition(bool _resetCaract) {
    resetCaract = _resetCaract;
    isReturningInPlace = true;
    if (engine::Rigidbody2D* rb = RigidbodyHero()) {
        rb->SetVelocity({0.0f, 0.0f});
    }
    StartCoroutine(ReinitHero_WithoutChangingPosition_LastStep());
}

engine::Routine HeroScript::ReinitHero_WithoutChangingPosition_LastStep() {
    co_await engine::WaitForSeconds{0.5f};
    if (resetCaract) {
        InitHeroWithHeroInfo(uniqueID, true, false, false);
    }
    isReturningInPlace = false;
}

void HeroScript::ReinitHeroWithoutCollision(core::Vector3 newPosition, bool _resetCaract) {
    LeaveBushLive();
    resetCaract = _resetCaract;
    isRespawningWithoutCollision = true;
    if (newPosition.x == 0.0f && newPosition.y == 0.0f && newPosition.z == 0.0f) {
        newPosition = {spawningPosition.x, spawningPosition.y, 0.0f};
    }
    if (engine::Rigidbody2D* rb = RigidbodyHero()) {
        rb->SetVelocity({0.0f, 0.0f});
    }
    transform()->SetPosition(newPosition);
    transform()->SetRotation(core::Quaternion::Identity());
    if (engine::Transform* face = engine::FindPiece(
            transform(), "Animated_Graphics_Container/Animated_Graphics/Hero_Image")) {
        if (auto* animator = face->gameObject()->GetComponent<engine::Animator>()) {
            animator->Play("NoAnim");
        }
        face->SetLocalRotation(core::Quaternion::Identity());
    }
    Reparent(*this, SyncContainer(false));
    if (engine::Image* prison = prisonImage.get()) {
        prison->gameObject()->SetActive(false);
    }
    if (engine::Image* circle = grayDeathCircle.get()) {
        circle->SetFillAmount(1.0f);
        circle->gameObject()->SetActive(false);
    }
    if (!gameObject()->activeSelf()) {
        gameObject()->SetActive(true);
    }
    StartCoroutine(ResetWithoutCollisionAfter(0.5f));
}

engine::Routine HeroScript::ResetWithoutCollisionAfter(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    resetIsRespawningWithoutCollision();
}

void HeroScript::resetIsRespawningWithoutCollision() {
    isRespawningWithoutCollision = false;
    if (resetCaract) {
        InitHeroWithHeroInfo(uniqueID, true, false, false);
    }
}

void HeroScript::Spawn() {
    const float delay = core::Random::Shared().Range(0.0f, 0.5f);
    set_OpponentVisibility(true, false);
    // Started on the registry, which stays active while the hero object is still hidden.
    if (PlayerControl* control = PlayerControl::Instance()) {
        control->StartCoroutine(SpawnAfter(engine::Ref<HeroScript>(this), delay));
    } else {
        SpawnDelay();
    }
}

engine::Routine HeroScript::SpawnAfter(engine::Ref<HeroScript> hero, float seconds) {
    co_await engine::WaitForSeconds{seconds};
    if (HeroScript* live = hero.get()) {
        live->SpawnDelay();
    }
}

void HeroScript::SpawnDelay() {
    gameObject()->SetActive(true);
    if (Particles_Manager* particles = Particles_Manager::Instance().get()) {
        particles->SpawnParticle(Particles_Manager::PARTICLE_WARP, transform()->position());
    }
}

void HeroScript::set_isDying(bool _isDying) {
    isDying = _isDying;
    if (!_isDying && PlaysThisTurn()) {
        if (PlayerControl* control = PlayerControl::Instance()) {
            control->CheckAllHeroesInactive("set_isDying", false);
        }
    }
}

void HeroScript::set_isRespawning(bool _isRespawning) {
    isRespawning = _isRespawning;
    if (!PlaysThisTurn()) {
        return;
    }
    PlayerControl* control = PlayerControl::Instance();
    if (_isRespawning) {
        control->areAllHeroesImmobile = false;
    } else {
        control->CheckAllHeroesInactive("set_isRespawning", false);
    }
}

void HeroScript::set_isWaitingEndMoveToBeResurrected(bool _b) {
    if (_b == isWaitingEndMoveToBeResurrected) {
        return;
    }
    isWaitingEndMoveToBeResurrected = _b;
    if (!_b) {
        set_isDying(false);
        resurrectHero(isEntityResurrectionBeingUsed);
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

void HeroScript::LaunchRecall(float _timerRecall) {
    timerRecall = _timerRecall;
    ui::SetChildShown(transform(),
                      "Animated_Graphics_Container/Animated_Graphics/Panel_TimerRecall", true);
}

void HeroScript::CancelRecall() {
    timerRecall = -1.0f;
    ui::SetChildShown(transform(),
                      "Animated_Graphics_Container/Animated_Graphics/Panel_TimerRecall", false);
}
