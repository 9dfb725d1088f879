#include "lobby/PlayerProfile.h"

#include <gtest/gtest.h>

#include "app/shell/App.h"
#include "data/GDDefinesTestSupport.h"
#include "data/PlayerData.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/popups/PopupFixture.h"

namespace {

using core::Value;

class PlayerProfileTest : public popuptest::PopupFixture {};

TEST_F(PlayerProfileTest, TheStripShowsTheValuesOfWhenItStartsAndFollowsTheUpdates) {
    PlayerData* player = engine::GameObject::Create("PlayerData")->AddComponent<PlayerData>();
    App* app = engine::GameObject::Create("App")->AddComponent<App>();
    app->SetEnabled(false);
    app->state = AppState::Loading;
    datatest::LoadDefines(
        {{"REWARD_FIRST_CLAN", "array", Value::List({Value::Table({{"nb_coins", 30}})})}});
    PlayerProfile* profile = PlayerProfile::Create(canvas->transform());
    player->SetCurrentLevel(3);
    profile->UpdateXPBarAndLvl();  // not started: nothing shows
    ui.Frame(2);
    EXPECT_FALSE(profile->isStarted);
    EXPECT_EQ(profile->currentLevelTextMainMenu->text(), "");

    app->state = AppState::Loaded;
    ui.Frame(2);
    EXPECT_TRUE(profile->isStarted);
    EXPECT_EQ(PlayerProfile::Instance.get(), profile);
    EXPECT_EQ(profile->currentLevelTextMainMenu->text(), "Level 3");
    // No team yet: the first team's gems.
    EXPECT_TRUE(profile->txtTeamName->gameObject()->activeSelf());
    EXPECT_EQ(profile->txtTeamName->text(), "Join a clan and get 30 Gems !");
    EXPECT_FALSE(profile->flagImg->gameObject()->activeSelf());

    datatest::LoadDefines({{"REWARD_FIRST_CLAN", "array", Value::List()}});
    profile->UpdatePlayerTeam();
    EXPECT_FALSE(profile->txtTeamName->gameObject()->activeSelf());
}

}  // namespace
