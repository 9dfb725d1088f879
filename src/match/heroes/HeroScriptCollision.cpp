// A hero's contacts: the contact hooks, the delayed handling of each contact two physics steps
// later (speed regain, then the first matching case), and the playback of the contact records
// the other client wrote.

#include <charconv>
#include <cmath>
#include <string>

#include "app/pools/Particles_Manager.h"
#include "app/pools/Prefabs_Container.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Instantiate.h"
#include "match/arena/CoreScript.h"
#include "match/arena/Jungle.h"
#include "match/arena/Obstacle.h"
#include "match/arena/TowerScript.h"
#include "match/heroes/HeroScript.h"
#include "match/heroes/HeroScriptContext.h"
#include "match/heroes/HeroStructureHits.h"
#include "match/items/GamePlayEntity_Manager.h"
#include "match/items/slots/Player_Items.h"
#include "match/spells/framework/SpellBase.h"

namespace {
using Key = MoveRecordFormat::CollisionKeyArgsAdditional;
constexpr float kDegreesPerRadian = 57.29578f;

// The object of the other collider (its own object, not its body's).
engine::GameObject* OtherObject(const engine::Collision2D& collision) {
    engine::Collider2D* other = collision.collider();
    return other != nullptr ? other->gameObject() : collision.gameObject();
}

core::Vector2 FirstPoint(const engine::Collision2D& collision) {
    return collision.contactCount() > 0 ? collision.GetContact(0).point : core::Vector2{};
}

core::Vector2 FirstNormal(const engine::Collision2D& collision) {
    return collision.contactCount() > 0 ? collision.GetContact(0).normal : core::Vector2{};
}

float DegreesFromTo(core::Vector2 from, core::Vector2 to) {
    return std::atan2(to.y - from.y, to.x - from.x) * kDegreesPerRadian;
}

// A whole number of a record argument; false when absent or not a plain decimal.
bool ArgInt(const RecordArgs* args, Key key, int32_t& out) {
    if (args == nullptr) {
        return false;
    }
    const std::string* text = args->Find(MoveRecordFormat::Name(key));
    if (text == nullptr || text->empty()) {
        return false;
    }
    const char* end = text->data() + text->size();
    int32_t value = 0;
    const auto [ptr, ec] = std::from_chars(text->data(), end, value);
    if (ec != std::errc() || ptr != end) {
        return false;
    }
    out = value;
    return true;
}

bool HasArg(const RecordArgs* args, Key key) {
    return args != nullptr && args->Find(MoveRecordFormat::Name(key)) != nullptr;
}

HeroScript* HeroOf(engine::GameObject* object) {
    return object != nullptr ? object->GetComponent<HeroScript>() : nullptr;
}

// A strike on a structure in this client's turn while no move is recorded opens one (a tower's
// return fire would open it right after and begin it afresh, and the next move would, for the
// core): true when it opened one.
bool OpenRecordingForStrike(const char* label) {
    return heroctx::IsLocalTurn() && PlayerControl::OpenMoveForStrike(label);
}
}  // namespace

void HeroScript::OnCollisionEnter2D(engine::Collision2D& collision) {
    const PlayerControl* control = heroctx::Control();
    if (control != nullptr && control->LayerAdjustMode) {
        return;
    }
    // Contacts are reported after the step that solved them; the speed before that step is
    // the speed the hero met the contact with.
    if (playing) {
        origineSpeed = speedAtStepStart_;
    }
    impactVelocityMagnitude = speedAtStepStart_;
    engine::GameObject* other = OtherObject(collision);
    if (other != nullptr && other->CompareTag("HERO")) {
        const HeroScript* hero = HeroOf(other);
        if (hero != nullptr && hero->IsFly() != IsFly()) {
            return;
        }
    }
    StartCoroutine(CoroutineDelayCollision(collision));
}

void HeroScript::OnCollisionStay2D(engine::Collision2D& collision) {
    const PlayerControl* control = heroctx::Control();
    if (control == nullptr || control->LayerAdjustMode ||
        control->goSelectedHero.get() != gameObject() || !heroctx::IsLocalTurn()) {
        return;
    }
    FileAimingContact(collision);
}

