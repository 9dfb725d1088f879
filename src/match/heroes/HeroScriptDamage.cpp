// A hero's hits: its attack, the hero-on-hero hit with its critical roll, life steal,
// reflection and regeneration, the single way life is lost (shield, concentration, the
// tutorial's guard, death) and the jungle burn. Outcomes are decided and recorded by the client
// that owns the turn; the other client applies the recorded values. Life, healing and the life
// bar are in HeroScriptLife.cpp.

#include <algorithm>
#include <cmath>
#include <string>

#include "app/pools/Particles_Manager.h"
#include "app/pools/Prefabs_Container.h"
#include "core/Random.h"
#include "match/heroes/HeroFateHost.h"
#include "match/heroes/HeroScript.h"
#include "match/heroes/HeroScriptContext.h"
#include "match/session/Analytics_Manager.h"
#include "match/session/MatchTutorialHooks.h"

namespace {
using Key = MoveRecordFormat::CollisionKeyArgsAdditional;

// The shield alteration takes what it can of a hit: true when it took the whole of it, else
// `d` is left at what passes it.
bool ShieldAbsorbs(HeroScript& hero, int32_t& d) {
    const float shield = hero.heroAlterationMgr.GetCaractAlterationsValue("shield");
    if (shield > 0.0f) {
        if (shield >= static_cast<float>(d)) {
            hero.heroAlterationMgr.RemoveCaractValue("shield", static_cast<float>(d));
            hero.DamagePopupHero(d, false, false);
            return true;
        }
        // The charge's effect owns its shield picture and releases it with itself below; a
        // picture released here too would go back to the pool twice.
        const bool effectHoldsPicture =
            hero.spellEffectMgr.HasSpellEffect(HeroSpellsEffectManager::SPELL_EFFECT_CHARGE);
        if (engine::GameObject* container = hero.GetSpellEffectContainer();
            container != nullptr && !effectHoldsPicture) {
            if (engine::Transform* picture = container->transform()->Find("Shield")) {
                if (Prefabs_Container* pool = Prefabs_Container::Instance().get()) {
                    pool->ReleaseGO(Prefabs_Container::PREFAB_SPELL_PROTECTION_SHIELD,
                                    picture->gameObject());
                }
            }
        }
        hero.heroAlterationMgr.RemoveCaractValue("shield", shield);
        if (hero.spellEffectMgr.HasSpellEffect(HeroSpellsEffectManager::SPELL_EFFECT_CHARGE)) {
            hero.spellEffectMgr.RemoveEffectWithSpellEffectID(
                HeroSpellsEffectManager::SPELL_EFFECT_CHARGE, true);
        }
        d = static_cast<int32_t>(static_cast<float>(d) - shield);
    }
    return false;
}
}  // namespace

int32_t HeroScript::get_heroAttack(bool _ignoreHornAlteration) const {
    int32_t a = std::max(
        heroAttack +
            static_cast<int32_t>(heroAlterationMgr.GetCaractAlterationsValue("heroAttack")),
        0);
    if (const HeroFateHost* fate = HeroFateHost::Required("get_heroAttack");
        fate != nullptr && fate->PowerActive(HeroFateHost::Power::Attack, owner)) {
        a += fate->AttackPowerValue(owner);
    }
    if (!_ignoreHornAlteration &&
        heroAlterationMgr.HasSpecialAlterationID(ALTERATION_TYPES::ALT_ITEM_HORN_ATTACK)) {
        const float debuff = heroctx::DefineFloat("WARHORN_DEBUFF_ATTACK", 0.0f);
        a -= static_cast<int32_t>(std::ceil(debuff * static_cast<float>(a)));
    }
    return a;
}

void HeroScript::RecordCollision(const GoColliderIndexed* target, core::Vector2 position,
                                 CollisionType type, RecordArgsRef args) const {
    if (Network_Synchronizator* sync = heroctx::Sync()) {
        sync->AddCollisionInfo_Sampler(this, target, position, type, std::move(args));
    }
}

void HeroScript::SpawnOnSpellEffect(int32_t particleKey, const char* name) const {
    engine::GameObject* particle = heroctx::SpawnParticle(particleKey, transform()->position());
    if (particle == nullptr) {
        return;
    }
    if (engine::GameObject* container = GetSpellEffectContainer()) {
        particle->transform()->SetParent(container->transform(), false);
    }
    particle->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    particle->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    particle->SetName(name);
}

