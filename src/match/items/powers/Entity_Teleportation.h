#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "match/items/powers/GamePlay_Entity.h"

// Opens the side's base recall point: each hero of the side may be recalled there once per
// own turn, until the power's uses are spent (consumable). A recall is confirmed only on the
// client of the player who makes it: that client counts the use and writes a "teleport"
// record (the hero's uniqueID), so the other client's copy counts the same uses and ends at
// the same recall.
class Entity_Teleportation : public GamePlay_Entity {
public:
    Entity_Teleportation(PLAYER_ID owner, int32_t goldCost, int32_t level, int32_t rarity,
                         std::string imageName, std::string tierJsonExtras, std::string jsonExtras);

    std::vector<engine::Ref<HeroScript>> listHeroesWhoGetTeleport;
    int32_t currentNumberOfTeleport = 0;
    int32_t numberMaxOfTeleport = 0;  // tier extras, entry 0

    // Whether a recall point is its side's base one; the recall points install it (without
    // them no recall is to the base).
    static std::function<bool(const SpwanScript*)> isBaseSpawner;

    void OnActivation() override;
    void OnHeroRecall(HeroScript* hero, SpwanScript* targetSpawner) override;
    void OnSwitchTurn(int32_t round) override;
    void OnEndActivation() override;
    int32_t Get_DurationMaxValue() const override {
        return numberMaxOfTeleport - currentNumberOfTeleport;
    }
    // A confirmed recall of the hero, to the base point or not.
    void OnHeroRecallTo(HeroScript* hero, bool toBase);
    bool MayUseBase(const HeroScript* hero) const;
    // {"teleport": uniqueID}: one use counted by the client that made the recall.
    void OnReceiveReplayArgs(const RecordArgs& args) override;
    static constexpr const char* kUseKey = "teleport";

private:
    void CountUse();
};