engine::Routine HeroScript::CoroutineDelayCollision(engine::Collision2D collision) {
    for (int32_t i = 0; i < kCollisionDelaySteps; ++i) {
        co_await engine::WaitForFixedUpdate{};
    }
    RegainSpeed();
    const PlayerControl* control = heroctx::Control();
    if (deadNbRound > 0 || (control != nullptr && control->isBeginningTurn) ||
        heroAlterationMgr.HasSpecialAlterationID(ALTERATION_TYPES::ALT_NO_DAMAGE)) {
        co_return;
    }
    ContactOutcome outcome = HandleContact(collision);
    if (outcome.commonTail) {
        if (heroAlterationMgr.HasSpecialAlterationID(ALTERATION_TYPES::ALT_JUNGLE_DOT)) {
            OnJungleDot_Damage();
        }
        outcome.breakQTE = false;
    }
    FanOutCollision(collision, outcome.breakQTE);
}

void HeroScript::RegainSpeed() {
    if (!playing ||
        currentSpeedLostModifierLevel > static_cast<int32_t>(speedLostModifiers.size())) {
        return;
    }
    const bool boots =
        heroAlterationMgr.HasSpecialAlterationID(ALTERATION_TYPES::ALT_ITEM_BOOT_LOST_SPEED);
    const std::string key =
        std::string(boots ? "BOOTS_LOST_REGAIN_BOUNCE_" : "VELOCITY_LOST_REGAIN_BOUNCE_") +
        std::to_string(currentSpeedLostModifierLevel);
    const float f = heroctx::DefineFloat(key, 0.0f);
    if (engine::Rigidbody2D* rb = RigidbodyHero()) {
        const core::Vector2 v = rb->velocity();
        const float current = v.magnitude();
        if (current < origineSpeed && current > 0.0f) {
            rb->SetVelocity(v + v.normalized() * (f * (origineSpeed - current)));
        }
    }
    origineSpeed = -1.0f;
    ++currentSpeedLostModifierLevel;
}

HeroScript::ContactOutcome HeroScript::HandleContact(const engine::Collision2D& collision) {
    ContactOutcome outcome;
    engine::GameObject* other = OtherObject(collision);
    if (other == nullptr) {
        return outcome;
    }
    const PLAYER_ID side = GetOwner();
    const PLAYER_ID turn = heroctx::TurnSide();
    const core::Vector2 point = FirstPoint(collision);

    // a. An enemy core.
    if (other->CompareTag("CORE_DEFENSE")) {
        const auto* core = other->GetComponentInParent<CoreScript>(true);
        if (core != nullptr && core->owner != side) {
            auto* defense = other->GetComponent<CoreDefense>();
            const bool opened = OpenRecordingForStrike("Hero strikes a core");
            herohits::DefenseOnHit(defense, point, gameObject());
            RecordCollision(defense, point, CollisionType::HERO_CORE_DEFENSE, nullptr);
            PlayerControl::CloseMoveOfStrike(opened, "Hero strikes a core");
            outcome.commonTail = true;
            return outcome;
        }
    }
    if (other->CompareTag("HERO")) {
        HeroScript* hero = HeroOf(other);
        if (hero != nullptr) {
            const PlayerControl* control = heroctx::Control();
            // b. An opponent, struck by the side that has the turn, within a recorded move:
            // a contact outside one (heroes pushed apart as the physics wakes at a switch of
            // turn) would reach neither the other client nor a replay.
            const bool sideHasTurn =
                (turn == owner && side == owner) || (turn != owner && side != owner);
            const Network_Synchronizator* sync = heroctx::Sync();
            const bool recorded = sync == nullptr || sync->isSamplerActive;
            if (hero->GetOwner() != side && sideHasTurn && recorded &&
                (control == nullptr || !control->isRepositioningHeroes) &&
                !isRespawningWithoutCollision && !hero->isRespawningWithoutCollision) {
                HitOpponentHero(hero, collision);
                outcome.breakQTE = hero->heroAlterationMgr.HasSpecialAlterationID(
                                       ALTERATION_TYPES::ALT_QTE_BREAK) ||
                                   (hero->spellEffectMgr.HasSpellEffect(
                                        HeroSpellsEffectManager::SPELL_EFFECT_CHARGE) &&
                                    (spell1ID == HeroSpellsManager::SPELL_SPORE ||
                                     spell2ID == HeroSpellsManager::SPELL_SPORE));
                for (HeroScript* h : {this, hero}) {
                    if (!h->isRiverAffected) {
                        ++h->riverHitCount;
                    }
                }
                return outcome;
            }
            // c. An ally, in its side's turn.
            if (hero->GetOwner() == side && turn == owner) {
                // The contact reaches this hero a few steps late: an ally that has left the board
                // since (a dispersion turned it into its ring) is not set moving, as nothing would
                // stop it there and its move would never end.
                if (hero->gameObject()->activeInHierarchy()) {
                    hero->set_isMoving(true);
                }
                heroctx::PlaySound("AudioS FriendHit");
                if (heroAlterationMgr.HasSpecialAlterationID(ALTERATION_TYPES::ALT_JUNGLE_DOT)) {
                    OnJungleDot_Damage();
                }
                spellEffectMgr.RemoveEffectWithSpellEffectID(
                    HeroSpellsEffectManager::SPELL_EFFECT_DEADLY_GRIP, true);
                return outcome;
            }
        }
    }
    // d. A tower or portal.
    if (other->CompareTag("TOWER_DEFENSE")) {
        auto* defense = other->GetComponent<Tower_DefenseCollider>();
        const bool opened = OpenRecordingForStrike("Hero strikes a tower");
        RecordCollision(defense, point, CollisionType::HERO_TOWER_DEFENSE, nullptr);
        herohits::DefenseOnHit(defense, point, gameObject());
        PlayerControl::CloseMoveOfStrike(opened, "Hero strikes a tower");
        outcome.commonTail = true;
        return outcome;
    }
    // e. A border, f. an obstacle.
    const bool border = other->CompareTag("BORDERS");
    if (border || other->CompareTag("OBSTACLE")) {
        heroctx::SpawnParticle(Particles_Manager::PARTICLE_OBSTACLE_HIT, {point.x, point.y, 0.0f});
        heroctx::PlaySound("AudioS ThudRock");
        if (!border) {
            if (auto* obstacle = other->GetComponent<CollidableObstacle>()) {
                obstacle->OnHitByHero(this, point);
            } else if (auto* slide = other->GetComponent<SliderObstacle>()) {
                slide->OnHitByHero(this, point);
            }
            if (!isRiverAffected) {
                ++riverHitCount;
            }
        }
        outcome.commonTail = true;
        return outcome;
    }
    // g. Anything else, the struck side of a hero contact included.
    return outcome;
}

