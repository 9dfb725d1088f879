/*
 * Declares the in-match side of a hero's life cycle, from spells and spawn points at set-up,
 * through hits and power bonuses, to death and resurrection. Questions are const and notices are
 * not. Absence is part of the contract: optionals and pointers come back empty when the match
 * cannot answer, so callers check them before use.
 */
#pragma once

#include "match/heroes/HeroFateHost.h"

// What a hero's set-up, damage, death and return ask of the floors above the heroes, answered
// from the match scene's single instances: the registry (PlayerControl), the items and powers'
// managers, the arena's pieces and the spells on the hero's own object.
class MatchHeroFateHost : public HeroFateHost {
public:
    static MatchHeroFateHost& Shared();

    std::optional<PLAYER_ID> LocalSide() const override;
    std::optional<PLAYER_ID> OpponentSide() const override;
    // The pointer is borrowed, as are the lists and spawn points below; the caller neither owns
    // nor frees them.
    HeroScript* HeroById(int32_t id) const override;
    const HeroList* HeroesOf(PLAYER_ID side) const override;
    const SpawnPoints* SpawnPointsOf(PLAYER_ID side) const override;
    bool SideHasSpell(PLAYER_ID side, Spell spell) const override;
    engine::Behaviour* Registry() const override;
    void HeroesNoLongerImmobile() override;
    void ApplyHeroLayer(HeroScript& hero) override;

    std::optional<core::Vector3> CorePosition(PLAYER_ID side) const override;
    void LeaveBush(HeroScript& hero) override;
    void ReleaseSight(engine::GameObject& sight) override;

    bool PowerActive(Power power, PLAYER_ID side) const override;
    int32_t AttackPowerValue(PLAYER_ID side) const override;
    float CriticalHitChance(HeroScript& striker) const override;
    int32_t ExtraGoldPerKill(PLAYER_ID side) const override;
    void ShowPowerOnBoard(Power power, const std::string& what) override;

    void OnHeroHPChanged(HeroScript& hero) override;
    // The striker is a pointer because a hit may come without one, while the struck hero must
    // exist.
    void OnHitOpponent(HeroScript* striker, HeroScript& struck) override;
    void OnHeroLoseHP(HeroScript& hero, int32_t hpBefore) override;
    void OnKill(HeroScript* killer, HeroScript& dead,
                const std::vector<int32_t>& assistIds) override;
    void OnHeroDead(HeroScript& hero) override;
    void OnHeroResurrection(HeroScript& hero) override;
    void OnHeroColliderDisabled(HeroScript& hero) override;
    void StrikeBackSpikes(HeroScript& spiked) override;

    HeroSpellsManager* SpellsOf(const HeroScript& hero) const override;
    void AddHeroSpells(HeroScript& hero, int32_t spell1, int32_t spell2) override;
    void WearTwoFaceClover(HeroScript& hero) override;
    void OnSpellsDead(HeroScript& hero) override;
    // Reports the damage to the hero's spells as well as answering, which is why it is not const;
    // call it once per hit.
    bool ConcentrationAbsorbs(HeroScript& hero, HeroScript* source, int32_t damage) override;
    void StockLinkedDamage(HeroScript& hero, int32_t damage) override;
    // Separate from OnHeroDead: this one reaches the knowledge links on the hero, the other the
    // items and powers.
    void OnLinkedHeroDeath(HeroScript& hero) override;
    void OnHeroLostLevels(HeroScript& hero, int32_t levels) override;
};
