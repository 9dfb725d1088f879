// A hero's contacts: the contact hooks, the delayed handling of each contact two physics steps
// later (speed regain, then the first matching case), and the playback of the contact records
// the other client wrote.

#include <charconv>
#include <cmath>
#include <string>

#include "app/pools/Particles_Manager.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "match/heroes/HeroAbilitiesHost.h"
#include "match/heroes/HeroContactHost.h"
#include "match/heroes/HeroControlHost.h"
#include "match/heroes/HeroScript.h"
#include "match/heroes/HeroScriptContext.h"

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

using Structure = HeroContactHost::Structure;

// A strike on a structure in this client's turn while no move is recorded opens one (a tower's
// return fire would open it right after and begin it afresh, and the next move would, for the
// core): true when it opened one.
bool OpenRecordingForStrike(HeroControlHost& control, const char* label) {
    return heroctx::IsLocalTurn() && control.OpenMoveForStrike(label);
}

bool LayersBeingAdjusted(const char* asking) {
    const HeroControlHost* control = HeroControlHost::Required(asking);
    return control != nullptr && control->IsAdjustingLayers();
}

// The hero's spells count the spore among them (its charge breaks the struck side's
// quick-time event).
bool CarriesSpore(const HeroScript& hero) {
    const HeroAbilitiesHost* abilities = HeroAbilitiesHost::Required("a hero's spore charge");
    return abilities != nullptr &&
           (abilities->IsSporeSpell(hero.spell1ID) || abilities->IsSporeSpell(hero.spell2ID));
}

// A played-back strike on a structure: the deciding client's loss of life when the record
// carries it, else the strike itself.
void ReplayStructureStrike(HeroScript& hero, Structure kind, GoColliderIndexed* target,
                           const MoveRecordFormat::CollisionInfo& colInfo) {
    HeroContactHost* arena = HeroContactHost::Required("a played-back structure strike");
    if (arena == nullptr) {
        return;
    }
    const RecordArgs* args = colInfo.args.get();
    if (HasArg(args, Key::COL_KEY_DMG_VALUE)) {
        int32_t value = 0;
        if (ArgInt(args, Key::COL_KEY_DMG_VALUE, value)) {
            arena->StructureLosesLife(kind, target, value);
        }
    } else {
        arena->StrikeDefense(kind, target, colInfo.collisionPosition, hero.gameObject());
    }
}
}  // namespace