void HeroScript::HitOpponentHero(HeroScript* struck, const engine::Collision2D& collision) {
    struck->set_isMoving(false);
    struck->set_OpponentVisibility(true, false);
    StoreKnockBack(struck, collision);
    heroctx::PlaySound("AudioS HeroCollision");
    const core::Vector2 from = core::Vector2(transform()->position());
    const core::Vector2 to = core::Vector2(struck->transform()->position());
    struck->AddHeroDmg(this, DegreesFromTo(from, to), FirstPoint(collision), 1.0f);
    FluidSplashes(struck->gameObject(), collision, struck->_prefabFluidSelfCollisionEffect.get());

    StrikeJungleBuffs(struck, false);
    if (heroAlterationMgr.HasSpecialAlterationID(ALTERATION_TYPES::ALT_JUNGLE_DOT)) {
        OnJungleDot_Damage();
    }
}

void HeroScript::StrikeJungleBuffs(HeroScript* struck, bool isReplay) {
    const bool scorched =
        spellEffectMgr.HasSpellEffect(HeroSpellsEffectManager::SPELL_EFFECT_SCORCHED_JUNGLE);
    if (heroAlterationMgr.HasSpecialAlterationID(ALTERATION_TYPES::ALT_JUNGLE_RANGE)) {
        const float damage = heroAlterationMgr.GetCaractAlterationsValue("attack_range") *
                             static_cast<float>(get_heroAttack(false));
        const core::Vector2 direction =
            core::Vector2(struck->transform()->position()) - core::Vector2(transform()->position());
        LaunchShockWave(struck, static_cast<int32_t>(std::nearbyint(damage)),
                        direction.normalized(), isReplay, scorched);
    }
    if (heroAlterationMgr.HasSpecialAlterationID(ALTERATION_TYPES::ALT_JUNGLE_DOT_BUFF) &&
        !scorched) {
        JungleBurnHandOver(struck);
    }
}

