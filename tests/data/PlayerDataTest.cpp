/*
 * Checks how the player data turns server records and pushed news into its own state, and what it
 * then asks of screens, pop-ups and the social channel. Tables shaped like the server's go in
 * through the receive methods or LoadExternal, and the results are read back from the getters,
 * from the recorded screen calls or from the pop-up on top. Other tests cover rank thresholds,
 * currency checks and the object's lifetime: following a new App, giving way to an earlier
 * instance and dropping its gateway listeners. Deferred work such as closing a pop-up or
 * destroying a copy needs a frame to pass before it can be checked.
 */
#include "data/PlayerData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/bus/Messenger.h"
#include "app/util/FormatException.h"
#include "core/Log.h"
#include "data/GDDefinesTestSupport.h"
#include "data/PlayerDataTestSupport.h"
#include "data/PlayerRewards.h"
#include "data/Team.h"
#include "data/TeamMember.h"
#include "economy/DataNewsPopups.h"
#include "economy/PopupCurrency.h"
#include "economy/PopupRewards.h"
#include "engine/ui/Button.h"
#include "net/QGateway.h"
#include "ui/popups/PopupConfirm.h"
#include "ui/popups/PopupFixture.h"
#include "ui/popups/PopupManager.h"

namespace {

using core::Value;
using datatest::Record;

using testsupport::kNow;

// A serialized object is split into one section per class in its hierarchy, with "className"
// naming the concrete type. The id sits in the base section, which is why it is apart from the
// team's own fields.
Value TeamTable(int32_t id, const char* name) {
    return Value::Table({{"className", "TeamKarvendo"},
                         {"HeritablePersistentObject", Value::Table({{"id", id}})},
                         {"Team", Value::Table({{"name", name},
                                                {"description", "d"},
                                                {"type", "opened"},
                                                {"location", "FR"},
                                                {"members_count", 3},
                                                {"score", 10},
                                                {"minimum_score_requirment", 0}})},
                         {"TeamKarvendo", Value::Table()}});
}

// The membership that must accompany a team in a record. Callers pass the same id as in TeamTable
// so that both halves describe one team.
Value MemberTable(int32_t teamId) {
    return Value::Table({{"className", "TeamMember"},
                         {"HeritablePersistentObject", Value::Table({{"id", 5}})},
                         {"TeamMember", Value::Table({{"player_id", 42},
                                                      {"team_id", teamId},
                                                      {"role_id", 1},
                                                      {"last_message_id_seen", 0}})}});
}

// Builds on the pop-up fixture, so a test can look at the pop-up a call opened, and adds a
// recorder for the screens the player data talks to.
class PlayerDataTest : public popuptest::PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        screens = std::make_shared<datatest::RecordingScreens>();
        // One recorder serves both interfaces, so calls to either land in a single list and their
        // relative order can be compared.
        PlayerDataScreens::SetCurrent(screens);
        PlayerTeamScreens::SetCurrent(screens);
        // The economy's pop-ups open on the player data's news.
        ListenToDataNews();
        player = datatest::MakePlayerData();
    }

    std::shared_ptr<datatest::RecordingScreens> screens;
    PlayerData* player = nullptr;
};