void HeroScript::AddHeroDmg(HeroScript* srcHero, float angle, core::Vector2 collisionPosition,
                            float reduc) {
    (void)reduc;
    if (srcHero == nullptr) {
        return;
    }
    const int32_t damage = srcHero->get_heroAttack(false);
    if (deadNbRound > 0) {
        return;
    }
    HeroFateHost* const fate = HeroFateHost::Required("AddHeroDmg");
    int32_t critical = 1;
    if (fate != nullptr &&
        fate->PowerActive(HeroFateHost::Power::CriticalSuperiority, srcHero->owner)) {
        const float chance = fate->CriticalHitChance(*srcHero);
        if (core::Random::Shared().Value() <= chance) {
            critical = 2;
            fate->ShowPowerOnBoard(HeroFateHost::Power::CriticalSuperiority,
                                   "hero " + std::to_string(srcHero->uniqueID) + " hits hero " +
                                       std::to_string(uniqueID) + " twice as hard");
        }
    }
    auto args = std::make_shared<RecordArgs>();
    args->SetInt(heroctx::ArgName(Key::COL_KEY_DMG_VALUE), damage)
        .SetInt(heroctx::ArgName(Key::COL_KEY_ADD_CRITIC), critical)
        .SetBool(heroctx::ArgName(Key::COL_KEY_IMPACT_FEDDBACK), false);
    if (Network_Synchronizator* sync = heroctx::Sync()) {
        sync->AddCollisionInfo_Sampler(srcHero, this, collisionPosition,
                                       CollisionType::HERO_OPPHERO, std::move(args));
    }
    ReceiveHeroDmg(srcHero, damage, critical, angle, collisionPosition, false);
    if (fate != nullptr && fate->PowerActive(HeroFateHost::Power::Attack, srcHero->owner) &&
        fate->AttackPowerValue(srcHero->owner) > 0) {
        fate->ShowPowerOnBoard(HeroFateHost::Power::Attack,
                               "hero " + std::to_string(srcHero->uniqueID) + " hits hero " +
                                   std::to_string(uniqueID) + " for " + std::to_string(damage) +
                                   ", " + std::to_string(fate->AttackPowerValue(srcHero->owner)) +
                                   " of it the power's");
    }

    // Life steal of the attacker.
    const float lifeSteal = srcHero->heroAlterationMgr.GetCaractAlterationsValue("life_steal");
    if (srcHero->heroAlterationMgr.HasSpecialAlterationID(
            ALTERATION_TYPES::ALT_PORTAL_LIFE_STEAL) &&
        lifeSteal > 0.0f) {
        SpawnOnSpellEffect(Particles_Manager::PARTICLE_LIFESTEAL_EFFECT, "LifeStealEffect");
        const float heal = lifeSteal * 100.0f * static_cast<float>(damage);
        srcHero->HealHero(static_cast<int32_t>(heal), false, false);
    }

    // Reflection back onto the attacker (or, scorched, onto this hero).
    if (heroAlterationMgr.HasSpecialAlterationID(ALTERATION_TYPES::ALT_JUNGLE_REFLECTION)) {
        const auto reflected =
            static_cast<int32_t>(jungleReflection_DamageRatio * static_cast<float>(damage));
        if (reflected < 1) {
            return;
        }
        HeroScript* loser =
            spellEffectMgr.HasSpellEffect(HeroSpellsEffectManager::SPELL_EFFECT_SCORCHED_JUNGLE)
                ? this
                : srcHero;
        HeroScript* spiked = loser == this ? srcHero : this;
        // Started like the mummy's, so that they go back to the pool.
        if (fate != nullptr) {
            fate->StrikeBackSpikes(*spiked);
        }
        loser->LoseHPRecorded(reflected, this, nullptr,
                              core::Vector2(loser->transform()->position()));
    }

    // Regeneration of this hero.
    if (heroAlterationMgr.HasSpecialAlterationID(ALTERATION_TYPES::ALT_PORTAL_REGEN) &&
        deadNbRound <= 0) {
        HealHero(static_cast<int32_t>(jungleRegen_HealRatio * static_cast<float>(damage)), false,
                 false);
        SpawnOnSpellEffect(Particles_Manager::PARTICLE_REGEN_EFFECT, "PortalBuff_RegenEffect");
    }
}

