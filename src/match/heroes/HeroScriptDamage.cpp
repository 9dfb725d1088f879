// A hero's life: its attack and maximum, the hero-on-hero hit with its critical roll, life
// steal, reflection and regeneration, the single way life is lost, healing, the jungle burn,
// structure damage and the life bar. Outcomes are decided and recorded by the client that owns
// the turn; the other client applies the recorded values.

#include <algorithm>
#include <cmath>

#include "app/pools/Particles_Manager.h"
#include "app/pools/Prefabs_Container.h"
#include "core/Random.h"
#include "engine/RectTransform.h"
#include "engine/scene/MissingPiece.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "match/heroes/HeroScript.h"
#include "match/heroes/HeroScriptContext.h"
#include "match/items/GamePlayEntity_Manager.h"
#include "match/items/attached/ItemMummyParts.h"
#include "match/items/powers/PowerContext.h"
#include "match/items/slots/Player_Items.h"
#include "match/session/Analytics_Manager.h"
#include "match/session/MatchTutorialHooks.h"
#include "match/spells/framework/SpellBase.h"
#include "match/spells/support/SpellKnowledgeTransfer.h"

namespace {
using Key = MoveRecordFormat::CollisionKeyArgsAdditional;

std::string KeyName(Key key) {
    return std::string(MoveRecordFormat::Name(key));
}

GamePlayEntity_Manager* Powers() {
    return GamePlayEntity_Manager::instance.get();
}

bool PowerActive(int32_t power, GameConstants::PLAYER_ID side) {
    const GamePlayEntity_Manager* powers = Powers();
    return powers != nullptr && powers->HasEntityActive_WithOwner(power, side);
}

// Without a turn manager the fog counts as on: nothing of the opponent is shown for free.
bool FogActive() {
    const Round_Manager* rounds = heroctx::Rounds();
    return rounds == nullptr || rounds->isFogActive;
}

engine::RectTransform* Rect(engine::Transform* transform) {
    return dynamic_cast<engine::RectTransform*>(transform);
}
}  // namespace

int32_t HeroScript::get_heroAttack(bool _ignoreHornAlteration) const {
    int32_t a = std::max(
        heroAttack +
            static_cast<int32_t>(heroAlterationMgr.GetCaractAlterationsValue("heroAttack")),
        0);
    if (PowerActive(GamePlayEntity_Manager::ENTITY_ATTACK, owner)) {
        a += Powers()->AttackValue(owner);
    }
    if (!_ignoreHornAlteration &&
        heroAlterationMgr.HasSpecialAlterationID(ALTERATION_TYPES::ALT_ITEM_HORN_ATTACK)) {
        const float debuff = heroctx::DefineFloat("WARHORN_DEBUFF_ATTACK", 0.0f);
        a -= static_cast<int32_t>(std::ceil(debuff * static_cast<float>(a)));
    }
    return a;
}

int32_t HeroScript::get_baseHP() const {
    const HeroInfo_Manager::HeroInfoPtr row = heroInfo();
    const int32_t base = row != nullptr ? row->base_HP : 0;
    return base + static_cast<int32_t>(heroAlterationMgr.GetCaractAlterationsValue("life"));
}

void HeroScript::set_HP(int32_t value) {
    _HP = std::max(value, 0);
    if (Player_Items* items = Player_Items::get_Instance()) {
        items->OnHeroHPChanged(this);
    }
    if (GamePlayEntity_Manager* powers = Powers()) {
        powers->OnHeroHPChanged(this);
    }
    if (uniqueID != -1) {
        RefreshLifeBar(false);
    }
}