TEST_F(PlayerDataTest, TheRecordCarriesTheServerClockOverToTheDevice) {
    int updates = 0;
    Messenger::AddListener(PlayerData::EVENT_ON_PLAYER_UPDATED, [&] { ++updates; });

    // The server's clock runs 1000 s ahead: its "last request" now is the device's now.
    player->OnPlayerDataReceived(Record({{"server_time", kNow + 1000},
                                         {"last_entity_request_time", kNow + 1000},
                                         {"soft_currency", 120},
                                         {"hard_currency", "7"},
                                         {"have_password", true},
                                         {"nickname", "ann"},
                                         {"score", 33},
                                         {"email", "a@b.c"},
                                         {"nb_game", 3},
                                         {"nb_victory", 2},
                                         {"admin", 1},
                                         {"seniority", 12},
                                         {"xp", 150},
                                         {"level", 2},
                                         {"next_xp", 300},
                                         {"previous_xp", 100},
                                         {"mailbox_unreads_count", 4},
                                         {"client_access", Value::Table({{"debug", 1}})}}));

    // The offset is server time minus device time: (kNow + 1000) - kNow = 1000. Taking it off the
    // last request time, kNow + 1000, gives kNow on the device's clock.
    EXPECT_EQ(player->GetServerDecalTime(), 1000);
    EXPECT_EQ(player->GetLastEntityRequestTime(), kNow);
    EXPECT_EQ(player->GetSoftCurrencyBalance().validatedAmount, 120);
    // The record carried this balance as the string "7", so numbers are accepted in text form as
    // well.
    EXPECT_EQ(player->GetHardCurrencyBalance().GetDisplayedAmount(), 7);
    EXPECT_TRUE(player->HavePassword());
    EXPECT_EQ(player->GetNickName(), "ann");
    EXPECT_EQ(player->GetScore(), 33);
    EXPECT_EQ(player->GetEmail(), "a@b.c");
    EXPECT_EQ(player->GetNbGame(), 3);
    EXPECT_EQ(player->GetNbVictory(), 2);
    EXPECT_TRUE(player->IsAdmin());
    EXPECT_EQ(player->GetSeniority(), 12);
    EXPECT_EQ(player->GetCurrentXP(), 150);
    EXPECT_EQ(player->GetCurrentLevel(), 2);
    EXPECT_EQ(player->GetNextXPForLevelUp(), 300);
    EXPECT_EQ(player->GetPreviousXP(), 100);
    EXPECT_EQ(player->GetMailboxUnreadsCount(), 4);
    EXPECT_EQ(player->HasAccess("debug"), Value(1));
    EXPECT_EQ(player->GetState(), PlayerDataState::Loaded);
    EXPECT_EQ(updates, 1);
    // The record has no "team", and -1 is the id reported for a player without one.
    EXPECT_EQ(player->GetPlayerTeamID(), -1);
}

// Tells three cases apart: a missing key keeps the old value, a present "xp" resets the level
// figures that are missing beside it, and a team that is present but null clears the team.
TEST_F(PlayerDataTest, ARecordWithoutAPartLeavesThoseFieldsAsTheyWere) {
    player->OnPlayerDataReceived(Record({{"xp", 150},
                                         {"level", 2},
                                         {"next_xp", 300},
                                         {"previous_xp", 100},
                                         {"team", TeamTable(7, "Lions")},
                                         {"team_member", MemberTable(7)}}));
    ASSERT_EQ(player->GetPlayerTeamID(), 7);

    player->OnPlayerDataReceived(Record({{"score", 5}}));
    EXPECT_EQ(player->GetCurrentXP(), 150);
    EXPECT_EQ(player->GetCurrentLevel(), 2);
    EXPECT_EQ(player->GetPlayerTeamID(), 7);
    EXPECT_EQ(player->GetPlayerMember()->teamID, 7);

    // "xp" alone: the level figures it comes with default to 0.
    player->OnPlayerDataReceived(Record({{"xp", 10}}));
    EXPECT_EQ(player->GetCurrentLevel(), 0);

    // An explicit null team: the player left it.
    player->OnPlayerDataReceived(Record({{"team", Value()}}));
    EXPECT_EQ(player->GetPlayerTeamID(), -1);
    // The membership goes as well, although this record has no "team_member" key: the null team
    // alone decides.
    EXPECT_EQ(player->GetPlayerMember(), nullptr);
}

TEST_F(PlayerDataTest, ValuesOfAnotherShapeAreIgnored) {
    // These shapes run from null and plain text to a table whose "properties" is not itself a
    // table. None may throw or mark the player as loaded, so Unloaded must survive all of them.
    for (const Value& ignored : {Value(), Value("text"), Value::List(), Value::Table(),
                                 Value::Table({{"properties", "x"}})}) {
        player->OnPlayerDataReceived(ignored);
    }
    EXPECT_EQ(player->GetState(), PlayerDataState::Unloaded);
}

