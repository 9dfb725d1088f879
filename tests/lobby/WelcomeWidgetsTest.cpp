/*
 * Exercises two home screen widgets, the ranking and the rotating info panels, against a player
 * whose number of games the test sets. The count arrives through the same call as a player reply,
 * and the widget is then asked to act, so Games() has to come before the call under test. What the
 * ranking opens is read from a recorder installed as the current lobby links.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "data/PlayerData.h"
#include "data/PlayerDataTestSupport.h"
#include "data/PlayerRewards.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "lobby/LobbyLinksRecorders.h"
#include "lobby/WelcomeInfos.h"
#include "lobby/WelcomeRanking.h"
#include "lobby/api/LobbyLinks.h"
#include "social/SocialMenu.h"
#include "ui/popups/PopupFixture.h"

namespace {

using core::Value;

// Keeps the panel numbers in the order they were asked for, so a test can check both which panel
// was opened and how often.
class SocialRecorder : public lobbytest::QuietLobbyLinks {
public:
    void OpenSocialPanel(int32_t panel) override { opened.push_back(panel); }
    std::vector<int32_t> opened;
};

class WelcomeWidgetsTest : public popuptest::PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        player = engine::GameObject::Create("PlayerData")->AddComponent<PlayerData>();
        links = std::make_shared<SocialRecorder>();
        LobbyLinks::SetCurrent(links);
    }
    // The recorder is taken out before the base fixture is torn down, so it does not stay current
    // for the next test.
    void TearDown() override {
        LobbyLinks::SetCurrent(nullptr);
        PopupFixture::TearDown();
    }
    // Sends a player record that gives the number of games, as a reply would, instead of setting a
    // field of the player.
    void Games(int32_t n) { player->OnPlayerDataReceived(datatest::Record({{"nb_game", n}})); }
    static engine::GameObject* Panel(const char* name, engine::GameObject* parent) {
        return engine::GameObject::CreateUI(name, parent->transform());
    }

    PlayerData* player = nullptr;
    std::shared_ptr<SocialRecorder> links;
};

TEST_F(WelcomeWidgetsTest, TheRankingOpensTheTopTeamsOnlyAfterFourGames) {
    auto* ranking = Panel("Ranking", canvas)->AddComponent<WelcomeRanking>();
    // 4 is the last count that opens nothing and 5 the first that does. The recorder is checked
    // after both clicks, so either of them opening a panel would fail.
    for (const int32_t games : {0, 4}) {
        Games(games);
        ranking->OnClick();
    }
    EXPECT_TRUE(links->opened.empty());
    Games(5);
    ranking->OnClick();
    EXPECT_EQ(links->opened, (std::vector<int32_t>{SocialMenu::TOP_TEAMS}));
}

TEST_F(WelcomeWidgetsTest, TheRankingFillsTheRowsItHasDataForAndKeepsTheOthers) {
    engine::GameObject* root = Panel("Ranking", canvas);
    auto* ranking = root->AddComponent<WelcomeRanking>();
    ranking->textTop1 = Panel("Name1", root)->AddComponent<engine::Text>();
    ranking->textTop2 = Panel("Name2", root)->AddComponent<engine::Text>();
    ranking->scoreTop1 = Panel("Score1", root)->AddComponent<engine::Text>();
    // A text of its own in the second row tells "left alone" apart from "cleared".
    ranking->textTop2->SetText("kept");
    // The name and score sit one level down, under "Team"; the ranking has to go through that part
    // to find them.
    auto team = [](const char* name, int32_t score) {
        return Value::Table({{"className", "TeamKarvendo"},
                             {"Team", Value::Table({{"name", name}, {"score", score}})}});
    };
    // An entry without its "Team" part leaves its row as it was.
    ranking->RefreshTopTeams(Value::List({team("Best", 900), Value::Table({})}).AsList());
    EXPECT_EQ(ranking->textTop1->text(), "Best");
    EXPECT_EQ(ranking->scoreTop1->text(), "900");
    EXPECT_EQ(ranking->textTop2->text(), "kept");
}

TEST_F(WelcomeWidgetsTest, TheFirstTeamPanelJoinsTheRotationOnceAndLeavesItCleanly) {
    engine::GameObject* root = Panel("Infos", canvas);
    // Activation comes after the panels and texts are set, so the widget finds them when it
    // starts.
    root->SetActive(false);
    auto* infos = root->AddComponent<WelcomeInfos>();
    infos->panelQuest = Panel("Quest", root);
    infos->panelGold = Panel("Gold", root);
    infos->txtNbGold = Panel("Amount", root)->AddComponent<engine::Text>();
    infos->txtQuest = Panel("Hint", root)->AddComponent<engine::Text>();
    root->SetActive(true);
    infos->txtNbGold->SetText("50");
    // The amount and the list are set after the activation, so the test begins from one known
    // panel whatever the start did.
    infos->panels = {infos->panelQuest};

    Games(5);
    infos->OnUnlockTeams();
    infos->OnUnlockTeams();  // every player reply calls it
    // Two calls add one panel: the quest panel and the gold one make 2, where a duplicate would
    // make 3.
    ASSERT_EQ(infos->panels.size(), 2u);
    infos->ShowNextPanel();
    EXPECT_EQ(infos->GetCurrentPanel(), infos->panelGold.get());
    EXPECT_TRUE(infos->panelGold->activeSelf());

    // The reward obtained while its panel is the last one shown: the rotation starts over.
    PlayerRewards::SetRewardObtained(PlayerRewards::REWARD_FIRST_CLAN);
    // The gold panel was current at index 1. With it removed the list has one entry and that index
    // would lie past its end, so the rotation goes back to index 0, hides the gold panel and shows
    // the quest one.
    infos->UpdatePanelsList();
    ASSERT_EQ(infos->panels.size(), 1u);
    EXPECT_EQ(infos->GetCurrentPanel(), infos->panelQuest.get());
    EXPECT_FALSE(infos->panelGold->activeSelf());
    EXPECT_TRUE(infos->panelQuest->activeSelf());

    // No gold promised, or a team already: the panel stays out.
    infos->txtNbGold->SetText("0");
    infos->OnUnlockTeams();
    EXPECT_EQ(infos->panels.size(), 1u);
}

TEST_F(WelcomeWidgetsTest, TheQuestHintShowsOnlyUntilTheSecondGame) {
    engine::GameObject* root = Panel("Infos", canvas);
    auto* infos = root->AddComponent<WelcomeInfos>();
    infos->txtQuest = Panel("Hint", root)->AddComponent<engine::Text>();
    // 2 is the first count without the hint. Going down to 1 afterwards shows that the text is
    // worked out again on each call.
    Games(2);
    infos->ResetQuestMsg();
    EXPECT_EQ(infos->txtQuest->text(), "");
    Games(1);
    infos->ResetQuestMsg();
    EXPECT_EQ(infos->txtQuest->text(), "Play 2 games to activate the base first!");
}

}  // namespace
