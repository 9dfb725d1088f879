#include "economy/PopupLeagueList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/EntityHeroDatas.h"
#include "data/EntityItemDatas.h"
#include "data/LeagueDatas.h"
#include "economy/Reward.h"
#include "engine/ui/Text.h"
#include "lobby/PlayerLeagueInfos.h"
#include "ui/popups/PopupFixture.h"

namespace {

using core::Value;

class PopupLeagueListTest : public popuptest::PopupFixture {
protected:
    static Value League(int32_t id, const char* name, int32_t elo, Value rewards = Value()) {
        Value league = Value::Table({{"id", id}, {"name", name}, {"elo_in", elo}});
        if (!rewards.IsNull()) {
            league.AsTable()->Set("rewards", rewards);
        }
        return league;
    }
    static Value Card(int32_t id, int32_t league) {
        return Value::Table({{"id", id},
                             {"name", "card"},
                             {"league_id", league},
                             {"released", 1},
                             {"rarity", 1},
                             {"client_id", id % 100},
                             {"cost", 1},
                             {"tiers", Value::List()}});
    }
};

TEST_F(PopupLeagueListTest, LeaguesListFromTheLowestWithThePlayersMarkedAndAtMost32Cards) {
    const Value ladder =
        Value::List({League(1, "Master", 2000),
                     League(2, "Gold", 1200, Value::Table({{"type", "hard"}, {"value", 20}})),
                     League(3, "Wood", 0, Value::Table({{"type", "soft"}, {"value", 100}}))});
    LeagueDatas::instance().LoadExternal(ladder);
    LeagueDatas::instance().SetPlayerDatas(Value::Table({{"league", 2}, {"points", 1300}}));
    for (int32_t id = 201; id < 241; ++id) {
        EntityItemDatas::instance().AddValue(std::to_string(id), Card(id, 3));
    }
    EntityItemDatas::instance().AddValue("250", Card(250, 1));

    PopupLeagueList* popup = PopupLeagueList::Show(ladder, false);
    ASSERT_EQ(popup->rows.size(), 3u);
    std::vector<std::string> names;
    for (const auto& row : popup->rows) {
        names.push_back(row->textName->text());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"League Wood", "League Gold", "League Master"}));
    EXPECT_EQ(popup->playerRow.get(), popup->rows[1].get());
    EXPECT_TRUE(popup->rows[1]->activeAnim->activeSelf());
    EXPECT_FALSE(popup->rows[0]->activeAnim->activeSelf());

    LeagueListItem* wood = popup->rows[0].get();
    EXPECT_EQ(wood->textPoints->text(), "");  // no entry score
    EXPECT_EQ(wood->reward->text->text(), "+100");
    EXPECT_EQ(wood->cards.size(), size_t(LeagueListItem::kMaxCards));
    EXPECT_TRUE(wood->cards.front().isUnlocked);  // a lower league than the player's

    LeagueListItem* gold = popup->rows[1].get();
    EXPECT_EQ(gold->textPoints->text(), "1200");
    EXPECT_FALSE(gold->goUnlockableEntitiesContainer->activeSelf());  // no cards

    LeagueListItem* master = popup->rows[2].get();
    EXPECT_TRUE(master->textMaster->activeSelf());
    EXPECT_EQ(master->textPoints->text(), "");
    EXPECT_FALSE(master->rewards->activeSelf());
    ASSERT_EQ(master->cards.size(), 1u);
    EXPECT_FALSE(master->cards[0].isUnlocked);  // a higher league: shown grey
}

TEST_F(PopupLeagueListTest, TheLeagueBoxAnimatesAMatchsPointsOnce) {
    LeagueDatas::instance().LoadExternal(Value::List({League(2, "Gold", 1200)}));
    LeagueDatas::instance().SetPlayerDatas(Value::Table({{"league", 2}, {"points", 488}}));
    LeagueDatas::instance().SetPlayerDatas(Value::Table({{"league", 2}, {"points", 500}}));
    ASSERT_EQ(LeagueDatas::instance().GetPlayerDatas()->Get("score_diff"), Value(12));

    PlayerLeagueInfos* box = PlayerLeagueInfos::Create(canvas->transform());
    ui.Frame(1);
    EXPECT_EQ(box->textName->text(), "League Gold");
    EXPECT_EQ(box->textScore->text(), "488");
    EXPECT_TRUE(box->endGameAnimContent->activeSelf());
    EXPECT_EQ(box->endGameAnimScoreText->text(), "12");
    ui.Frame(80);  // 0.015 a frame up to 0.99
    EXPECT_FALSE(box->endGameAnimContent->activeSelf());
    EXPECT_EQ(box->textScore->text(), "500");

    // Back in the lobby: the total at once, no animation.
    engine::Object::Destroy(box->gameObject());
    box = PlayerLeagueInfos::Create(canvas->transform());
    ui.Frame(1);
    EXPECT_EQ(box->textScore->text(), "500");
    EXPECT_FALSE(box->endGameAnimContent->activeSelf());
}

}  // namespace