// Reading is not rolled back on failure. The nickname is read before the score and stays, while
// the game count comes after it and keeps its 0. The state moves to Loaded only when the whole
// record has been read.
TEST_F(PlayerDataTest, ANumberThatDoesNotParseStopsTheRecordThere) {
    const Value record = Record({{"nickname", "ann"}, {"score", "lots"}, {"nb_game", 9}});
    EXPECT_THROW(player->LoadExternal(record), FormatException);
    EXPECT_EQ(player->GetNickName(), "ann");
    EXPECT_EQ(player->GetNbGame(), 0);
    EXPECT_EQ(player->GetState(), PlayerDataState::Unloaded);

    // As a reply-key listener it must not throw into the gateway's dispatch: the reply's own
    // callback still runs.
    core::Log::ExpectMessage(core::LogLevel::Error, "player record not fully read");
    bool called = false;
    QGateway::Instance().Dispatch(Value::Table({{"player", record}, {"success", true}}),
                                  Ostrel::RemoteCallback([&](const Value&) { called = true; }));
    EXPECT_TRUE(called);
}

// Each row starts from a known team state and makes one RefreshTeam call. Having no earlier team
// forces a fresh connection even if the channel is up; with an earlier one, it reconnects only
// when the channel is both down and unwanted, since a wanted channel is already being restored.
TEST_F(PlayerDataTest, TheTeamRefreshesTheTeamScreensAndTheSocialChannel) {
    struct Case {
        const char* name;
        bool previousTeam;
        bool newMember;
        bool connected;
        bool wanted;
        std::vector<std::string> socialCalls;
    };
    const std::vector<Case> cases = {
        {"first team: reconnect", false, true, true, false, {"Disconnect", "Connect"}},
        {"same team, connected: nothing", true, true, true, false, {}},
        {"same team, dropped and unwanted: reconnect",
         true,
         true,
         false,
         false,
         {"Disconnect", "Connect"}},
        {"same team, dropped but wanted: its routine reconnects", true, true, false, true, {}},
        {"no team, connected: disconnect", true, false, true, false, {"Disconnect"}},
        {"no team, not connected: nothing", true, false, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the team left by the previous row. The screens are still switched off here, so
        // this call and the next one only prepare the state.
        player->RefreshTeam(nullptr, nullptr);
        if (c.previousTeam) {
            player->RefreshTeam(std::make_shared<TeamKarvendo>(), std::make_shared<TeamMember>());
        }
        screens->teamChat = true;
        screens->social = true;
        screens->socialConnected = c.connected;
        screens->socialWanted = c.wanted;
        // Clearing right before the call under test means the list holds that call's effects
        // alone.
        screens->calls.clear();
        player->RefreshTeam(c.newMember ? std::make_shared<TeamKarvendo>() : nullptr,
                            c.newMember ? std::make_shared<TeamMember>() : nullptr);
        // The team chat calls come first in every row, and the social calls follow them. The
        // comparison covers the full list, so an extra or reordered call fails the row.
        std::vector<std::string> expected = {
            c.newMember ? "SetPlayerHasTeam(true)" : "SetPlayerHasTeam(false)", "InfoTeamButton",
            "TeamChatButtons"};
        expected.insert(expected.end(), c.socialCalls.begin(), c.socialCalls.end());
        EXPECT_EQ(screens->calls, expected);
        // Switched off again so that the next row's preparation finds no window to update.
        screens->teamChat = false;
        screens->social = false;
    }
}

TEST_F(PlayerDataTest, ATeamEarnsTheFirstTeamRewardAndShowsTheOwnTeamPanel) {
    screens->teamChat = true;
    screens->teamWindowVisible = true;
    screens->profile = true;
    // Guards the test's premise: if the reward were already held, the check after the record would
    // pass without proving anything.
    ASSERT_FALSE(PlayerRewards::IsRewardObtained(PlayerRewards::REWARD_FIRST_CLAN));
    player->OnPlayerDataReceived(
        Record({{"team", TeamTable(7, "Lions")}, {"team_member", MemberTable(7)}}));
    EXPECT_TRUE(PlayerRewards::IsRewardObtained(PlayerRewards::REWARD_FIRST_CLAN));
    EXPECT_EQ(player->GetPlayerTeam()->name, "Lions");
    // With the team window visible, the own team panel is shown where the chat buttons were
    // refreshed in the table above. The open profile adds the last call, and no social call
    // appears because that screen is absent.
    EXPECT_EQ(screens->calls,
              (std::vector<std::string>{"SetPlayerHasTeam(true)", "InfoTeamButton",
                                        "ShowMyTeamInfoPanel", "UpdatePlayerTeam"}));
}

// The team chat window gates the whole refresh: with it absent, neither the open profile nor the
// connected social channel gets a call.
TEST_F(PlayerDataTest, WithoutTheTeamChatWindowNoScreenIsTouched) {
    screens->profile = true;
    screens->social = true;
    screens->socialConnected = true;
    player->RefreshTeam(nullptr, nullptr);
    EXPECT_TRUE(screens->calls.empty());
}

// A team needs its "team_member" in the same record, and must itself be a table. Both failures
// leave the id at -1, so no half-built team is kept. The calls go to LoadExternal because it lets
// the exception out.
TEST_F(PlayerDataTest, ATeamRecordWithoutItsMembershipIsAnError) {
    EXPECT_THROW(player->LoadExternal(Record({{"team", TeamTable(7, "Lions")}})),
                 std::invalid_argument);
    EXPECT_THROW(player->LoadExternal(Record({{"team", "Lions"}})), std::invalid_argument);
    EXPECT_EQ(player->GetPlayerTeamID(), -1);
}

TEST_F(PlayerDataTest, RanksComeFromTheThresholdsReadOnceConnected) {
    datatest::LoadDefines({{"PLAYER_RANK_POINTS", "array", Value::List({100, 500, 1000})},
                           {"TEAM_RANK_POINTS", "array", Value::List()}});
    GameManager* manager = datatest::MakeConnectedGame();
    // The connection is cut before any frame runs, so the player data has had no chance to read
    // the thresholds yet.
    manager->SetConnected(false);
    Frames(3);
    // Not read before the connection: every rank is 0.
    EXPECT_EQ(player->GetPlayerRankWithPoints(5000), 0);

    manager->SetConnected(true);
    // The wait for the connection ends during a frame, so the tables are not there straight after
    // SetConnected.
    Frames(2);
    struct Case {
        int32_t points;
        int32_t rank;
    };
    // The rank is the number of thresholds reached, and a threshold counts when met exactly: 999
    // passes 100 and 500 for rank 2, while 1000 gives 3. Beyond the last threshold the rank stays
    // at 3.
    for (const Case& c : {Case{0, 0}, Case{100, 1}, Case{999, 2}, Case{1000, 3}, Case{5000, 3}}) {
        EXPECT_EQ(player->GetPlayerRankWithPoints(c.points), c.rank) << c.points;
    }
    // An empty table has no threshold to reach, so even a high score keeps rank 0.
    EXPECT_EQ(player->GetTeamRankWithPoints(100000), 0);
}

// The sum is clamped at both ends. 30 - 50 would be -20 and becomes 0; from there the largest
// 32-bit value fits exactly, and adding 10 more stays at that value instead of wrapping to a
// negative score.
TEST_F(PlayerDataTest, TheScoreNeverGoesBelowZero) {
    player->score = 30;
    player->AddScore(-50);
    EXPECT_EQ(player->GetScore(), 0);
    player->AddScore(2147483647);
    player->AddScore(10);
    EXPECT_EQ(player->GetScore(), 2147483647);
}

TEST_F(PlayerDataTest, MissingGoldOffersTheConversionWithTheMissingAmount) {
    datatest::LoadDefines({{"_RATIO_SOFT_TO_HARD", "float", 0.1f}});
    player->GetSoftCurrencyBalance().InitBalance(60);
    bool converted = false;
    EXPECT_FALSE(player->CheckCurrency(
        100, CurrencyBalance::TYPE_CURRENCY_SOFT, [&] { converted = true; }, 3, true));
    auto* popup = dynamic_cast<PopupCurrency*>(PopupManager::current().get());
    ASSERT_NE(popup, nullptr);
    // The pop-up asks for the shortfall, not the price: 100 - 60 = 40.
    EXPECT_EQ(popup->amount, 40);
    EXPECT_EQ(popup->source, 3);
    EXPECT_TRUE(popup->IsForced());
    // The check returns false without running the callback, as nothing has been converted yet.
    EXPECT_FALSE(converted);

    PopupManager::current()->Close();
    // Closing takes a frame to finish. Without it the old pop-up could still be current, and the
    // final check for no pop-up would mean nothing.
    ui.Frame(1);
    player->GetSoftCurrencyBalance().InitBalance(100);
    // A balance equal to the price is enough, so the check succeeds and opens nothing.
    EXPECT_TRUE(player->CheckCurrency(100, CurrencyBalance::TYPE_CURRENCY_SOFT, {}, 3, true));
    EXPECT_EQ(PopupManager::current().get(), nullptr);
}

// Gems have no conversion to offer, so the shortfall leads to a plain confirmation, and the store
// opens only once its positive button is pressed. Holding 4 for a price of 4 passes.
TEST_F(PlayerDataTest, MissingGemsLeadToTheStoresGemTab) {
    player->GetHardCurrencyBalance().InitBalance(4);
    EXPECT_FALSE(player->CheckCurrency(5, CurrencyBalance::TYPE_CURRENCY_HARD, {}, 0, true));
    auto* popup = dynamic_cast<PopupConfirm*>(PopupManager::current().get());
    ASSERT_NE(popup, nullptr);
    popup->positiveButton->Press();
    EXPECT_EQ(screens->calls, std::vector<std::string>{"OpenGemsShop"});
    EXPECT_TRUE(player->CheckCurrency(4, CurrencyBalance::TYPE_CURRENCY_HARD, {}, 0, true));
}

// During a match the level and its reward take effect immediately, but the pop-up is held back:
// hasLevelUp is set, and the title, message and reward are handed to the screens for later. That
// way nothing covers the game in progress.
TEST_F(PlayerDataTest, ALevelGainedInAMatchWaitsForTheEndScreen) {
    player->isPlayerInGame = true;
    player->OnLevelUpDataReceived(
        Value::List({Value::Table({{"level", 3},
                                   {"next_xp", 600},
                                   {"previous_xp", 300},
                                   {"rewards", Value::Table({{"softCurrency", 25}})}})}));

    EXPECT_TRUE(player->hasLevelUp);
    EXPECT_EQ(player->GetCurrentLevel(), 3);
    EXPECT_EQ(player->GetNextXPForLevelUp(), 600);
    EXPECT_EQ(player->GetPreviousXP(), 300);
    EXPECT_EQ(screens->levelUpTitle, "New LEVEL !!!");
    EXPECT_EQ(screens->levelUpMessage,
              "Congratulations, you won one level ! \nYou are now LEVEL 3");
    ASSERT_NE(screens->levelUpReward.GetRewards().Find(PlayerReward::REWARD_SOFT_CURRENCY),
              nullptr);
    EXPECT_EQ(*screens->levelUpReward.GetRewards().Find(PlayerReward::REWARD_SOFT_CURRENCY), 25);
    // Applied at once, shown later.
    EXPECT_EQ(player->GetSoftCurrencyBalance().validatedAmount, 25);
    EXPECT_EQ(PopupManager::current().get(), nullptr);
}

// Outside a match the same news opens the pop-up directly and leaves hasLevelUp unset. The entry
// carries no "rewards", which gives an empty reward rather than no pop-up.
TEST_F(PlayerDataTest, ALevelGainedInTheLobbyShowsTheRewardsPopupAtOnce) {
    screens->profile = true;
    player->OnLevelUpDataReceived(Value::List({Value::Table({{"level", 4}})}));

    EXPECT_FALSE(player->hasLevelUp);
    auto* popup = dynamic_cast<PopupRewards*>(PopupManager::current().get());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->titleText->text(), "New LEVEL !!!");
    // A tap on the background must not dismiss the pop-up.
    EXPECT_FALSE(popup->backgroundCanClose);
    EXPECT_TRUE(popup->reward.GetRewards().Empty());
    // The XP bar is refreshed because the profile screen is open; the match test above leaves that
    // screen off.
    EXPECT_EQ(screens->calls, std::vector<std::string>{"UpdateXPBarAndLvl"});
}

