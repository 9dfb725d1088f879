#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/Ref.h"
#include "match/items/slots/ItemBase.h"
#include "match/items/slots/Player_Items.h"

namespace engine {
class GameObject;
}  // namespace engine

// The marauder's cape (enemies slot). A launched hero of the side turns the distance it rolls
// into permanent attack and life points, up to a maximum per hero, behind a trail that fills up
// towards the next attack point; from level 1 a hero ending its move low on life is healed; at
// level 2 a hero that lost a set share of its turn-start life this turn cannot be broken out of
// its quick-time event (ALT_QTE_BREAK for a turn). The "CLOAK_HEALTH" life bonus comes from the
// slots' table. Points won travel as "update_stat" records carrying the hero's whole progress.
class ItemArmor : public ItemBase {
public:
    ItemArmor(PLAYER_ID _owner, int32_t _upgrade);

    static constexpr const char* kActionKey = "action";
    static constexpr const char* kUpdateStat = "update_stat";
    static constexpr const char* kHeroIdKey = "hero_id";

    struct HeroArmorStat {
        bool isPlaying = false;
        int32_t currentHealthBonus = 0;
        int32_t currentAttackBonus = 0;
        float healthBonusInProgress = 0.0f;
        float attackBonusInProgress = 0.0f;

        void SerializeTo(RecordArgs& container) const;
        // False (the stat unchanged) when a field is missing or not of its form.
        bool UnSerializeFrom(const RecordArgs& container);
        friend bool operator==(const HeroArmorStat&, const HeroArmorStat&) = default;
    };

    std::map<int32_t, HeroArmorStat> heroStats;
    std::map<int32_t, int32_t> lifePerHeroAtBeginRound;
    std::map<int32_t, int32_t> lifeLostPerHero;
    engine::Ref<engine::GameObject> goTrail;

    void OnActivation() override;
    void OnEndActivation() override;
    void OnSwitchTurn(int32_t round) override;
    void OnHeroPlay(HeroScript* hero) override;
    void OnMovement(HeroScript* hero, core::Vector2 previousPosition,
                    core::Vector2 currentPosition) override;
    void OnEndMove(HeroScript* hero) override;
    void OnHeroLoseHP(HeroScript* hero, int32_t hpBeforeDamages) override;
    void OnReceiveReplayArgs(const RecordArgs& args) override;
    void SendUpdateStat(int32_t heroUniqueID, const HeroArmorStat& stat);

private:
    void TakeLifeSnapshot();
    void StartTrail(HeroScript* hero, float coeff);
    void ReleaseTrail();
};
