// The links the client installs at start-up, as the booted lobby holds and answers them: the
// quest button opens the day's quests, and the home screen keeps back what waits for the end of
// the tutorial.

#include <gtest/gtest.h>

#include <string>

#include "app/shell/App.h"
#include "data/DailyQuestDatas.h"
#include "data/DailyQuestLobby.h"
#include "data/PlayerData.h"
#include "data/PlayerDataScreens.h"
#include "data/PlayerTeamScreens.h"
#include "economy/PopupDailyQuest.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "lobby/LaunchMenu.h"
#include "lobby/MainMenu.h"
#include "lobby/ShippedLobbyFixture.h"
#include "lobby/api/LobbyLinks.h"
#include "main/MatchLobbyWiring.h"
#include "match/api/MatchSessionScreens.h"
#include "server/storage/MatchStore.h"
#include "server/storage/ProgressStore.h"
#include "testing/UIDriver.h"
#include "tutorial/TutorialMainMenu.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialMatchLinks.h"
#include "tutorial/TutorialStep.h"
#include "ui/popups/PopupAlertInputText.h"
#include "ui/popups/PopupManager.h"

namespace {

const std::string kLinksHome = "LobbyCanvas/Home";
const std::string kLinksQuestButton = kLinksHome + "/QuestButton";

class ShippedLinksTest : public lobbytest::ShippedLobbyFixture {
protected:
    // Boots to the lobby and waits for the home screen's data reply (its quests).
    bool BootWithQuests(const std::string& token) {
        return BootToLobby(token, [] {
            return static_cast<bool>(DailyQuestDatas::instance().GetDailyQuestDatas());
        });
    }
    static bool PicturesShown(engine::testing::UIDriver& driver, const std::string& button) {
        return driver.Get<engine::Image>(button).enabled() &&
               driver.Get<engine::Image>(button + "/Icon").enabled();
    }
    engine::testing::UIDriver driver;
};

TEST_F(ShippedLinksTest, TheBootedClientHoldsItsOwnLinksEverywhere) {
    const auto account = server_->CreateAccount("walker");
    ASSERT_TRUE(BootWithQuests(account.token));

    EXPECT_NE(dynamic_cast<ShippedLobbyLinks*>(&LobbyLinks::Current()), nullptr);
    EXPECT_NE(dynamic_cast<ShippedSessionScreens*>(&MatchSessionScreens::Get()), nullptr);
    // The lobby's own screens take the player data's and the quests' changes.
    PlayerDataScreens* screens = PlayerDataScreens::Current();
    ASSERT_NE(screens, nullptr);
    EXPECT_TRUE(screens->HasPlayerProfile());
    PlayerTeamScreens* team = PlayerTeamScreens::Current();
    ASSERT_NE(team, nullptr);
    EXPECT_TRUE(team->HasSocialConnection());
    ASSERT_NE(DailyQuestLobby::Current(), nullptr);
    EXPECT_EQ(DailyQuestLobby::Current()->buttonDailyQuest(), driver.Find(kLinksQuestButton));
    // The tutorial reads the match through the client's links.
    const TutorialMatchLinks& tutorial = TutorialMatchLinks::Get();
    EXPECT_TRUE(tutorial.tower && tutorial.core && tutorial.hero && tutorial.spell &&
                tutorial.isHero && tutorial.showResultButtons);
}

TEST_F(ShippedLinksTest, TheQuestButtonOpensTheDaysQuests) {
    // The quests come after the account's first match.
    const auto account = server_->CreateAccount("walker");
    Store([&](server::Storage& s) {
        server::MatchStore(s.database()).CountGame(account.id, true);
        return 0;
    });
    ASSERT_TRUE(BootWithQuests(account.token));
    // A new player's first quests announce themselves once: that pop-up goes first.
    while (PopupManager::current()) {
        PopupManager::current()->Close();
        Frames(2);
    }
    const core::Value& listed =
        DailyQuestDatas::instance().GetDailyQuestDatas()->Get("daily_quests");
    ASSERT_TRUE(listed.IsList() && !listed.AsList()->Empty());
    const core::ListPtr quests = listed.AsList();

    ASSERT_TRUE(driver.IsInteractable(kLinksQuestButton));
    EXPECT_TRUE(PicturesShown(driver, kLinksQuestButton));
    EXPECT_EQ(driver.TextOf(kLinksQuestButton + "/Label"), "Quests");
    driver.Press(kLinksQuestButton);
    Frames(2);

    auto* popup = dynamic_cast<PopupDailyQuest*>(PopupManager::current().get());
    ASSERT_NE(popup, nullptr) << "no quest pop-up in front";
    EXPECT_EQ(popup->view, PopupDailyQuest::View::Menu);
    EXPECT_TRUE(popup->gameObject()->activeInHierarchy());
    EXPECT_EQ(popup->titleText->text(), "Daily quests");
    ASSERT_EQ(popup->items.size(), quests->Count());
    // One row per quest, named, one under the other.
    size_t i = 0;
    for (const core::Value& quest : *quests) {
        EXPECT_EQ(popup->items[i]->textName->text(), quest.AsTable()->Get("name").AsText());
        if (i > 0) {
            EXPECT_LT(popup->items[i]->transform()->position().y,
                      popup->items[i - 1]->transform()->position().y);
        }
        ++i;
    }
    EXPECT_FALSE(popup->confirmButton->gameObject()->activeSelf());
}

// The home screen as the tutorial's progress leaves it: the timed chests, the league box and the
// quest button wait for its end.
struct TutorialCase {
    const char* name;
    int32_t mode;
    int32_t step;
    bool over;
};

class TutorialEndTest : public ShippedLinksTest,
                        public ::testing::WithParamInterface<TutorialCase> {};

TEST_P(TutorialEndTest, WhatWaitsForTheTutorialsEndStaysAwayUntilThen) {
    const TutorialCase& c = GetParam();
    // The client comes back to the lobby (as from a match) with the tutorial on at that step.
    const auto account = server_->CreateAccount("walker");
    ASSERT_TRUE(BootWithQuests(account.token));
    TutorialManager::enabledWhateverTheDefine = true;
    TutorialManager::instance().LoadExternal(
        core::Value::Table({{"mode", c.mode}, {"current_step", c.step}}));
    DailyQuestDatas::instance().dailyQuestDatas = nullptr;
    ASSERT_TRUE(ReloadLobby(
        [] { return static_cast<bool>(DailyQuestDatas::instance().GetDailyQuestDatas()); }));
    Frames(30);
    EXPECT_EQ(LobbyLinks::Current().IsTutorialFinished(), c.over);
    EXPECT_EQ(driver.IsActive(kLinksHome + "/ScheduledChest"), c.over);
    EXPECT_EQ(driver.IsActive(kLinksHome + "/DestructionChest"), c.over);
    EXPECT_EQ(driver.IsActive(kLinksHome + "/PlayerLeagueInfos/Content"), c.over);
    EXPECT_EQ(PicturesShown(driver, kLinksQuestButton), c.over);
}

// The tutorial's hooks in the running client: the lobby's hub delivers them to the running step,
// which is the shipped step of the manager's sequence (it answers every hook; none has a default
// that an unwired link would fall back on).
// A player is asked for a nickname once he has won the shipped number of matches
// (NB_VICTORY_BEFORE_ASK_NICKNAME, 3): the lobby's prompt, which stays until a nickname is
// taken; the name then stands on the server (the team rows, the opponent's "Game found"). One
// victory short, the lobby asks nothing.
class NicknamePromptTest : public ShippedLinksTest {
protected:
    // Boots an account without a nickname that has won `victories` matches; the lobby's
    // nickname prompt, or null when none came (the new player's quests are closed first).
    PopupAlertInputText* BootAfterVictories(int32_t victories) {
        account = server_->CreateAccount("");
        Store([&](server::Storage& s) {
            for (int32_t i = 0; i < victories; ++i) {
                server::MatchStore(s.database()).CountGame(account.id, true);
            }
            return 0;
        });
        if (!BootWithQuests(account.token)) {
            return nullptr;
        }
        Frames(10);
        for (int32_t i = 0; i < 10; ++i) {
            if (auto* prompt = dynamic_cast<PopupAlertInputText*>(PopupManager::current().get())) {
                return prompt;
            }
            if (PopupManager::current()) {
                PopupManager::current()->Close();
            }
            Frames(2);
        }
        return nullptr;
    }
    server::PlayerStore::NewAccount account;
};

TEST_F(NicknamePromptTest, OneVictoryShortTheLobbyAsksNothing) {
    EXPECT_EQ(BootAfterVictories(2), nullptr);
}

TEST_F(NicknamePromptTest, AtTheShippedVictoriesTheLobbyAsksAndTheNameIsKept) {
    PopupAlertInputText* prompt = BootAfterVictories(3);
    ASSERT_NE(prompt, nullptr) << "no nickname prompt";
    EXPECT_EQ(prompt->titleText->text(), "Choose pseudo");
    prompt->inputField->SetText("Walker");
    prompt->confirmButton->Press();
    ASSERT_TRUE(PumpUntil([&] { return PopupManager::current().get() != prompt; }));
    EXPECT_EQ(Store([&](server::Storage& s) { return s.players().Find(account.id)->nickname; }),
              "Walker");
}

// An account that comes back at the beginner's second step, with the tutorial on from the boot
// (the start-up runs the step once, when the application is first ready).
class ShippedTutorialLinksTest : public ShippedLinksTest {
protected:
    void SetUp() override {
        tutorial_ = true;
        ShippedLinksTest::SetUp();
    }
};

TEST_F(ShippedTutorialLinksTest, TheLobbysTutorialHooksReachTheRunningShippedStep) {
    const auto account = server_->CreateAccount("walker");
    Store([&](server::Storage& s) {
        server::ProgressStore progress(s.database());
        progress.Start(account.id, 0);
        progress.SetTutorial(account.id, {TutorialManager::MODE_BEGINNER, 2, false});
    });
    ASSERT_TRUE(BootToLobby(account.token, [] {
        const TutorialStep* step = TutorialManager::instance().GetCurrentStep();
        return step != nullptr && step->IsRunning();
    }));
    Frames(5);
    TutorialStep* step = TutorialManager::instance().GetCurrentStep();
    const TutorialMainMenuListener* listener = step;
    ASSERT_NE(TutorialMainMenu::instance.get(), nullptr);
    EXPECT_TRUE(TutorialMainMenu::instance.get()->IsRegistered(listener));
}

INSTANTIATE_TEST_SUITE_P(
    Progress, TutorialEndTest,
    ::testing::Values(TutorialCase{"InTheLobbyStep", TutorialManager::MODE_BEGINNER, 2, false},
                      TutorialCase{"Skipped", TutorialManager::MODE_BEGINNER, -1, true},
                      TutorialCase{"Done", TutorialManager::MODE_BEGINNER, 10, true}),
    [](const ::testing::TestParamInfo<TutorialCase>& info) { return info.param.name; });

}  // namespace
