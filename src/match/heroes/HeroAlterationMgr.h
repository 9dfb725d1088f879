#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "match/api/GameConstants.h"

class HeroScript;

// The stat alterations (signed amounts added to a named characteristic, stacking) and the
// special alterations (one flag per type, some running a hook on the hero when they start and
// end) that a hero carries. Durations count switches of turn; -1 is permanent.
class HeroAlterationMgr {
public:
    using ALTERATION_TYPES = GameConstants::ALTERATION_TYPES;
    static constexpr int32_t kTypeCount = 20;

    // addedInRound: the match's round when the entry was added or given its counter (-1
    // outside a match); the switch that announces that round does not count it.
    struct HeroAlterationCaract {
        float value = 0.0f;
        int32_t roundCounter = -1;
        std::string caract;
        int32_t addedInRound = -1;
    };
    struct HeroAlterationSpecial {
        ALTERATION_TYPES alterationTypeID = ALTERATION_TYPES::ALT_DOUBLE_HIT;
        int32_t roundCounter = -1;
        int32_t addedInRound = -1;
    };
    using CaractPtr = std::shared_ptr<HeroAlterationCaract>;
    using SpecialPtr = std::shared_ptr<HeroAlterationSpecial>;
    using ActivateFunction = std::function<void()>;

    // The hook table is bound to the owner here; a manager without owner runs no hooks.
    explicit HeroAlterationMgr(HeroScript* owner = nullptr);
    HeroAlterationMgr(const HeroAlterationMgr&) = delete;
    HeroAlterationMgr& operator=(const HeroAlterationMgr&) = delete;

    // --- Stat alterations ---
    CaractPtr AddAlterationCaract(const std::string& caract, float value, int32_t roundCounter);
    CaractPtr AddAlterationCaract(const CaractPtr& alteration);
    bool UpdateAlterationCaract(const CaractPtr& alteration, float newValue);
    bool RemoveAlterationCaract(const CaractPtr& alteration);
    // The sum of the key's entries; 0 for an absent key.
    float GetCaractAlterationsValue(const std::string& caract) const;
    bool hasCaractAlterations(const std::string& caract) const;
    // Takes the amount off the key's entries in list order, then drops the emptied ones.
    void RemoveCaractValue(const std::string& caract, float valueToRemove);
    void CleanCaractAlterations(const std::string& caract);

    // --- Special alterations ---
    // An existing entry of the type only takes the new counter (no hook runs).
    SpecialPtr AddAlterationSpecial(ALTERATION_TYPES alterationTypeID, int32_t roundCounter);
    bool RemoveAlterationSpecial(const SpecialPtr& alteration);
    bool RemoveAlterationSpecialByID(ALTERATION_TYPES alterationTypeID);
    bool HasSpecialAlterationID(ALTERATION_TYPES alterationTypeID) const;

    // --- Whole manager ---
    void OnSwitchTurn(int32_t round);
    void RemoveAllAlterations();
    void RemoveJungleAndPortalBuff();

    HeroScript* heroOwner = nullptr;
    // Ordered by key so that a walk over all keys is the same on every client.
    std::map<std::string, std::vector<CaractPtr>> alterationsCaract;
    std::vector<SpecialPtr> alterationsSpecial;
    std::array<ActivateFunction, kTypeCount> addNewAlterationFunctionList;
    std::array<ActivateFunction, kTypeCount> removeAlterationFunctionList;

private:
    // The match's round, or -1 outside a match.
    static int32_t CurrentRound();
    void BindHooks();
    void RunHook(const std::array<ActivateFunction, kTypeCount>& table, ALTERATION_TYPES type);
    // The "life" key moves the owner's maximum life; every key tells the owner's stat pop-up.
    void OnCaractChanged(const std::string& caract, float value, bool removed);
    void RefreshOwner();
};