void HeroScript::ReceiveHeroDmg(HeroScript* srcHero, int32_t damage, int32_t criticMultiplier,
                                float angle, core::Vector2 collisionPosition,
                                bool _impactTriggersFeedback) {
    (void)_impactTriggersFeedback;
    if (deadNbRound > 0) {
        return;
    }
    LoseHP(damage, srcHero, nullptr, criticMultiplier);
    if (HeroFateHost* fate = HeroFateHost::Required("ReceiveHeroDmg")) {
        fate->OnHitOpponent(srcHero, *this);
    }
    if (collisionPosition.x == kNoPosition || collisionPosition.y == kNoPosition) {
        return;
    }
    const core::Vector3 at{collisionPosition.x, collisionPosition.y, 0.0f};
    if (criticMultiplier > 1) {
        const int32_t key = criticMultiplier == 2   ? Particles_Manager::PARTICLE_HIT_CRITICAL
                            : criticMultiplier == 3 ? Particles_Manager::PARTICLE_HIT_CRITICAL_3X
                            : criticMultiplier == 4 ? Particles_Manager::PARTICLE_HIT_CRITICAL_4X
                                                    : Particles_Manager::PARTICLE_HIT_CRITICAL_5X;
        heroctx::SpawnParticle(key, at);
    }
    if (Particles_Manager* particles = Particles_Manager::Instance().get()) {
        if (engine::GameObject* hit =
                particles->SpawnParticle(Particles_Manager::PARTICLE_HIT, at,
                                         core::Quaternion::Euler(0.0f, 0.0f, angle), false)) {
            Particles_Manager::Rotate(hit, angle);
        }
    }
}

bool HeroScript::LoseHP(int32_t _dmgValue, HeroScript* _srcHero, const char* debug,
                        int32_t criticMultiplier) {
    (void)debug;
    // A hero at no life is down until its return gives its life back: past its death's shrink
    // deadNbRound is 0 already while it awaits the return, and a late hit would kill it again.
    if (!CanLoseLife()) {
        return false;
    }
    TakeHit(_dmgValue, _srcHero, criticMultiplier);
    return true;
}

bool HeroScript::LoseHPRecorded(int32_t _dmgValue, HeroScript* _srcHero, const char* debug,
                                core::Vector2 position, CollisionType type) {
    if (!CanLoseLife()) {
        return false;
    }
    auto args = std::make_shared<RecordArgs>();
    args->SetInt(heroctx::ArgName(Key::COL_KEY_DMG_VALUE), _dmgValue);
    const HeroScript* from = _srcHero != nullptr ? _srcHero : this;
    from->RecordCollision(this, position, type, std::move(args));
    return LoseHP(_dmgValue, _srcHero, debug, 1);
}

void HeroScript::TakeHit(int32_t _dmgValue, HeroScript* _srcHero, int32_t criticMultiplier) {
    // Records from the other client are outside input: a negative damage never heals.
    int32_t d = std::max(_dmgValue, 0);
    // A loss of the hero's own doing (its venom, its drill) is no hit of its: it spends no seed
    // bonus, counts as no damage given and makes the hero no assistant of its own; a death by
    // it stays the hero's own kill. A record of damage no hero dealt names the damaged hero as
    // its source (a tentacle's lash, sourceless where it was decided), so that its playback
    // takes the life as the lash took it.
    HeroScript* hitter = _srcHero == this ? nullptr : _srcHero;
    if (hitter != nullptr) {
        hitter->damageDoneThisMove += d;
        if (hitter->spellEffectMgr.HasSpellEffect(
                HeroSpellsEffectManager::SPELL_EFFECT_SEED_ATTACK_BUFF)) {
            hitter->spellEffectMgr.RemoveEffectWithSpellEffectID(
                HeroSpellsEffectManager::SPELL_EFFECT_SEED_ATTACK_BUFF, true);
            hitter->RefreshDisplayInfos();
        }
    }
    HeroFateHost* const fate = HeroFateHost::Required("TakeHit");
    if (spellEffectMgr.HasSpellEffect(HeroSpellsEffectManager::SPELL_EFFECT_CONCENTRATION) &&
        fate != nullptr && fate->ConcentrationAbsorbs(*this, _srcHero, d)) {
        return;
    }
    if (ShieldAbsorbs(*this, d)) {
        return;
    }
    // A hero the tutorial's step took out of play takes no hit.
    if (const MatchTutorialHooks* tutorial = MatchTutorialHooks::InTutorial();
        tutorial != nullptr && tutorial->IsInvincible(this)) {
        return;
    }
    // A linked ally stocks what reaches it for its link's payout.
    if (fate != nullptr) {
        fate->StockLinkedDamage(*this, d);
    }
    if (d == 0) {
        return;
    }
    const int32_t hpBefore = HP();
    const int32_t hpAfter = std::max(0, hpBefore - d);
    setHP(hpAfter);
    set_HP(hpAfter);
    if (fate != nullptr) {
        fate->OnHeroLoseHP(*this, hpBefore);
    }
    if (hitter != nullptr) {
        add_AssistHeroes(hitter->uniqueID);
        if (Analytics_Manager* analytics = Analytics_Manager::instance.get()) {
            analytics->SetAnalyticsHit(hitter->uniqueID, uniqueID, d, criticMultiplier);
        }
        hitter->totalDamageGiven += d;
    }
    damageReceive += d;
    if (HP() == 0) {
        // A listener may give the hero its life back: the death follows only when it did not.
        if (MatchTutorialHooks* tutorial = MatchTutorialHooks::Hub()) {
            tutorial->OnHeroKilled(this);
        }
    }
    if (HP() <= 0) {
        if (heroctx::IsRecording()) {
            damageReceive = 0;
            OnDeath(_srcHero);
            // The levels this death took are this client's decision: the record carries them.
            auto args = std::make_shared<RecordArgs>();
            args->SetInt(kDeathLevelsArg, nbLevelsCountedLost);
            RecordCollision(_srcHero, core::Vector2(transform()->position()),
                            CollisionType::HERO_DEATH, std::move(args));
        }
        // The other client's death arrives with the record.
        return;
    }
    if (CheckVisivility()) {
        ShowDamageFeedback();
    }
}

