#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "core/Vector.h"
#include "engine/Behaviour.h"
#include "match/spells/framework/SpellBase.h"

// A hero's spell registry, on the hero's object. It builds the hero's spells from their ids
// through a factory table indexed by id, keeps them in the order they were added (which is the
// order every hook reaches them), finds them by id or position, answers the end-of-move check
// and hands a played-back spell record to the spells of that id.
class HeroSpellsManager : public engine::Behaviour {
public:
    static constexpr int32_t SPELL_EXPLOSION = 0;
    static constexpr int32_t SPELL_DISPERSION = 1;
    static constexpr int32_t SPELL_SHURIKEN = 2;
    static constexpr int32_t SPELL_SEEDS = 3;
    static constexpr int32_t SPELL_FLAG = 4;
    static constexpr int32_t SPELL_POISON = 5;
    static constexpr int32_t SPELL_CHARGE = 6;
    static constexpr int32_t SPELL_NECROMENCY = 7;
    static constexpr int32_t SPELL_GOULE = 8;
    static constexpr int32_t SPELL_HARPOON = 9;
    static constexpr int32_t SPELL_CONCENTRATION = 10;
    static constexpr int32_t SPELL_BOUNCE = 11;
    static constexpr int32_t SPELL_SPORE = 12;
    static constexpr int32_t SPELL_CLIMBER = 13;
    static constexpr int32_t SPELL_TERRITORY = 14;
    static constexpr int32_t SPELL_OCTOPUS = 15;
    static constexpr int32_t SPELL_OUTPOST = 16;
    static constexpr int32_t SPELL_SCORCHED_JUNGLE = 17;
    static constexpr int32_t SPELL_TERRAFORMING = 18;
    static constexpr int32_t SPELL_TWO_FACE = 19;
    static constexpr int32_t SPELL_LUCKY_DAY = 20;
    static constexpr int32_t SPELL_KNOWLEDGE_TRANSFER = 21;
    static constexpr int32_t SPELL_VORACIOUS_WISDOM = 22;
    static constexpr int32_t SPELL_TIME_IN_SUSPENSION = 23;
    static constexpr int32_t SPELL_ANALEPSE = 24;
    static constexpr int32_t SPELL_OCTOPUS_BLACK_VENOM = 25;
    static constexpr int32_t SPELL_OCTOPUS_DEADLY_GRIP = 26;
    static constexpr int32_t SPELL_MINIGUN = 27;
    static constexpr int32_t SPELL_BUSH_SPIKE_BOMB = 28;
    static constexpr int32_t SPELL_SHIELD_PUSH = 29;
    static constexpr int32_t SPELL_BOUNCY_HEALING_BALL = 30;
    static constexpr int32_t SPELL_SWAP_POSITION = 31;
    static constexpr int32_t SPELL_SPECTRAL_MINIONS_EBENE = 32;
    static constexpr int32_t SPELL_HAMMER_HIT = 33;
    static constexpr int32_t SPELL_HEALING_SPOT = 34;
    static constexpr int32_t SPELL_SUMMON_BEAST = 35;
    static constexpr int32_t SPELL_DRILL = 36;
    static constexpr int32_t SPELL_GROW_FOREST = 37;
    static constexpr int32_t SPELL_FIREBALL = 38;
    // The number of spell ids (and of factories).
    static constexpr int32_t kSpellCount = 39;

    // Builds a new spell of its class with that id and owner.
    using GetSpellClass = std::shared_ptr<SpellBase> (*)(int32_t spellID, HeroScript* owner);
    // Position n builds spell id n.
    static const std::array<GetSpellClass, kSpellCount>& spellClassList();
    static bool IsSpellID(int32_t spellID) { return spellID >= 0 && spellID < kSpellCount; }

    virtual void OnSelect();
    virtual void OnDeselect();

    // False (nothing added) for an id outside 0..38 or one the hero already carries.
    bool AddSpell(int32_t spellID, HeroScript* _heroOwner);
    // Adds a spell of the given class under that id, with the same refusals (the factories
    // use it; tests add their own spell classes with it). Null when refused.
    template <class T>
    requires std::is_base_of_v<SpellBase, T> T* AddSpellOfClass(int32_t spellID,
                                                                HeroScript* _heroOwner) {
        if (!CanAdd(spellID)) {
            return nullptr;
        }
        auto spell = std::make_shared<T>(spellID, _heroOwner);
        T* raw = spell.get();
        Append(std::move(spell));
        return raw;
    }
    // Removes every spell of that id.
    void RemoveSpell(int32_t spellID);
    SpellBase* GetSpellByID(int32_t spellID) const;
    SpellBase* GetSpellByIndex(int32_t index) const;
    bool HasSpell(int32_t spellID) const { return GetSpellByID(spellID) != nullptr; }
    // The hero's spells in list order.
    std::vector<SpellBase*> get_currentSpell() const;
    std::vector<SpellBase*> Spells() const { return get_currentSpell(); }
    const std::vector<int32_t>& SpellIDs() const { return currentSpellIDs; }

    // The playback of a spell record: every spell of that id replays it, in list order.
    void ExecuteSpell(int32_t spellID, GoColliderIndexed* goTarget, const RecordArgs* spellArgs);
    // The id (not the position) of the first spell in progress; -1 when none.
    int32_t HasSpellInProgress() const;
    bool HasSpellActive() const;
    void ResetSpells();

    // The hooks, handed to every spell in list order (the list's length read again at each
    // step, so a spell added by a hook is reached too).
    void OnUpdate();
    void OnBeginTurn();
    void OnCollide(const engine::Collision2D& _col, bool breakQTE);
    void OnCollideTerraformingTrigger(engine::Collider2D* _col);
    void OnJungleCollide(Jungle* jungle);
    void OnCollideLevelSpike(LevelSpikeOnGround* _levelSpike);
    void OnDead();
    void OnMove();
    void OnEndMove();
    void OnMovement(core::Vector2 _previousPosition, core::Vector2 _currentPosition);
    void OnHeroReceivedDamage(HeroScript* _srcHero, int32_t _damageReceived);
    void OnHeroChangeAllegiance(HeroScript* _srcHero);
    void OnOctopusRemove(HeroScript* _srcHero);
    void OnBushEnter(Bush* _bush);
    void OnHeroRefreshColliderRadius(float newColliderRadius);
    void OnCollide_GrowForest_Trigger(engine::Collider2D* _col);

    static void Register();

private:
    bool CanAdd(int32_t spellID) const;
    void Append(std::shared_ptr<SpellBase> spell);
    template <class F>
    void ForEach(F&& f);

    std::vector<std::shared_ptr<SpellBase>> currentSpell;
    std::vector<int32_t> currentSpellIDs;
};
