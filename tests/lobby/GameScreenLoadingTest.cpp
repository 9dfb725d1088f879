/*
 * Checks the screen that sets two players side by side: who sits on which side, the order of their
 * heroes, which quests are listed and when the entrance animation plays. The fixture fills the
 * shared league, player and hero data first and then creates the screen. Each test drives it
 * through Init and reads labels, image names and active flags some frames later. Quest data can
 * also be replaced on a live screen, followed by a direct call to loadQuests.
 */
#include "lobby/GameScreenLoading.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/pictures/AsyncImage.h"
#include "data/DailyQuestDatas.h"
#include "data/HeroInfo_Manager.h"
#include "data/LeagueDatas.h"
#include "data/PlayerData.h"
#include "data/PlayerEntityDeck.h"
#include "economy/DailyQuestItem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/ui/Text.h"
#include "ui/popups/PopupFixture.h"

namespace {

using core::Value;

// The local player is in league 5 and the usual rival in league 2, so a badge's image tells whose
// side it is on.
class GameScreenLoadingTest : public popuptest::PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        LeagueDatas::instance().LoadExternal(
            Value::List({Value::Table({{"id", 2}, {"name", "Gold"}, {"image_name", "league_2"}}),
                         Value::Table({{"id", 5}, {"name", "Wood"}, {"image_name", "league_5"}})}));
        LeagueDatas::instance().SetPlayerDatas(Value::Table({{"league", 5}, {"points", 10}}));
        engine::GameObject::Create("PlayerData")->AddComponent<PlayerData>();
        HeroInfo_Manager& heroes = HeroInfo_Manager::instance();
        for (int i = 0; i < 4; ++i) {
            heroes.player1HeroesInfo[size_t(i)] = std::make_shared<HeroInfo_Manager::HeroInfo>();
            // The image name carries the roster and the index, such as "p1_3", so a row shows
            // exactly which entry it was filled from.
            heroes.player1HeroesInfo[size_t(i)]->image_name = "p1_" + std::to_string(i);
            heroes.player2HeroesInfo[size_t(i)] = std::make_shared<HeroInfo_Manager::HeroInfo>();
            heroes.player2HeroesInfo[size_t(i)]->image_name = "p2_" + std::to_string(i);
        }
        screen = GameScreenLoading::Create(canvas->transform());
    }
    GameScreenLoading* screen = nullptr;
};

TEST_F(GameScreenLoadingTest, TheSecondPlayerSitsOnSideTwoAndTheRowsReadTheRosterBackwards) {
    // The false in the braces puts the local player second, so "Rival" and league 2 go to side
    // one. With true, as in the next test, the rival is on side two.
    screen->Init(true, false, {false, 2, "Rival"});
    ui.Frame(1);
    EXPECT_EQ(screen->side1.pseudo->text(), "Rival");
    EXPECT_EQ(screen->side1.leagueImage, "league_2");
    EXPECT_EQ(screen->side2.leagueImage, "league_5");  // the local player's own badge
    // Row r shows roster entry 3 - r: row 0 gets "p1_3" and row 3 gets "p1_0". The prefix is "R_"
    // on side one and "B_" on side two.
    EXPECT_EQ(screen->side1.heroesImg[0], "R_p1_3");
    EXPECT_EQ(screen->side1.heroesImg[3], "R_p1_0");
    EXPECT_EQ(screen->side2.heroesImg[0], "B_p2_3");
    EXPECT_TRUE(screen->versus->activeSelf());
    EXPECT_FALSE(screen->currentDailyQuestPanel->activeSelf());
}

// Accounts without a nickname: each side's name label shows the nickname as it stands, so it
// is empty (no name left from an earlier showing), and both league badges still show.
TEST_F(GameScreenLoadingTest, NamelessAccountsShowEmptyNamesBesideTheirBadges) {
    // Puts a name on side two first, so the second Init has something to clear.
    screen->Init(true, false, {true, 2, "Rival"});
    ui.Frame(1);
    EXPECT_EQ(screen->side2.pseudo->text(), "Rival");
    screen->Init(false, false, {false, 5, ""});
    ui.Frame(1);
    for (const GameScreenLoading::Side* side : {&screen->side1, &screen->side2}) {
        EXPECT_EQ(side->pseudo->text(), "");
        ASSERT_NE(side->league.get(), nullptr);
        // Looks at the whole parent chain, so a badge under a hidden parent fails too.
        EXPECT_TRUE(side->league->gameObject()->activeInHierarchy());
        EXPECT_EQ(side->leagueImage, "league_5");
    }
}

TEST_F(GameScreenLoadingTest, OnlyQuestsOfTheDecksHeroesShow) {
    PlayerEntityDeck::instance().SetHero(111, 1);
    auto quest = [](int32_t id, const char* type, int32_t hero) {
        return Value::Table({{"id", id},
                             {"name", "q" + std::to_string(id)},
                             {"entity_type", type},
                             {"daily_quest_type_params", hero},
                             {"goal_value", 3}});
    };
    // Quest 1 names hero 111 but is an item quest, and quest 2 is for hero 112, who was not put in
    // the deck. Quest 3 alone passes and takes the first row, so skipped quests leave no gap.
    DailyQuestDatas::instance().dailyQuestDatas =
        Value::Table({{"daily_quests", Value::List({quest(1, "item", 111), quest(2, "hero", 112),
                                                    quest(3, "hero", 111)})}})
            .AsTable();
    screen->Init(false, true, {true, 2, "Rival"});  // the second showing of a match
    ui.Frame(1);
    EXPECT_TRUE(screen->currentDailyQuestPanel->activeSelf());
    EXPECT_FALSE(screen->versus->activeSelf());
    EXPECT_TRUE(screen->dailyQuests[0]->gameObject()->activeSelf());
    EXPECT_EQ(screen->dailyQuests[0]->textName->text(), "q3");
    EXPECT_FALSE(screen->dailyQuests[1]->gameObject()->activeSelf());

    // With just the quest for hero 112 left, the list is empty: the panel hides and the caption
    // says why.
    DailyQuestDatas::instance().dailyQuestDatas =
        Value::Table({{"daily_quests", Value::List({quest(2, "hero", 112)})}}).AsTable();
    screen->loadQuests();
    EXPECT_FALSE(screen->currentDailyQuestPanel->activeSelf());
    EXPECT_EQ(screen->caption->text(), "You have no quests available with these heroes");
}

// The first showing plays the heroes' entrance on the screen's animator; the second does not.
TEST_F(GameScreenLoadingTest, OnlyTheFirstShowingPlaysTheHeroesEntrance) {
    auto* animator = screen->gameObject()->AddComponent<engine::Animator>();
    // The states have no clips, since the test reads just the name of the current one.
    animator->SetRuntimeAnimatorController(engine::AnimatorController::FromJson("versus", R"({
      "layers": [{"name": "Base Layer", "states": [{"name": "Idle"}, {"name": "HeroesLoading"}]}]})"));
    struct Case {
        bool first;
        const char* state;
    };
    for (const Case c : {Case{false, "Idle"}, Case{true, "HeroesLoading"}}) {
        SCOPED_TRACE(c.state);
        // Goes back to "Idle" before each case, so the state read below can only come from this
        // case's Init.
        animator->Play("Idle");
        ui.Frame(1);
        screen->Init(c.first, !c.first, {false, 2, "Rival"});
        ui.Frame(2);
        EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, c.state);
    }
}

}  // namespace
