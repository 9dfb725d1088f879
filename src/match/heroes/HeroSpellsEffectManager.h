#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "match/heroes/HeroAlterationMgr.h"

class HeroScript;
class SpellBase;

// The numbered, timed effects that spells and jungle camps put on a hero. An effect may own a
// pooled visual object, a linked stat alteration that goes with it, and an end callback; it
// lasts a number of switches of turn (-1: until removed). Several effects of one id may coexist.
class HeroSpellsEffectManager {
public:
    static constexpr int32_t SPELL_EFFECT_EXPLOSION = 0;
    static constexpr int32_t SPELL_EFFECT_DISPERSION = 1;
    static constexpr int32_t SPELL_EFFECT_SHURIKEN = 2;
    static constexpr int32_t SPELL_EFFECT_SEEDS = 3;
    static constexpr int32_t SPELL_EFFECT_FLAG = 4;
    static constexpr int32_t SPELL_EFFECT_POISON_REDUCE_SIZE = 5;
    static constexpr int32_t SPELL_EFFECT_CHARGE = 6;
    static constexpr int32_t SPELL_EFFECT_NECROMENCY = 7;
    static constexpr int32_t SPELL_EFFECT_GOULE = 8;
    static constexpr int32_t SPELL_EFFECT_HARPOON = 9;
    static constexpr int32_t SPELL_EFFECT_CONCENTRATION = 10;
    static constexpr int32_t SPELL_EFFECT_BOUNCE = 11;
    static constexpr int32_t SPELL_EFFECT_SPORE = 12;
    static constexpr int32_t SPELL_EFFECT_CLIMBER = 13;
    static constexpr int32_t SPELL_EFFECT_TERRITORY = 14;
    static constexpr int32_t SPELL_EFFECT_OCTOPUS = 15;
    static constexpr int32_t SPELL_EFFECT_OUTPOST = 16;
    static constexpr int32_t SPELL_EFFECT_DISPERSION_2 = 17;
    static constexpr int32_t SPELL_EFFECT_POISON_INCREASE_SIZE = 18;
    static constexpr int32_t SPELL_EFFECT_SEED_ATTACK_BUFF = 19;
    static constexpr int32_t SPELL_EFFECT_TERRITORY_OPPONENT_VISION_IN_BUSH = 20;
    static constexpr int32_t SPELL_EFFECT_CONCENTRATION_STOCK = 21;
    static constexpr int32_t SPELL_EFFECT_SCORCHED_JUNGLE = 22;
    static constexpr int32_t SPELL_EFFECT_DEADLY_GRIP = 23;
    static constexpr int32_t SPELL_EFFECT_BLACK_VENOM = 24;
    static constexpr int32_t SPELL_EFFECT_KNOWLEDGE_TRANSFER_LINK = 25;
    static constexpr int32_t SPELL_EFFECT_VORACIOUS_WISDOM_LEVEL_UPS = 26;
    static constexpr int32_t SPELL_EFFECT_TIME_IN_SUSPENSION = 27;

    struct SpellEffect;
    using SpellEffectPtr = std::shared_ptr<SpellEffect>;
    using SpellEndEffectCallback = std::function<void(const SpellEffectPtr&)>;

    struct SpellEffect {
        HeroScript* hero = nullptr;
        int32_t spellEffectID = 0;
        int32_t roundCounter = -1;
        // The visual object's pool key (-1: none) and the object taken from that pool.
        int32_t prefabKey = -1;
        engine::Ref<engine::GameObject> visualObject;
        SpellEndEffectCallback spellEndEffectCB;
        HeroAlterationMgr::CaractPtr alterationCaractLinked;
        engine::Ref<SpellBase> spellOwner;
    };

    explicit HeroSpellsEffectManager(HeroScript* owner = nullptr) : hero(owner) {}
    HeroSpellsEffectManager(const HeroSpellsEffectManager&) = delete;
    HeroSpellsEffectManager& operator=(const HeroSpellsEffectManager&) = delete;

    // Null (nothing added) while the hero is dead.
    SpellEffectPtr AddSpellEffect(engine::Ref<SpellBase> spellOwner, int32_t spellEffectID,
                                  int32_t roundCounter, int32_t prefabKey = -1,
                                  engine::GameObject* visualObject = nullptr,
                                  SpellEndEffectCallback spellEndEffectCB = nullptr,
                                  HeroAlterationMgr::CaractPtr alterationCaractLinked = nullptr);
    bool HasSpellEffect(int32_t spellEffectID) const;
    std::vector<SpellEffectPtr> GetSpellEffects(int32_t spellEffectID) const;
    void RemoveEffect(const SpellEffectPtr& spellEffect);
    // From the latest to the earliest; with clearAll false only the latest of that id.
    void RemoveEffectWithSpellEffectID(int32_t spellEffectID, bool clearAll);
    void RemoveAllEffects();
    void OnSwitchTurn(int32_t round);

    HeroScript* hero = nullptr;
    std::vector<SpellEffectPtr> spellEffectList;

private:
    // Pooled object back, linked alteration off, end callback: the order every removal keeps.
    void EndEffect(const SpellEffectPtr& effect);
};