TEST_F(PlayerDataTest, PushedRewardsAreAppliedAndShownWithTheirDefaults) {
    player->OnRewardDataReceived(Value::Table({{"score", 10}, {"hardCurrency", 3}, {"xp", 20}}));
    EXPECT_EQ(player->GetScore(), 10);
    EXPECT_EQ(player->GetHardCurrencyBalance().validatedAmount, 3);
    EXPECT_EQ(player->GetCurrentXP(), 20);
    auto* popup = dynamic_cast<PopupRewards*>(PopupManager::current().get());
    ASSERT_NE(popup, nullptr);
    // The payload had no "title", so the default one is used.
    EXPECT_EQ(popup->titleText->text(), "New Rewards !!!");
    EXPECT_FALSE(popup->backgroundCanClose);

    PopupManager::current()->Close();
    ui.Frame(1);
    // Only texts and no reward this time: the pop-up still opens, with the title taken from the
    // payload.
    player->OnRewardDataReceived(Value::Table({{"title", "Gift"}, {"msg", "For you"}}));
    ASSERT_NE(PopupManager::current().get(), nullptr);
    EXPECT_EQ(PopupManager::current()->titleText->text(), "Gift");
}

TEST_F(PlayerDataTest, ItFollowsEachNewAppSoThatItsSceneLoadsStillReachIt) {
    // Counting for exactly one entry catches a missing registration as well as a double one, which
    // would deliver every scene load twice.
    auto listens = [&](App* app) {
        return std::count(app->listeners.begin(), app->listeners.end(), player) == 1;
    };
    App* first = engine::GameObject::Create("App")->AddComponent<App>();
    first->SetEnabled(false);  // the state only: its start-up does not run
    // The player data notices a new App during a frame, so the registration can only be checked
    // after one has run.
    Frames(1);
    EXPECT_TRUE(listens(first));

    // A reload of the boot scene brings a new App; the player data outlives the old one.
    engine::DestroyImmediate(first->gameObject());
    App* second = engine::GameObject::Create("App")->AddComponent<App>();
    second->SetEnabled(false);  // the state only: its start-up does not run
    Frames(1);
    EXPECT_TRUE(listens(second));

    // Destroying the player data must also take it off the App's list; otherwise the App would
    // keep a pointer to a dead object.
    engine::DestroyImmediate(player->gameObject());
    EXPECT_TRUE(second->listeners.empty());
}

TEST_F(PlayerDataTest, ALaterCopyDestroysItselfAndAGoneInstanceHearsNoReply) {
    // The reference turns false once its object is destroyed, which allows the copy to be tested
    // after it has gone. A raw pointer could not be checked that way.
    engine::Ref<PlayerData> copy = datatest::MakePlayerData("PlayerData (reload)");
    EXPECT_EQ(PlayerData::instance(), player);
    // The copy's removal takes effect with the frame. The first object remains the instance
    // throughout.
    Frames(1);
    EXPECT_FALSE(copy);

    engine::DestroyImmediate(player->gameObject());
    EXPECT_FALSE(PlayerData::instance());
    // Its listeners went with it: a reply carrying its sections reaches nobody.
    bool called = false;
    QGateway::Instance().Dispatch(Value::Table({{"player", Record({{"score", 1}})}}),
                                  Ostrel::RemoteCallback([&](const Value&) { called = true; }));
    // The reply's own callback runs even though no listener is left for the "player" section.
    EXPECT_TRUE(called);
    // The key itself is gone from the gateway's map, not merely left with an empty list.
    EXPECT_EQ(QGateway::Instance().responseListeners.count("player"), 0u);
}

}  // namespace