void HeroScript::add_AssistHeroes(int32_t _assitHeroID) {
    const Round_Manager* rounds = heroctx::Rounds();
    const int32_t round = rounds != nullptr ? rounds->roundCounter : 0;
    std::vector<int32_t>& ids = assistHeroes[round];
    if (std::find(ids.begin(), ids.end(), _assitHeroID) == ids.end()) {
        ids.push_back(_assitHeroID);
    }
}

float HeroScript::CalculateDamages(float& impactDamages, HeroScript* srcHero, float reduc) {
    impactDamages = static_cast<float>(srcHero != nullptr ? srcHero->get_heroAttack(false) : 0);
    if (deadNbRound > 0) {
        return 0.0f;
    }
    const float value =
        reduc != 0.0f
            ? static_cast<float>(heroForceImpact)
            : std::floor(FireballTourDamage * std::pow(1.1f, static_cast<float>(level - 1)));
    impactDamages = value;
    return value;
}

float HeroScript::WeaponDamage(float value, const std::string& weapon) {
    if (weapon.find("Sword") != std::string::npos) {
        return std::trunc(value * 0.3f);
    }
    return value;
}

void HeroScript::OnJungleDot_Damage() {
    // Only the client that owns the turn burns a hero: a tick that comes after this client has
    // handed the turn over (a released hero's move winding down) could reach no record, so this
    // client alone would keep it. The other client takes each tick from the records.
    if (const Network_Synchronizator* sync = heroctx::Sync();
        sync != nullptr && !sync->IsRecordingSide()) {
        return;
    }
    if (jungleDotRemainingTickNumber > 0) {
        // A struck hero burns as its own move winds down, after the striker's move was sent:
        // the deciding client opens a move for the tick (the end-of-move check closes it), so
        // that the burn and a death from it reach the other side.
        if (Network_Synchronizator* sync = heroctx::Sync();
            sync != nullptr && !sync->isSamplerActive) {
            sync->Start_Sampler("HeroScript - jungle burn");
        }
        // The burn's amount was decided when it was handed over: the other side has no such
        // state and applies the tick as recorded.
        if (heroctx::IsRecording()) {
            LoseHPRecorded(jungleDot_DamageReceived, nullptr, nullptr,
                           core::Vector2(transform()->position()),
                           CollisionType::HERO_JUNGLE_DOT_TICK);
        } else {
            LoseHP(jungleDot_DamageReceived, nullptr, nullptr, 1);
        }
        SpawnOnSpellEffect(Particles_Manager::PARTICLE_AOE_FIRE_ON_HERO, "JungleDotParticle");
    }
    if (--jungleDotRemainingTickNumber <= 0) {
        jungleDotRemainingTickNumber = 0;
        if (heroAlterationMgr.HasSpecialAlterationID(ALTERATION_TYPES::ALT_JUNGLE_DOT)) {
            heroAlterationMgr.RemoveAlterationSpecialByID(ALTERATION_TYPES::ALT_JUNGLE_DOT);
        }
    }
}

void HeroScript::RemoveJungleDot() {
    if (heroAlterationMgr.HasSpecialAlterationID(ALTERATION_TYPES::ALT_JUNGLE_DOT)) {
        heroAlterationMgr.RemoveAlterationSpecialByID(ALTERATION_TYPES::ALT_JUNGLE_DOT);
    }
}
