#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "match/items/GamePlayEntity_Manager.h"
#include "match/support/TwoClientHarness.h"

namespace matchtest {

// The shop as the manager sees it: every call it receives, in order.
class RecordingShop : public GamePlayEntity_Manager::EntityShop {
public:
    struct Call {
        std::string what;
        int32_t owner;
        int32_t id;
        friend bool operator==(const Call&, const Call&) = default;
    };
    void InitItemsAvailable(GameConstants::PLAYER_ID side) override {
        calls.push_back({"init", static_cast<int32_t>(side), 0});
    }
    void InitItemsAvailableLocal(GameConstants::PLAYER_ID side) override {
        calls.push_back({"init_local", static_cast<int32_t>(side), 0});
    }
    void OnEntityActivation(GameConstants::PLAYER_ID owner, int32_t id) override {
        calls.push_back({"on", static_cast<int32_t>(owner), id});
    }
    void OnEntityDesactivation(GameConstants::PLAYER_ID owner, int32_t id) override {
        calls.push_back({"off", static_cast<int32_t>(owner), id});
    }
    std::vector<Call> calls;
};

// The two-client arena with both sides' deck powers: cards given before a client starts are
// built on that client as its match start builds them; the manager's turn is driven by hand.
class PowerFixture : public TwoClientFixture {
protected:
    using Manager = GamePlayEntity_Manager;
    using ItemInfo = ItemInfo_Manager::ItemInfo;

    void SetUp() override;
    void TearDown() override;
    void PrepareClient() override;

    // A card of that power (catalogue id = client id) with its tier extras.
    static ItemInfo Card(int32_t clientID, int32_t tier = 1, std::string tierExtras = "",
                         std::string extras = "");
    // The card in the side's deck on every client started from now on.
    void Deck(GameConstants::PLAYER_ID side, ItemInfo card);

    Manager& manager() const;
    // The side's power of that id (the available one), or null.
    GamePlay_Entity* Power(GameConstants::PLAYER_ID side, int32_t id) const;
    bool Active(GameConstants::PLAYER_ID side, int32_t id) const;
    bool Pending(GameConstants::PLAYER_ID side, int32_t id) const;
    // The turn passes to `side` as the switch runs it for the powers.
    void SwitchTo(GameConstants::PLAYER_ID side);
    // Entity records of the moves.
    static std::vector<MoveRecordFormat::EntityInfo> Entities(
        const std::vector<MoveMessage>& moves);

    RecordingShop shop;
    std::vector<std::pair<GameConstants::PLAYER_ID, ItemInfo>> deck_;
    int32_t round_ = 1;
};

}  // namespace matchtest
