// The match roster that a start message builds from the hero catalogue: each side's heroes
// with their level rows, and empty slots for what the catalogue does not know or the message
// gets wrong.
#include <gtest/gtest.h>

#include <string>

#include "content/GameContent.h"
#include "content/StartupSections.h"
#include "core/Json.h"
#include "core/Log.h"
#include "core/Value.h"
#include "data/EntityCollectionDatas.h"
#include "data/EntityHeroDatas.h"
#include "data/HeroInfo_Manager.h"
#include "data/PlayerEntityDeck.h"
#include "engine/scene/Assets.h"
#include "match/session/GameLocal.h"
#include "platform/socket/wire/SocketObject.h"
#include "support/EngineFixture.h"

namespace {

class GameLocalRostersTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        const content::GameContent game =
            content::LoadContent(engine::Assets::SourceDir() / "content");
        EntityHeroDatas::instance().ResetTable();
        EntityHeroDatas::instance().LoadExternal(
            content::StartupSections(game).AsTable()->Get("heroes"));
    }
};

TEST_F(GameLocalRostersTest, TheStartMessageBuildsEachSidesRowsFromTheCatalogue) {
    // Side 1: two known heroes at tiers 1 and 3, an unknown one, a malformed entry; side 2:
    // the same known hero in its last slot only.
    const std::string text =
        R"({"player_id":2,)"
        R"("player1":{"hero0":{"id":0,"heroid":111,"tier":1,"unlocked_skills":1},)"
        R"("hero1":{"id":1,"heroid":112,"tier":3,"unlocked_skills":2},)"
        R"("hero2":{"id":2,"heroid":99999,"tier":1,"unlocked_skills":1},)"
        R"("hero3":{"id":3,"heroid":"111","tier":1,"unlocked_skills":1},"items":[]},)"
        R"("player2":{"hero3":{"id":7,"heroid":111,"tier":2,"unlocked_skills":1},"items":[]}})";
    HeroInfo_Manager& roster = HeroInfo_Manager::instance();
    roster.player2LevelUpInfo[0][0] = std::make_shared<HeroInfo_Manager::HeroInfo>();
    core::Log::ExpectMessage(core::LogLevel::Warning, "a roster entry of");

    GameLocal::StoreRosters(platform::SocketObject::FromJson(text));

    const auto brutus = EntityHeroDatas::instance().GetHero(111);
    ASSERT_NE(brutus, nullptr);
    struct Slot {
        bool side1;
        int32_t slot;
        int32_t heroID;  // 0: an empty slot
        int32_t uniqueID;
        int32_t tier;
    };
    const Slot slots[] = {
        {true, 0, 111, 0, 1}, {true, 1, 112, 1, 3}, {true, 2, 0, 0, 0},  {true, 3, 0, 0, 0},
        {false, 0, 0, 0, 0},  {false, 1, 0, 0, 0},  {false, 2, 0, 0, 0}, {false, 3, 111, 7, 2},
    };
    for (const Slot& s : slots) {
        SCOPED_TRACE(std::string(s.side1 ? "side 1 slot " : "side 2 slot ") +
                     std::to_string(s.slot));
        const auto i = static_cast<size_t>(s.slot);
        const auto& info = (s.side1 ? roster.player1HeroesInfo : roster.player2HeroesInfo)[i];
        const auto& levels = (s.side1 ? roster.player1LevelUpInfo : roster.player2LevelUpInfo)[i];
        if (s.heroID == 0) {
            EXPECT_EQ(info, nullptr);
            for (const auto& row : levels) {
                EXPECT_EQ(row, nullptr);  // also the rows a former match left there
            }
            continue;
        }
        ASSERT_NE(info, nullptr);
        const auto hero = EntityHeroDatas::instance().GetHero(s.heroID);
        EXPECT_EQ(info->heroID, s.heroID);
        EXPECT_EQ(info->uniqueID, s.uniqueID);
        EXPECT_EQ(info->tier, s.tier);
        EXPECT_EQ(info->base_HP, hero->Level(1)->hp);
        EXPECT_EQ(info->base_heroAttack, hero->Level(1)->hero_attack);
        EXPECT_EQ(info->impactForce, hero->heroTiers.Find(s.tier)->impactForce);
        for (int32_t level = 1; level <= HeroInfo_Manager::LEVEL_COUNT; ++level) {
            const auto& row = levels[static_cast<size_t>(level - 1)];
            ASSERT_NE(row, nullptr) << level;
            EXPECT_EQ(row->base_HP, hero->Level(level)->hp) << level;
            // Tier data goes with the level of the same number, where the catalogue has one.
            const auto* tier = hero->heroTiers.Find(level);
            EXPECT_EQ(row->impactForce, tier != nullptr ? tier->impactForce : 0) << level;
        }
    }
    EXPECT_EQ(roster.HeroInfoWithID(7), roster.player2HeroesInfo[3]);
}