void HeroScript::JungleBurnHandOver(HeroScript* struck) {
    if (!struck->heroAlterationMgr.HasSpecialAlterationID(ALTERATION_TYPES::ALT_JUNGLE_DOT)) {
        struck->heroAlterationMgr.AddAlterationSpecial(ALTERATION_TYPES::ALT_JUNGLE_DOT, -1);
    }
    struck->jungleDotRemainingTickNumber = heroctx::DefineInt("JUNGLE_DOT_TICKS_NUMBER", 0);
    struck->jungleDot_DamageReceived = jungleDot_DamageDone;
    struck->SpawnOnSpellEffect(Particles_Manager::PARTICLE_AOE_FIRE_ON_HERO, "JungleDotParticle");
}

void HeroScript::FluidSplashes(engine::GameObject* at, const engine::Collision2D& collision,
                               engine::GameObject* templateObject) {
    if (templateObject == nullptr || at == nullptr) {
        return;
    }
    const auto* circle = at->GetComponent<engine::CircleCollider2D>();
    const float radius = circle != nullptr ? circle->radius() : 0.0f;
    const core::Vector2 normal = FirstNormal(collision);
    const core::Vector3 centre = at->transform()->position();
    const core::Vector3 offset{normal.x * radius, normal.y * radius, 0.0f};
    const core::Vector3 facing{normal.x, normal.y, 0.0f};
    const core::Vector3 right{1.0f, 0.0f, 0.0f};
    engine::Instantiate(templateObject, centre + offset,
                        core::Quaternion::FromToRotation(right, facing));
    engine::Instantiate(templateObject, centre - offset,
                        core::Quaternion::FromToRotation(right, facing * -1.0f));
}

void HeroScript::FanOutCollision(const engine::Collision2D& collision, bool breakQTE) {
    if (HeroSpellsManager* spells = GetSpellMgr()) {
        spells->OnCollide(collision, breakQTE);
    }
    if (Player_Items* items = Player_Items::get_Instance()) {
        items->OnCollide(this, collision);
    }
    if (GamePlayEntity_Manager* powers = GamePlayEntity_Manager::instance.get()) {
        powers->OnCollide(this, collision);
    }
    ++bounceCount;
}