void HeroScript::setHP(int32_t newHP) {
    _HP = std::max(newHP, 0);
    engine::GameObject* bar = goLifeBarContainer.get();
    const int32_t maximum = get_baseHP();
    if (bar == nullptr || bar->transform()->childCount() == 0 || maximum <= 0) {
        return;
    }
    engine::RectTransform* container = Rect(bar->transform());
    engine::RectTransform* fill = Rect(bar->transform()->GetChild(0));
    if (container != nullptr && fill != nullptr) {
        const float width = static_cast<float>(_HP) / static_cast<float>(maximum) *
                            (container->sizeDelta().x - 30.0f);
        fill->SetSizeDelta({width, fill->sizeDelta().y});
    }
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
    int32_t critical = 1;
    if (PowerActive(GamePlayEntity_Manager::ENTITY_CRITICAL_SUPERIORITY, srcHero->owner)) {
        const float chance = Powers()->RequestCriticalHitChanceOnHero(srcHero);
        if (core::Random::Shared().Value() <= chance) {
            critical = 2;
            powerctx::ShowOnBoard(GamePlayEntity_Manager::ENTITY_CRITICAL_SUPERIORITY,
                                  "hero " + std::to_string(srcHero->uniqueID) + " hits hero " +
                                      std::to_string(uniqueID) + " twice as hard");
        }
    }
    auto args = std::make_shared<RecordArgs>();
    args->SetInt(KeyName(Key::COL_KEY_DMG_VALUE), damage)
        .SetInt(KeyName(Key::COL_KEY_ADD_CRITIC), critical)
        .SetBool(KeyName(Key::COL_KEY_IMPACT_FEDDBACK), false);
    if (Network_Synchronizator* sync = heroctx::Sync()) {
        sync->AddCollisionInfo_Sampler(srcHero, this, collisionPosition,
                                       CollisionType::HERO_OPPHERO, std::move(args));
    }
    ReceiveHeroDmg(srcHero, damage, critical, angle, collisionPosition, false);
    if (PowerActive(GamePlayEntity_Manager::ENTITY_ATTACK, srcHero->owner) &&
        Powers()->AttackValue(srcHero->owner) > 0) {
        powerctx::ShowOnBoard(GamePlayEntity_Manager::ENTITY_ATTACK,
                              "hero " + std::to_string(srcHero->uniqueID) + " hits hero " +
                                  std::to_string(uniqueID) + " for " + std::to_string(damage) +
                                  ", " + std::to_string(Powers()->AttackValue(srcHero->owner)) +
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
        ItemMummySpikes::StrikeBackOn(*spiked, "Animated_Graphics_Container/Animated_Graphics",
                                      "RetaliationFeedback");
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
    if (Player_Items* items = Player_Items::get_Instance()) {
        items->OnHitOpponent(srcHero, this);
    }
    if (GamePlayEntity_Manager* powers = Powers()) {
        powers->OnHitOpponent(srcHero, this);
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
    args->SetInt(KeyName(Key::COL_KEY_DMG_VALUE), _dmgValue);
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
    if (spellEffectMgr.HasSpellEffect(HeroSpellsEffectManager::SPELL_EFFECT_CONCENTRATION)) {
        if (HeroSpellsManager* spells = GetSpellMgr()) {
            spells->OnHeroReceivedDamage(_srcHero, d);
            const SpellBase* concentration =
                spells->GetSpellByID(HeroSpellsManager::SPELL_CONCENTRATION);
            if (concentration != nullptr && concentration->IsAbsorbingDamage()) {
                return;
            }
        }
    }
    const float shield = heroAlterationMgr.GetCaractAlterationsValue("shield");
    if (shield > 0.0f) {
        if (shield >= static_cast<float>(d)) {
            heroAlterationMgr.RemoveCaractValue("shield", static_cast<float>(d));
            DamagePopupHero(d, false, false);
            return;
        }
        // The charge's effect owns its shield picture and releases it with itself below; a
        // picture released here too would go back to the pool twice.
        const bool effectHoldsPicture =
            spellEffectMgr.HasSpellEffect(HeroSpellsEffectManager::SPELL_EFFECT_CHARGE);
        if (engine::GameObject* container = GetSpellEffectContainer();
            container != nullptr && !effectHoldsPicture) {
            if (engine::Transform* picture = container->transform()->Find("Shield")) {
                if (Prefabs_Container* pool = Prefabs_Container::Instance().get()) {
                    pool->ReleaseGO(Prefabs_Container::PREFAB_SPELL_PROTECTION_SHIELD,
                                    picture->gameObject());
                }
            }
        }
        heroAlterationMgr.RemoveCaractValue("shield", shield);
        if (spellEffectMgr.HasSpellEffect(HeroSpellsEffectManager::SPELL_EFFECT_CHARGE)) {
            spellEffectMgr.RemoveEffectWithSpellEffectID(
                HeroSpellsEffectManager::SPELL_EFFECT_CHARGE, true);
        }
        d = static_cast<int32_t>(static_cast<float>(d) - shield);
    }
    // A hero the tutorial's step took out of play takes no hit.
    if (const MatchTutorialHooks* tutorial = MatchTutorialHooks::InTutorial();
        tutorial != nullptr && tutorial->IsInvincible(this)) {
        return;
    }
    // A linked ally stocks what reaches it for its link's payout.
    for (SpellKnowledgeTransferLink* link : SpellKnowledgeTransferLink::LinksOn(*this)) {
        link->damageStocked += d;
    }
    if (d == 0) {
        return;
    }
    const int32_t hpBefore = HP();
    const int32_t hpAfter = std::max(0, hpBefore - d);
    setHP(hpAfter);
    set_HP(hpAfter);
    if (Player_Items* items = Player_Items::get_Instance()) {
        items->OnHeroLoseHP(this, hpBefore);
    }
    if (GamePlayEntity_Manager* powers = Powers()) {
        powers->OnHeroLoseHP(this, hpBefore);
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

void HeroScript::HealHero(int32_t _healValue, bool force, bool _forceFeedback) {
    (void)force;
    // A hero that is down takes no heal, nor writes one: the return gives its life back (at no
    // life while awaiting it, a heal would bring it back early, open to hits).
    if (IsDown()) {
        return;
    }
    // The record carries the points gained, not the value asked: the other client heals the
    // hero when the record plays, and its maximum may have changed by then (a transformation
    // that ended at the switch of turn there before the record came, and here after the
    // heal), so that the heal asked would lift it where it never rose here.
    const int32_t gained = HealHero_Replay(_healValue, _forceFeedback);
    auto args = std::make_shared<RecordArgs>();
    args->SetInt(KeyName(Key::COL_KEY_HEAL_VALUE), gained)
        .SetBool(KeyName(Key::COL_KEY_HEAL_FEEDBACK_FORCED), _forceFeedback);
    RecordCollision(this, core::Vector2(transform()->position()), CollisionType::HERO_HEAL,
                    std::move(args));
}

int32_t HeroScript::HealHero_Replay(int32_t _healValue, bool _forceFeedback) {
    // Also the playback of the other client's records: a negative heal never hurts.
    int32_t h = std::max(_healValue, 0);
    const int32_t maximum = get_baseHP();
    bool healed = false;
    if (HP() < maximum) {
        int32_t updated = HP() + h;
        if (updated > maximum) {
            updated = maximum;
            h = maximum - HP();
        }
        set_HP(updated);
        healed = true;
    }
    const bool shown = owner == heroctx::LocalSide() || isVisibleByOpponent() || !FogActive();
    if ((_forceFeedback || (healed && h != 0)) && gameObject()->activeInHierarchy() && shown) {
        if (healed && h != 0) {
            DamagePopupHero(h, true, false);
        }
        heroctx::PlaySound("AudioS SimpleReward");
        SpawnOnSpellEffect(Particles_Manager::PARTICLE_REGEN_EFFECT, "RegenEffect");
    }
    RefreshLifeBar(false);
    return healed ? h : 0;
}

void HeroScript::Regen(int32_t diff) {
    const int32_t maximum = get_baseHP();
    if (deadNbRound > 0 || HP() >= maximum) {
        return;
    }
    const int32_t updated = std::min(HP() + diff, maximum);
    const int32_t applied = updated - HP();
    set_HP(updated);
    if (applied != 0 && gameObject()->activeInHierarchy() &&
        (owner == heroctx::LocalSide() || isVisibleByOpponent())) {
        RefreshLifeBar(false);
    }
}

void HeroScript::OnHpMaxAlteration(float value, bool _remove) {
    const int32_t maximum = get_baseHP();
    int32_t life = std::min(HP(), maximum);
    // A hero at no life (dead, or awaiting its return) stays at none: its return gives it the
    // new maximum.
    if (!_remove && value > 0.0f && HP() > 0) {
        life = static_cast<int32_t>(
            std::min(static_cast<float>(HP()) + value, static_cast<float>(maximum)));
    }
    set_HP(life);
    RefreshLifeBar(false);
    RefreshDisplayInfos();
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

void HeroScript::RefreshLifeBar(bool flash) {
    engine::GameObject* bar = goLifeBarContainer.get();
    if (bar != nullptr) {
        bar->SetActive(true);
    }
    if (engine::GameObject* icon = goRoleIcon.get()) {
        icon->SetActive(true);
    }
    if (flash) {
        FlashAndRefreshLifebar(0.0f);
        return;
    }
    const int32_t maximum = get_baseHP();
    if (bar != nullptr && bar->transform()->childCount() > 0 && maximum > 0) {
        engine::RectTransform* container = Rect(bar->transform());
        engine::RectTransform* fill = Rect(bar->transform()->GetChild(0));
        if (container != nullptr && fill != nullptr) {
            fill->SetSizeDelta(
                {static_cast<float>(HP()) / static_cast<float>(maximum) * container->sizeDelta().x,
                 fill->sizeDelta().y});
        }
    }
    RefreshDisplayInfos();
}

void HeroScript::FlashAndRefreshLifebar(float flashTime) {
    (void)flashTime;
    ++lifeBarBlinks;
    if (gameObject()->activeInHierarchy()) {
        StartCoroutine(BlinkLifeBar(heroctx::DefineFloat("HEALTH_BAR_BLINK_FREQUENCY", 0.9f),
                                    heroctx::DefineFloat("HEALTH_BAR_BLINK_TIME", 0.5f)));
    }
}

engine::Routine HeroScript::BlinkLifeBar(float speed, float duration) {
    engine::GameObject* bar = goLifeBarContainer.get();
    if (bar == nullptr || bar->transform()->childCount() == 0) {
        co_return;
    }
    const engine::Ref<engine::Transform> fill = bar->transform()->GetChild(0);
    auto paint = [&](const core::Color& colour) {
        if (engine::Transform* parent = fill.get()) {
            for (int32_t i = 0; i < parent->childCount(); ++i) {
                engine::Transform* child = parent->GetChild(i);
                if (child->childCount() == 0) {
                    if (auto* image = child->gameObject()->GetComponent<engine::Image>()) {
                        image->color = colour;
                    }
                }
            }
        }
    };
    const float step = std::max(1.0f - speed, 0.01f);
    bool white = true;
    for (float elapsed = 0.0f; elapsed < duration; elapsed += step) {
        paint(white ? core::Color{1.0f, 1.0f, 1.0f, 1.0f} : colorToApply);
        white = !white;
        co_await engine::WaitForSecondsRealtime(step);
    }
    co_await engine::WaitForSecondsRealtime(2.0f * step);
    paint(colorToApply);
}

void HeroScript::DamagePopupHero(int32_t _dmgValue, bool positive, bool critic) {
    (void)_dmgValue;
    (void)critic;
    const Round_Manager* rounds = heroctx::Rounds();
    if (deadNbRound <= 0 && rounds != nullptr && rounds->roundCounter >= 1) {
        RefreshLifeBar(!positive);
    }
}

void HeroScript::ShowDamage() {
    damageDoneThisMove = 0;
    RefreshDisplayInfos();
    if (damageReceive > 0) {
        DamagePopupHero(0, false, false);
        damageReceive = 0;
    }
}

engine::GameObject* HeroScript::DamageFeedback() const {
    const engine::RawImage* face = heroImage.get();
    engine::Transform* feedback =
        face != nullptr ? engine::FindPiece(face->transform(), "Damage_Feedback") : nullptr;
    return feedback != nullptr ? feedback->gameObject() : nullptr;
}

void HeroScript::ShowDamageFeedback() {
    if (engine::GameObject* feedback = DamageFeedback()) {
        feedback->SetActive(true);
        StartCoroutine(HideDamageFeedbackAfter(1.0f));
    }
}

engine::Routine HeroScript::HideDamageFeedbackAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    HideDamageFeedback();
}

void HeroScript::HideDamageFeedback() {
    if (engine::GameObject* feedback = DamageFeedback()) {
        feedback->SetActive(false);
    }
}