// The lobby's local training: both sides play the player's deck, each card at the tier of the
// player's copy; an empty item slot stays out of the start message. Before, the sides were
// whatever the last tutorial left in the tables (nothing on a new account: plain discs).
TEST_F(GameLocalRostersTest, TheLobbysLocalTrainingDealsTheDeckToBothSides) {
    const auto card = [](int id, int tier) {
        return core::Value::Table({{"id_entity", id}, {"tier", tier}, {"quantity", 1}});
    };
    EntityCollectionDatas::instance().ResetTable();
    EntityCollectionDatas::instance().LoadExternal(
        core::Value::List({card(111, 3), card(112, 1), card(113, 2), card(114, 1), card(201, 2)}));
    PlayerEntityDeck::instance().LoadExternal(core::ParseJson(R"({
        "hero_deck": [{"slot": 1, "id_hero": 111}, {"slot": 2, "id_hero": 112},
                      {"slot": 3, "id_hero": 113}, {"slot": 4, "id_hero": 114}],
        "item_deck": [{"id_slot": 1, "id_item": 201, "cost_category": 2},
                      {"id_slot": 2, "id_item": 0, "cost_category": 2},
                      {"id_slot": 3, "id_item": 0, "cost_category": 1},
                      {"id_slot": 4, "id_item": 0, "cost_category": 3}]})"));
    GameLocal::player1HeroesSelections = {};
    GameLocal::player2HeroesSelections = {};
    GameLocal::player1ItemsSelections = {};
    GameLocal::player2ItemsSelections = {};

    GameLocal::FillBothSidesFromDeck();

    const int32_t heroes[4][2] = {{111, 3}, {112, 1}, {113, 2}, {114, 1}};
    const int32_t items[4][2] = {{201, 2}, {0, 1}, {0, 1}, {0, 1}};
    for (const auto* side :
         {&GameLocal::player1HeroesSelections, &GameLocal::player2HeroesSelections}) {
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ((*side)[i].entityId, heroes[i][0]) << "hero slot " << i + 1;
            EXPECT_EQ((*side)[i].level, heroes[i][1]) << "hero slot " << i + 1;
        }
    }
    for (const auto* side :
         {&GameLocal::player1ItemsSelections, &GameLocal::player2ItemsSelections}) {
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ((*side)[i].entityId, items[i][0]) << "item slot " << i + 1;
            EXPECT_EQ((*side)[i].level, items[i][1]) << "item slot " << i + 1;
        }
    }
    // The rosters the match starts from hold the deck's heroes on both sides.
    GameLocal::StoreRosters(platform::SocketObject::FromJson(JSONDatas::GenerateRP_HEROES(
        GameLocal::player1HeroesSelections, GameLocal::player2HeroesSelections,
        &GameLocal::player1ItemsSelections, &GameLocal::player2ItemsSelections)));
    const HeroInfo_Manager& roster = HeroInfo_Manager::instance();
    for (size_t i = 0; i < 4; ++i) {
        ASSERT_NE(roster.player1HeroesInfo[i], nullptr) << "side 1 slot " << i;
        ASSERT_NE(roster.player2HeroesInfo[i], nullptr) << "side 2 slot " << i;
        EXPECT_EQ(roster.player1HeroesInfo[i]->heroID, heroes[i][0]);
        EXPECT_EQ(roster.player2HeroesInfo[i]->tier, heroes[i][1]);
    }
}

}  // namespace