void HeroScript::OnReplaySimulation_CollisionEnter(const CollisionInfo& colInfo) {
    const Network_Synchronizator* sync = heroctx::Sync();
    GoColliderIndexed* target = sync != nullptr ? sync->GetCollider(colInfo.idTarget) : nullptr;
    const RecordArgs* args = colInfo.args.get();
    const core::Vector2 position = colInfo.collisionPosition;

    if (colInfo.type == CollisionType::HERO_DAMAGE) {
        auto* hero = dynamic_cast<HeroScript*>(target);
        int32_t damage = 0;
        if (hero == nullptr || !ArgInt(args, Key::COL_KEY_DMG_VALUE, damage) || damage < 0) {
            return;
        }
        int32_t critic = 1;
        if (ArgInt(args, Key::COL_KEY_ADD_CRITIC, critic)) {
            const core::Vector2 at = core::Vector2(hero->transform()->position());
            hero->ReceiveHeroDmg(this, damage, critic,
                                 DegreesFromTo(at, core::Vector2(transform()->position())), at,
                                 false);
        } else {
            hero->LoseHP(damage, this, nullptr, 1);
        }
        return;
    }
    if (colInfo.type == CollisionType::HERO_HEAL) {
        // The heal a power or spell gave on the deciding client (the record names the healed
        // hero as its source); a dead hero takes none, as live.
        int32_t heal = 0;
        if (deadNbRound < 1 && ArgInt(args, Key::COL_KEY_HEAL_VALUE, heal) && heal >= 0) {
            const std::string* forced =
                args->Find(MoveRecordFormat::Name(Key::COL_KEY_HEAL_FEEDBACK_FORCED));
            HealHero_Replay(heal, forced != nullptr && *forced == RecordBoolText(true));
        }
        return;
    }
    // A structure's recorded loss of life is an outcome the deciding client applied: it plays
    // even when its source hero has died since, as happens when the strike's damage is written
    // in the frame in which a hit back killed the hero (dropped, the structure stood here and
    // had fallen there).
    const bool structure = colInfo.type == CollisionType::HERO_TOWER_DEFENSE ||
                           colInfo.type == CollisionType::HERO_CORE_DEFENSE;
    if (deadNbRound >= 1 && !(structure && HasArg(args, Key::COL_KEY_DMG_VALUE))) {
        return;
    }
    switch (colInfo.type) {
        case CollisionType::HERO_JUNGLE_DOT_TICK: {
            int32_t damage = 0;
            if (ArgInt(args, Key::COL_KEY_DMG_VALUE, damage) && damage >= 0) {
                LoseHP(damage, nullptr, nullptr, 1);
                SpawnOnSpellEffect(Particles_Manager::PARTICLE_AOE_FIRE_ON_HERO,
                                   "JungleDotParticle");
            }
            break;
        }
        case CollisionType::HERO_OPPHERO:
            heroctx::PlaySound("AudioS HeroCollision");
            if (auto* hero = dynamic_cast<HeroScript*>(target)) {
                ReplayOppHero(hero, colInfo);
            }
            break;
        case CollisionType::HERO_ALLYHERO:
            heroctx::PlaySound("AudioS FriendHit");
            spellEffectMgr.RemoveEffectWithSpellEffectID(
                HeroSpellsEffectManager::SPELL_EFFECT_DEADLY_GRIP, true);
            break;
        case CollisionType::HERO_TOWER_DEFENSE:
            if (auto* defense = dynamic_cast<Tower_DefenseCollider*>(target)) {
                int32_t value = 0;
                if (HasArg(args, Key::COL_KEY_DMG_VALUE)) {
                    if (ArgInt(args, Key::COL_KEY_DMG_VALUE, value)) {
                        herohits::TowerLoseLife(defense->GetComponentInParent<TowerScript>(true),
                                                value);
                    }
                } else {
                    herohits::DefenseOnHit(defense, position, gameObject());
                }
            }
            break;
        case CollisionType::HERO_CORE_DEFENSE:
            if (target != nullptr) {
                int32_t value = 0;
                if (HasArg(args, Key::COL_KEY_DMG_VALUE)) {
                    if (ArgInt(args, Key::COL_KEY_DMG_VALUE, value)) {
                        herohits::CoreLoseLife(target->GetComponentInParent<CoreScript>(true),
                                               value);
                    }
                } else if (auto* defense = dynamic_cast<CoreDefense*>(target)) {
                    herohits::DefenseOnHit(defense, position, gameObject());
                }
            }
            break;
        case CollisionType::HERO_JUNGLE:
            if (auto* camp = dynamic_cast<Jungle*>(target)) {
                camp->OnHeroCollide_RemotePlayer(*this);
            }
            break;
        default:
            break;
    }
}

void HeroScript::ReplayOppHero(HeroScript* target, const CollisionInfo& colInfo) {
    const RecordArgs* args = colInfo.args.get();
    int32_t damage = 0;
    int32_t critic = 1;
    if (!ArgInt(args, Key::COL_KEY_DMG_VALUE, damage) || damage < 0) {
        return;
    }
    ArgInt(args, Key::COL_KEY_ADD_CRITIC, critic);
    const core::Vector2 from = core::Vector2(transform()->position());
    const core::Vector2 to = core::Vector2(target->transform()->position());
    target->ReceiveHeroDmg(this, damage, critic, DegreesFromTo(from, to), colInfo.collisionPosition,
                           false);
    if (Player_Items* items = Player_Items::get_Instance()) {
        items->OnHeroesCollideReplay(this, target);
    }
    if (GamePlayEntity_Manager* powers = GamePlayEntity_Manager::instance.get()) {
        powers->OnHeroesCollideReplay(this, target);
    }
    StrikeJungleBuffs(target, true);
}

void HeroScript::OnReplaySimulation_HeroSelection() {
    activatedOnReplay = true;
}

void HeroScript::OnReplaySimulation_HeroDeselection() {
    activatedOnReplay = false;
    if (engine::GameObject* trail = _trailFluidEffect.get()) {
        trail->SetActive(false);
    }
}

void HeroScript::OnReplaySimulation_SpellExecution(int32_t spellID, GoColliderIndexed* goTarget,
                                                   const RecordArgs* spellArgs) {
    if (HeroSpellsManager* spells = GetSpellMgr()) {
        spells->ExecuteSpell(spellID, goTarget, spellArgs);
    }
}
