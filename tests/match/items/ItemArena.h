#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "match/items/PowerArena.h"
#include "match/items/slots/ItemBase.h"
#include "match/items/slots/Player_Items.h"

namespace matchtest {

// An item that writes every hook it hears into a shared journal, as "id:hook" (the event's
// side where the hook names one).
class JournalItem : public ItemBase {
public:
    JournalItem(int32_t id, PLAYER_ID owner, int32_t upgrade, std::vector<std::string>* journal)
        : ItemBase(id, owner, upgrade), journal_(journal) {}

    void OnUpgrade(int32_t level) override;
    void OnActivation() override { Note("OnActivation"); }
    void OnEndActivation() override { Note("OnEndActivation"); }
    void OnReceiveReplayArgs(const RecordArgs&) override { Note("OnReceiveReplayArgs"); }
    void OnSwitchTurn(int32_t) override { Note("OnSwitchTurn"); }
    void OnKill(HeroScript*, HeroScript*, const std::vector<int32_t>&) override { Note("OnKill"); }
    void OnSuccessQTE(SpellBase*) override { Note("OnSuccessQTE"); }
    void OnHitOpponent(HeroScript*, HeroScript*) override { Note("OnHitOpponent"); }
    void OnHeroesCollideReplay(HeroScript* a, HeroScript* b) override;
    void OnOpponnentHereoResurrection(HeroScript*) override {
        Note("OnOpponnentHereoResurrection");
    }
    void OnMove(HeroScript*) override { Note("OnMove"); }
    void OnMovement(HeroScript*, core::Vector2, core::Vector2) override { Note("OnMovement"); }
    void OnEndMove(HeroScript*) override { Note("OnEndMove"); }
    void OnDead(HeroScript*) override { Note("OnDead"); }
    void OnEnnemyDead(HeroScript*) override { Note("OnEnnemyDead"); }
    void OnLevelUp(PLAYER_ID) override { Note("OnLevelUp"); }
    void OnHeroSetVisibility(HeroScript*, bool) override { Note("OnHeroSetVisibility"); }
    void OnHeroAllyEnterTowerCatalyseurCollider(HeroScript*, TowerScript*) override {
        Note("OnHeroAllyEnterTowerCatalyseurCollider");
    }
    void OnHeroAllyExitTowerCatalyseurCollider(HeroScript*, TowerScript*) override {
        Note("OnHeroAllyExitTowerCatalyseurCollider");
    }
    void OnHeroPlay(HeroScript*) override { Note("OnHeroPlay"); }
    void OnHeroLoseHP(HeroScript*, int32_t) override { Note("OnHeroLoseHP"); }
    void OnHeroHPChanged(HeroScript*) override { Note("OnHeroHPChanged"); }
    void OnHeroColliderDisabled(HeroScript*) override { Note("OnHeroColliderDisabled"); }
    void OnTowerDestroy(TowerScript*) override { Note("OnTowerDestroy"); }
    HeroScript* OnHitTower(TowerScript*, HeroScript* src) override;
    HeroScript* OnHitCore(CoreScript*, HeroScript* src) override;
    void OnHeroRecall(HeroScript*) override { Note("OnHeroRecall"); }
    void OnHeroChangeAllegiance(HeroScript*) override { Note("OnHeroChangeAllegiance"); }

    // What OnHitTower and OnHitCore answer.
    HeroScript* answer = nullptr;

private:
    void Note(const std::string& hook);
    std::vector<std::string>* journal_;
};

// The two-client arena with the item slots: the items' defines, the item records played back
// through the slots, and item classes a test may swap for journal items.
class ItemFixture : public PowerFixture {
protected:
    using Items = Player_Items;

    void SetUp() override;
    void TearDown() override;
    // The pool and its indexed missiles, made alike on both clients.
    void PrepareClient() override;

    Player_Items& items() const;
    // Every item id made from now on is a JournalItem writing to `journal`.
    void UseJournalItems();
    // The id's item as a journal item of the side (null when it is another kind or absent).
    JournalItem* Journal(PLAYER_ID side, int32_t id) const;
    // The turn starts for `side`: the rounds' turn, then "ON_END_SWITCH_TURN".
    void StartTurnOf(PLAYER_ID side);
    // Item records of the moves.
    static std::vector<MoveRecordFormat::ItemInfo> ItemRecords(
        const std::vector<MoveMessage>& moves);
    // The amount of the define prefix at a level, as SetUp sets it.
    static float Amount(const std::string& prefix, int32_t level);

    std::vector<std::string> journal;

private:
    std::array<Player_Items::ItemFactory, Player_Items::kItemCount> saved_;
    int32_t itemRound_ = 1;
};

}  // namespace matchtest
