#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "match/items/slots/ItemBase.h"
#include "match/items/slots/Player_Items.h"

namespace engine {
class GameObject;
class Gradient;
}  // namespace engine

// The war horn (allies slot): every hero of the side carries an aura of its vision range; own
// heroes whose auras overlap form a chain, and the chain's size (1 to 4) sets the aura's colour
// and the debuffs of opponent heroes standing in it: attack from a chain of 2, heal from 3
// (level 1 and up), critical from 4 (level 2). The life and vision bonuses come from the slots'
// table. Chain sizes are decided on the client that owns the turn and copied by "counter"
// records; each client keeps its opponent lists from its own aura triggers.
class ItemHorn : public ItemBase {
public:
    ItemHorn(PLAYER_ID _owner, int32_t _upgrade);

    std::map<int32_t, engine::Ref<engine::GameObject>> prefabDict;
    // Own hero -> the own heroes whose auras overlap its aura.
    std::map<int32_t, std::vector<int32_t>> hornStack;
    // The own heroes in the order they were listed (the re-count walks them in this order).
    std::vector<int32_t> hornOrder;
    // Opponent hero -> the own heroes whose auras it stands in.
    std::map<int32_t, std::vector<int32_t>> hornEnnemyStack;
    std::map<int32_t, int32_t> hornCounter;
    bool onCheck = false;

    void OnActivation() override;
    void OnEndActivation() override;
    void OnHeroSetVisibility(HeroScript* hero, bool visible) override;
    void OnHeroColliderDisabled(HeroScript* hero) override;
    void OnEnnemyDead(HeroScript* hero) override;
    void OnDead(HeroScript* hero) override;
    void OnReceiveReplayArgs(const RecordArgs& args) override;

    void OnTriggerHornEnter(HeroScript* heroOwner, HeroScript* heroTarget);
    void OnTriggerHornExit(HeroScript* heroOwner, HeroScript* heroTarget);
    void OnTriggerHornEnnemyEnter(HeroScript* heroOwner, HeroScript* heroTarget);
    void OnTriggerHornEnnemyExit(HeroScript* heroOwner, HeroScript* heroTarget);

    // Asks for a re-count at the end of the frame (one at a time).
    void SetAllHornColor();
    // Runs the re-count now: the chain sizes that changed are applied and recorded.
    void RecountChains();
    // The distinct heroes within three steps along the chain from heroID, itself included.
    int32_t GetHornCounter(int32_t heroID) const;
    void SetHornColor(int32_t heroID, int32_t counter);
    // The pool's colour of a chain size for the item's side (0: the aura's creation colour);
    // none for other sizes or without a pool.
    const engine::Gradient* SelectGoodColorGradient(int32_t counter) const;
    void OnEnnemyCollide(HeroScript* heroOwner, HeroScript* heroTarget);
    // Expires with the item itself: an aura still in the scene when the slots have gone (a
    // scene unloading in any order) then reaches no item.
    std::weak_ptr<int> ItemToken() const { return itemToken_; }

private:
    std::shared_ptr<int> itemToken_ = std::make_shared<int>(0);
    engine::Routine RecountAtEndOfFrame(std::weak_ptr<int> alive);
    // Expires when the horn ends or goes, so that a recount waiting for the end of the frame
    // never reaches an item the slot has let go.
    std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
    void Dispatch(std::initializer_list<std::pair<const char*, std::string>> entries);
    bool LocalOwnsTurn() const;
    static void RemoveDebuffs(HeroScript* hero);
};