void HeroScript::OnCollisionEnter2D(engine::Collision2D& collision) {
    if (LayersBeingAdjusted("a hero's contact")) {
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
    const HeroControlHost* control = HeroControlHost::Required("a hero's resting contact");
    if (control == nullptr || control->IsAdjustingLayers() ||
        !control->IsSelectedHero(gameObject()) || !heroctx::IsLocalTurn()) {
        return;
    }
    FileAimingContact(collision);
}

engine::Routine HeroScript::CoroutineDelayCollision(engine::Collision2D collision) {
    for (int32_t i = 0; i < kCollisionDelaySteps; ++i) {
        co_await engine::WaitForFixedUpdate{};
    }
    RegainSpeed();
    const HeroControlHost* control = HeroControlHost::Required("a hero's delayed contact");
    if (deadNbRound > 0 || (control != nullptr && control->IsBeginningTurn()) ||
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
    HeroContactHost* arena = HeroContactHost::Required("a hero's contact");
    HeroControlHost* control = HeroControlHost::Required("a hero's contact");
    if (other == nullptr || arena == nullptr || control == nullptr) {
        return outcome;
    }
    const PLAYER_ID side = GetOwner();
    const PLAYER_ID turn = heroctx::TurnSide();
    const core::Vector2 point = FirstPoint(collision);

    // a. An enemy core.
    if (other->CompareTag("CORE_DEFENSE")) {
        const std::optional<PLAYER_ID> coreSide = arena->CoreSideOf(*other);
        if (coreSide && *coreSide != side) {
            GoColliderIndexed* defense = arena->DefenseOn(Structure::Core, *other);
            const bool opened = OpenRecordingForStrike(*control, "Hero strikes a core");
            arena->StrikeDefense(Structure::Core, defense, point, gameObject());
            RecordCollision(defense, point, CollisionType::HERO_CORE_DEFENSE, nullptr);
            control->CloseMoveOfStrike(opened, "Hero strikes a core");
            outcome.commonTail = true;
            return outcome;
        }
    }
    if (other->CompareTag("HERO")) {
        HeroScript* hero = HeroOf(other);
        if (hero != nullptr) {
            // b. An opponent, struck by the side that has the turn, within a recorded move:
            // a contact outside one (heroes pushed apart as the physics wakes at a switch of
            // turn) would reach neither the other client nor a replay.
            const bool sideHasTurn =
                (turn == owner && side == owner) || (turn != owner && side != owner);
            const Network_Synchronizator* sync = heroctx::Sync();
            const bool recorded = sync == nullptr || sync->isSamplerActive;
            if (hero->GetOwner() != side && sideHasTurn && recorded &&
                !control->IsRepositioningHeroes() && !isRespawningWithoutCollision &&
                !hero->isRespawningWithoutCollision) {
                HitOpponentHero(hero, collision);
                outcome.breakQTE = hero->heroAlterationMgr.HasSpecialAlterationID(
                                       ALTERATION_TYPES::ALT_QTE_BREAK) ||
                                   (hero->spellEffectMgr.HasSpellEffect(
                                        HeroSpellsEffectManager::SPELL_EFFECT_CHARGE) &&
                                    CarriesSpore(*this));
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
        GoColliderIndexed* defense = arena->DefenseOn(Structure::Tower, *other);
        const bool opened = OpenRecordingForStrike(*control, "Hero strikes a tower");
        RecordCollision(defense, point, CollisionType::HERO_TOWER_DEFENSE, nullptr);
        arena->StrikeDefense(Structure::Tower, defense, point, gameObject());
        control->CloseMoveOfStrike(opened, "Hero strikes a tower");
        outcome.commonTail = true;
        return outcome;
    }
    // e. A border, f. an obstacle.
    const bool border = other->CompareTag("BORDERS");
    if (border || other->CompareTag("OBSTACLE")) {
        heroctx::SpawnParticle(Particles_Manager::PARTICLE_OBSTACLE_HIT, {point.x, point.y, 0.0f});
        heroctx::PlaySound("AudioS ThudRock");
        if (!border) {
            arena->StrikeObstacle(*other, *this, point);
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

void HeroScript::FanOutCollision(const engine::Collision2D& collision, bool breakQTE) {
    if (HeroAbilitiesHost* abilities = HeroAbilitiesHost::Required("a hero's contact")) {
        abilities->OnCollide(*this, collision, breakQTE);
    }
    ++bounceCount;
}

void HeroScript::OnReplaySimulation_CollisionEnter(const CollisionInfo& colInfo) {
    const Network_Synchronizator* sync = heroctx::Sync();
    GoColliderIndexed* target = sync != nullptr ? sync->GetCollider(colInfo.idTarget) : nullptr;
    const RecordArgs* args = colInfo.args.get();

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
            ReplayStructureStrike(*this, Structure::Tower, target, colInfo);
            break;
        case CollisionType::HERO_CORE_DEFENSE:
            if (target != nullptr) {
                ReplayStructureStrike(*this, Structure::Core, target, colInfo);
            }
            break;
        case CollisionType::HERO_JUNGLE:
            if (HeroContactHost* arena = HeroContactHost::Required("a played-back camp contact")) {
                arena->ReplayCampContact(target, *this);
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
    if (HeroAbilitiesHost* abilities = HeroAbilitiesHost::Required("a played-back hero strike")) {
        abilities->OnHeroesCollideReplay(*this, *target);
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
    if (HeroAbilitiesHost* abilities = HeroAbilitiesHost::Required("a played-back spell")) {
        abilities->ExecuteSpell(*this, spellID, goTarget, spellArgs);
    }
}
