/*
 * Checks LeagueDatas: lookups in the league ladder, the handling of league reports, the player's
 * record and the season countdown. A report passed to LeagueProcess is completed in place, and may
 * open a pop-up and play a sound; a season reward is kept in a callback that runs when the player
 * closes that pop-up. The fixture therefore connects the pop-ups, a sound recorder and a
 * three-league ladder before each test. Time comes from the fixture's wall clock, which a test
 * moves forward by hand.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/pools/PopupSounds.h"
#include "app/texts/TextManager.h"
#include "core/Log.h"
#include "data/ChestDatas.h"
#include "data/LeagueDatas.h"
#include "data/PlayerData.h"
#include "economy/DataNewsPopups.h"
#include "economy/PopupChestOpenning.h"
#include "economy/PopupLeagueProcess.h"
#include "engine/ui/Button.h"
#include "ui/popups/PopupFixture.h"
#include "ui/popups/PopupManager.h"

namespace {

// Stands in for the real sounds and keeps the names in the order they were played.
struct SoundRecorder : PopupSounds {
    void Play(const std::string& audioSourceName) override { played.push_back(audioSourceName); }
    std::vector<std::string> played;
};

core::Value League(int32_t id, const char* name) {
    return core::Value::Table({{"id", id},
                               {"name", name},
                               {"image_name", "league_" + std::to_string(id)},
                               {"rewards", core::Value::Table({{"type", "soft"}, {"value", 100}})},
                               {"elo_in", id * 300}});
}

core::Value Ladder() {
    // The ids are out of numeric order, so a lookup that sorted them could be told from one that
    // keeps the order received.
    return core::Value::List({League(3, "Silver"), League(1, "Wood"), League(2, "Bronze")});
}

class LeagueDatasTest : public popuptest::PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        // The league and chest pop-ups open on the ladder's news.
        ListenToDataNews();
        sounds = std::make_shared<SoundRecorder>();
        PopupSounds::SetCurrent(sounds);
        // The pop-up messages name leagues, so the ladder has to be loaded before a report is
        // processed.
        leagues().LoadExternal(Ladder());
    }
    void TearDown() override {
        // The recorder is set globally, so it is taken out before the base fixture shuts down;
        // otherwise it would stay current after this test.
        PopupSounds::SetCurrent(nullptr);
        PopupFixture::TearDown();
    }

    static LeagueDatas& leagues() { return LeagueDatas::instance(); }
    static PopupLeagueProcess* Shown() {
        // Gives null both when no pop-up is open and when the open one is of another kind.
        return dynamic_cast<PopupLeagueProcess*>(PopupManager::current().get());
    }
    // Closes the shown pop-up as the player does, with its close button.
    void CloseShown() {
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_NE(PopupManager::current().get(), nullptr);
        PopupManager::current()->closeButton->Press();
        // The tests read the effects of closing after this frame.
        ui.Frame(1);
    }
    PlayerData& MakePlayer(int32_t gold) {
        // The starting balance makes a later credit visible as a difference.
        PlayerData* player = engine::GameObject::Create("PlayerData")->AddComponent<PlayerData>();
        player->GetSoftCurrencyBalance().InitBalance(gold);
        return *player;
    }

    std::shared_ptr<SoundRecorder> sounds;
};

TEST_F(LeagueDatasTest, LookupsReadTheLadderInTheOrderItCame) {
    EXPECT_EQ(leagues().GetIdLeagues(), (std::vector<int32_t>{3, 1, 2}));
    ASSERT_EQ(leagues().GetLeagues()->Count(), 3u);
    // Position and id happen to match here: index 1 is the second league sent, which is league 1.
    // Both calls lead to the same table.
    EXPECT_EQ(leagues().GetLeagues()->At(1).AsTable(), leagues().GetLeagueInfos(1));
    EXPECT_EQ(leagues().GetLeagueName(2), "League Bronze");
    EXPECT_EQ(leagues().GetLeagueImage(3), "league_3");
    ASSERT_NE(leagues().GetLeagueRewards(1), nullptr);
    EXPECT_EQ(leagues().GetLeagueRewards(1)->Get("value"), core::Value(100));

    // The title format is looked up when the name is asked for, so a text loaded after the ladder
    // still takes effect. Until then the default is "League {0}".
    TextManager::dictionaryUI["_LEAGUE_TITLE"] = "Ligue {0}";
    EXPECT_EQ(leagues().GetLeagueName(1), "Ligue Wood");

    EXPECT_THROW(leagues().GetLeagueInfos(9), LeagueDatas::LeagueNotFound);
    EXPECT_THROW(leagues().GetLeagueName(9), LeagueDatas::LeagueNotFound);
    EXPECT_THROW(leagues().GetLeagueRewards(9), LeagueDatas::LeagueNotFound);
    EXPECT_THROW(leagues().GetLeagueImage(9), LeagueDatas::LeagueNotFound);

    // The expected warning is announced before the load that causes it. The bare "x" is skipped,
    // while the table with only an id is kept.
    core::Log::ExpectMessage(core::LogLevel::Warning, "skipped");
    leagues().LoadExternal(core::Value::List({core::Value::Table({{"id", 4}}), core::Value("x")}));
    EXPECT_EQ(leagues().GetIdLeagues(), (std::vector<int32_t>{4}));
    EXPECT_THROW(leagues().GetLeagueName(4), LeagueDatas::LeagueNotFound);  // no name
    // Missing rewards give null, whereas a missing name throws, so callers have to handle the two
    // differently.
    EXPECT_EQ(leagues().GetLeagueRewards(4), nullptr);
}

TEST_F(LeagueDatasTest, ReportStatusesShowTheirMessagesAndSounds) {
    struct Case {
        const char* name;
        core::Value report;
        const char* message;  // null: nothing shown
        const char* sound;    // the report's "sound" afterwards (null: none)
    };
    // Status 6 is a promotion, 5 a relegation and 8 a new season. A report needs both moved set to
    // true and a status before anything is done with it.
    const Case cases[] = {
        {"not moved", core::Value::Table({{"moved", false}, {"status", 6}, {"league", 2}}), nullptr,
         nullptr},
        {"no status", core::Value::Table({{"moved", true}}), nullptr, nullptr},
        {"promoted", core::Value::Table({{"moved", true}, {"status", 6}, {"league", 2}}),
         "Vous venez d'être surclassé!!! Vous avez été replacé en ligue 'League Bronze'.",
         "AudioS NewReward"},
        {"relegated", core::Value::Table({{"moved", true}, {"status", 5}, {"league", 1}}),
         "Vous venez d'être déclassé... Vous avez été replacé en ligue 'League Wood'.",
         "AudioS Fail"},
        // The new-season text has no default: without a loaded text nothing shows.
        {"new season", core::Value::Table({{"moved", true}, {"status", 8}, {"endSeason", nullptr}}),
         nullptr, "AudioS NewReward"},
        {"other status", core::Value::Table({{"moved", true}, {"status", 3}, {"league", 1}}),
         nullptr, "AudioS SimpleReward"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder is shared by all cases, so names left from the previous one would spoil the
        // comparison.
        sounds->played.clear();
        leagues().LeagueProcess(c.report);
        // LeagueProcess writes the sound into the caller's own table, which is why it can be read
        // back from the report here.
        const core::Value& sound = c.report.AsTable()->Get("sound");
        EXPECT_EQ(sound, c.sound ? core::Value(c.sound) : core::Value());
        if (c.message == nullptr) {
            // The report can hold a sound although nothing is shown: status 3 sets "AudioS
            // SimpleReward" without opening a pop-up.
            EXPECT_EQ(PopupManager::current().get(), nullptr);
            continue;
        }
        PopupLeagueProcess* shown = Shown();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->GetMessage(), c.message);
        EXPECT_EQ(c.report.AsTable()->Get("msg"), core::Value(c.message));
        EXPECT_EQ(sounds->played, (std::vector<std::string>{c.sound}));
        EXPECT_FALSE(leagues().callback);
        // The next case needs an empty screen, as some cases check that no pop-up is open.
        CloseShown();
    }

    TextManager::dictionaryUI["MESSAGE_LIGUE_NEW_SEASON"] = "A new season begins";
    // The same kind of report showed nothing in the loop above; with the text loaded it opens a
    // pop-up. A fresh table is used because the earlier one has been written to.
    leagues().LeagueProcess(
        core::Value::Table({{"moved", true}, {"status", 8}, {"endSeason", nullptr}}));
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Shown()->GetMessage(), "A new season begins");
    EXPECT_FALSE(leagues().callback);
}

TEST_F(LeagueDatasTest, AnEndOfSeasonRewardIsCreditedWhenThePlayerClosesThePopup) {
    PlayerData& player = MakePlayer(100);
    // Only endSeason is sent. Processing fills in the rest of the report: moved as true, status 8
    // and the league taken from the season's own data, 3.
    const core::Value report = core::Value::Table(
        {{"endSeason", core::Value::Table(
                           {{"league", 3},
                            {"position", 12},
                            {"reward", core::Value::Table({{"type", "soft"}, {"value", 500}})}})}});
    leagues().LeagueProcess(report);
    const core::Table& r = *report.AsTable();
    EXPECT_EQ(r.Get("moved"), core::Value(true));
    EXPECT_EQ(r.Get("status"), core::Value(8));
    EXPECT_EQ(r.Get("league"), core::Value(3));
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Shown()->GetMessage(),
              "La saison precedente est finie, vous avez terminé dans la ligue League Silver");
    EXPECT_EQ(Shown()->leagueName, "League Silver");
    EXPECT_EQ(Shown()->rewardType, "soft");
    EXPECT_EQ(Shown()->rewardValue, 500);
    // The reward waits in the callback while the pop-up is open, so the balance is still 100.
    EXPECT_TRUE(leagues().callback);
    EXPECT_EQ(player.GetSoftCurrencyBalance().GetValidatedAmount(), 100);  // not yet

    CloseShown();
    // 100 + 500 = 600, in both the validated and the displayed amount.
    EXPECT_EQ(player.GetSoftCurrencyBalance().GetValidatedAmount(), 600);
    EXPECT_EQ(player.GetSoftCurrencyBalance().GetDisplayedAmount(), 600);
    EXPECT_EQ(PopupManager::current().get(), nullptr);

    // A later promotion in the same run carries no close action.
    leagues().LeagueProcess(core::Value::Table({{"moved", true}, {"status", 6}, {"league", 1}}));
    // The callback has to be cleared by the later report. If it stayed, closing this pop-up would
    // pay the reward again and give 1100.
    EXPECT_FALSE(leagues().callback);
    CloseShown();
    EXPECT_EQ(player.GetSoftCurrencyBalance().GetValidatedAmount(), 600);
}

TEST_F(LeagueDatasTest, AChestRewardOpensTheChestPopupWithItsContent) {
    // The chest reward carries two separate parts: the player's new chest list and the content
    // revealed by the opened chest.
    const core::Value chestList = core::Value::Table(
        {{"chest_list",
          core::Value::List({core::Value::Table({{"slot", 1}, {"chest_type", 4}})})}});
    const core::Value reveal = core::Value::Table({{"gold", 40}});
    const core::Value reward = core::Value::Table(
        {{"type", "chest"},
         {"value", 4},
         {"chest_datas",
          core::Value::Table({{"chests_datas", chestList}, {"open_chest_reward", reveal}})}});
    leagues().LeagueProcess(core::Value::Table(
        {{"endSeason", core::Value::Table({{"league", 2}, {"position", 1}, {"reward", reward}})}}));
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Shown()->rewardType, "chest");

    CloseShown();
    // Closing the league pop-up makes the chest pop-up the current one, so the cast checks that
    // the kind has changed.
    auto* chest = dynamic_cast<PopupChestOpenning*>(PopupManager::current().get());
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->chestType, 4);
    // The pop-up receives the revealed content, while ChestDatas takes over the list sent beside
    // it. Both are the tables sent, not copies.
    EXPECT_EQ(chest->chestDatas, reveal.AsTable());
    EXPECT_EQ(ChestDatas::instance().GetChestList(),
              chestList.AsTable()->Get("chest_list").AsList());
}

TEST_F(LeagueDatasTest, APlayerRecordCarriesTheChangeSinceThePreviousOne) {
    leagues().SetPlayerDatas(core::Value::Table({{"league", 2}, {"points", 1150}}));
    // There is no earlier record to compare with, so the key is absent and not 0.
    EXPECT_FALSE(leagues().GetPlayerDatas()->Contains("score_diff"));

    leagues().SetPlayerDatas(core::Value::Table({{"league", 2}, {"points", 1200}}));
    // The difference is new points minus the previous ones: 1200 - 1150 = 50, then 1190 - 1200 =
    // -10. The new_league mark appears only in the record whose league changed, from 2 to 3.
    EXPECT_EQ(leagues().GetPlayerDatas()->Get("score_diff"), core::Value(50));
    EXPECT_FALSE(leagues().GetPlayerDatas()->Contains("new_league"));

    leagues().SetPlayerDatas(core::Value::Table({{"league", 3}, {"points", 1190}}));
    EXPECT_EQ(leagues().GetPlayerDatas()->Get("score_diff"), core::Value(-10));
    EXPECT_EQ(leagues().GetPlayerDatas()->Get("new_league"), core::Value(true));

    // Kept to show that a refused record leaves the current one in place: both calls below throw,
    // and the same table is still returned.
    const core::TablePtr held = leagues().GetPlayerDatas();
    EXPECT_THROW(leagues().SetPlayerDatas(core::Value::Table({{"points", 1}, {"score_diff", 4}})),
                 std::invalid_argument);
    EXPECT_THROW(leagues().SetPlayerDatas(core::Value(3)), std::invalid_argument);
    EXPECT_EQ(leagues().GetPlayerDatas(), held);
}

TEST_F(LeagueDatasTest, SeasonTimeCountsDownFromReceipt) {
    EXPECT_EQ(leagues().GetEndSeasonTime(), 0);  // no season list yet

    // The list holds the season, with its end time, and the server's time when it was sent.
    // SetSeasonInfos appends the local time of receipt to this same list as a third item, so the
    // countdown does not depend on the two clocks agreeing.
    const core::Value season = core::Value::List({core::Value::Table({{"end", 10000}}), 9000});
    leagues().SetSeasonInfos(season);
    ASSERT_EQ(season.AsList()->Count(), 3u);
    EXPECT_EQ(season.AsList()->At(2), core::Value(kWallClockStart));
    // 10000 - 9000 = 1000 seconds at receipt. After 100.7 seconds the result is 900, not 899,
    // because only whole elapsed seconds are taken off.
    EXPECT_EQ(leagues().GetEndSeasonTime(), 1000);
    wallClock().Advance(100.7);
    EXPECT_EQ(leagues().GetEndSeasonTime(), 900);

    // Already over when sent: 0 at receipt, then below 0.
    leagues().SetSeasonInfos(core::Value::List({core::Value::Table({{"end", 8000}}), 9000}));
    // The time left at receipt is held at 0 instead of -1000, but the elapsed time is still taken
    // off afterwards. Callers must therefore expect negative results.
    EXPECT_EQ(leagues().GetEndSeasonTime(), 0);
    wallClock().Advance(30);
    EXPECT_EQ(leagues().GetEndSeasonTime(), -30);

    // A list with items of the wrong kind is accepted when set and throws only when the time is
    // read. A value that is not a list is refused at once.
    leagues().SetSeasonInfos(core::Value::List({5, 9000}));
    EXPECT_THROW(leagues().GetEndSeasonTime(), std::invalid_argument);
    leagues().SetSeasonInfos(core::Value::List({core::Value::Table({{"end", 1}}), "9000"}));
    EXPECT_THROW(leagues().GetEndSeasonTime(), std::invalid_argument);
    EXPECT_THROW(leagues().SetSeasonInfos(core::Value("soon")), std::invalid_argument);
    // Null is allowed and clears the season, which brings the result back to 0.
    leagues().SetSeasonInfos(core::Value());
    EXPECT_EQ(leagues().GetEndSeasonTime(), 0);
}

}  // namespace
