// The shipped lobby's social screens against the real local server, reached as a player reaches
// them (the navigation bar's team tab, then the chat's buttons): a full team's rows with their
// actions and pictures, scrolling above the team's buttons; the settings' steppers and origin
// list; the search's criteria; the leaderboard's league, reward and switch.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/pictures/AsyncImage.h"
#include "app/pictures/SpriteManager.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "lobby/LobbyLinksRecorders.h"
#include "lobby/ShippedLobbyFixture.h"
#include "lobby/api/LobbyLinks.h"
#include "server/storage/Storage.h"
#include "social/SocialMenu.h"
#include "social/SocialPopup.h"
#include "social/TeamInfoPanel.h"
#include "social/TopPanels.h"
#include "testing/UIDriver.h"
#include "ui/popups/BackButtonHandler.h"
#include "ui/popups/PopupManager.h"

namespace {

const std::string kScreens = "LobbyCanvas/SocialScreens";
const std::string kChat = kScreens + "/Chat/Panel";
const std::string kInfo = kScreens + "/Team/UI/Info/Content";
const std::string kRows = kInfo + "/Members/Viewport/Content";
const std::string kCreate = kScreens + "/Team/UI/Create";
const std::string kModify = kScreens + "/Team/UI/Modify";
const std::string kSearch = kScreens + "/Team/UI/Search";
const std::string kPlayers = kScreens + "/Top/UI/Players";

constexpr int32_t kLeader = 1;
constexpr int32_t kRecruit = 4;

class SocialScreensTest : public lobbytest::ShippedLobbyFixture {
protected:
    // A player in no team, in the lobby with the team chat open.
    void BootAlone() {
        LobbyLinks::SetCurrent(std::make_shared<lobbytest::ShippedLobbyLinksBut>());
        const auto account = server_->CreateAccount("loner");
        ASSERT_TRUE(BootToLobby(account.token));
        OpenChat();
    }

    // The leader of a team of 12 (the others recruits), in the lobby with the chat open.
    void BootLeaderOfTwelve() {
        LobbyLinks::SetCurrent(std::make_shared<lobbytest::ShippedLobbyLinksBut>());
        const auto leader = server_->CreateAccount("chief");
        std::vector<int32_t> others;
        for (int i = 1; i < 12; ++i) {
            others.push_back(server_->CreateAccount("mate" + std::to_string(i)).id);
        }
        Store([&](server::Storage& storage) {
            const int32_t team =
                storage.teams().Create({"Twelve", "A full bench", "opened", "FR", 0}, 0);
            storage.teams().AddMember(team, leader.id, kLeader, 0);
            for (const int32_t id : others) {
                storage.teams().AddMember(team, id, kRecruit, 0);
            }
            return team;
        });
        ASSERT_TRUE(BootToLobby(leader.token));
        OpenChat();
    }

    void OpenChat() {
        driver.Press("LobbyCanvas/NavBar/Team");
        ASSERT_TRUE(PumpUntil([&] { return driver.IsActive(kChat); }));
    }

    bool Settled() { return PopupManager::popupStack().empty(); }

    // A tap on a panel's catcher beside the origin list over it.
    void TapCatcher(const std::string& panel) {
        const core::Rect catcher = driver.ScreenRectOf(panel + "/Canceler");
        driver.TapAt({catcher.xMin() + 10.0f, catcher.yMin() + 10.0f});
    }

    // The active children of an object, in order.
    std::vector<engine::GameObject*> ActiveChildren(const std::string& path) {
        std::vector<engine::GameObject*> children;
        engine::Transform* parent = driver.Find(path)->transform();
        for (int i = 0; i < parent->childCount(); ++i) {
            engine::GameObject* child = parent->GetChild(i)->gameObject();
            if (child->activeInHierarchy()) {
                children.push_back(child);
            }
        }
        return children;
    }

    // The action menu's entry with that label, or null.
    engine::GameObject* Action(const std::string& label) {
        engine::GameObject* menu = driver.Find(kScreens + "/ActionMenu/Menu");
        for (engine::Text* text : menu->GetComponentsInChildren<engine::Text>()) {
            if (text->text() == label && text->gameObject()->activeInHierarchy()) {
                return text->transform()->parent()->gameObject();
            }
        }
        return nullptr;
    }

    // The first active list cell under a list's content whose text is `label`.
    engine::GameObject* Cell(const std::string& list, const std::string& label) {
        for (engine::GameObject* cell : ActiveChildren(list + "/Viewport/Content")) {
            for (engine::Text* text : cell->GetComponentsInChildren<engine::Text>()) {
                if (text->text() == label) {
                    return cell;
                }
            }
        }
        return nullptr;
    }

    engine::testing::UIDriver driver;
};

TEST_F(SocialScreensTest, AFullTeamsRowsScrollAboveTheButtonsOnTheListPicturesAndOpenTheirActions) {
    BootLeaderOfTwelve();
    ASSERT_FALSE(HasFatalFailure());
    driver.Press(kChat + "/Team");
    ASSERT_TRUE(PumpUntil([&] { return ActiveChildren(kRows).size() == 12u && Settled(); }));
    EXPECT_EQ(driver.TextOf(kInfo + "/Name"), "Twelve");
    EXPECT_EQ(driver.TextOf(kInfo + "/Count"), "12/50");
    Frames(3);

    // The leader's own row first on the own row's picture (tinted), the others on the ordinary
    // one in white: never a bare white rectangle under the white letters.
    const std::vector<engine::GameObject*> rows = ActiveChildren(kRows);
    const auto own = SpriteManager::getTopTeamsAndPlayersSprite(3);
    const auto other = SpriteManager::getTopTeamsAndPlayersSprite(4);
    ASSERT_NE(own, nullptr);
    ASSERT_NE(other, nullptr);
    int ownRows = 0;
    for (engine::GameObject* row : rows) {
        auto* background = row->GetComponent<engine::Image>();
        ASSERT_NE(background, nullptr);
        const bool isOwn = row->GetComponent<TeamMemberBar>()->member->memberName == "chief";
        ownRows += isOwn ? 1 : 0;
        EXPECT_EQ(background->sprite, isOwn ? own : other) << row->name();
        EXPECT_NE(row->GetComponent<engine::Button>(), nullptr) << row->name();
    }
    EXPECT_EQ(ownRows, 1);

    // The rows are clipped to the members' view, which ends above the buttons; the buttons
    // take the pointer.
    const core::Rect view = driver.ScreenRectOf(kInfo + "/Members");
    for (const char* button : {"Leave", "Modify", "Message"}) {
        SCOPED_TRACE(button);
        ASSERT_TRUE(driver.IsActive(kInfo + "/" + button));
        const core::Rect rect = driver.ScreenRectOf(kInfo + "/" + button);
        EXPECT_GE(view.yMin(), rect.yMax());
        engine::GameObject* top = driver.TopMostAt(driver.ScreenCenterOf(kInfo + "/" + button));
        ASSERT_NE(top, nullptr);
        EXPECT_TRUE(top == driver.Find(kInfo + "/" + button) ||
                    top->transform()->parent() == driver.Find(kInfo + "/" + button)->transform())
            << top->name();
    }
    auto& scroll = driver.Get<engine::ScrollRect>(kInfo + "/Members");
    EXPECT_GT(driver.ScreenRectOf(kRows).height, view.height);
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1.0f);
    // The last row is out of the view until the list is scrolled to its end.
    engine::Canvas::ForceUpdateCanvases();
    const core::Rect last = engine::RectTransformUtility::ScreenRect(
        *static_cast<engine::RectTransform*>(rows.back()->transform()));
    EXPECT_FALSE(view.Contains(last.center()));
    scroll.SetVerticalNormalizedPosition(0.0f);
    Frames(2);
    EXPECT_TRUE(view.Contains(driver.ReachablePoint(rows.back())));

    // A recruit's row offers the leader promotion and expulsion; the promotion reaches the
    // server.
    engine::GameObject* recruit = rows.back();
    const int32_t memberID = recruit->GetComponent<TeamMemberBar>()->member->teamMember->id;
    driver.Press(recruit);
    ASSERT_TRUE(SocialPopup::instance()->uiPanel->gameObject()->activeSelf());
    EXPECT_NE(Action("Expulse"), nullptr);
    EXPECT_EQ(Action("Demote to Recruit"), nullptr);
    engine::GameObject* promote = Action("Promote to Member");
    ASSERT_NE(promote, nullptr);
    driver.Press(promote);
    ASSERT_TRUE(PumpUntil([&] {
        return Store([&](server::Storage& storage) {
                   return storage.teams().Member(memberID)->roleId;
               }) == 3 &&
               Settled();
    }));
    Frames(2);
    EXPECT_EQ(recruit->transform()
                  ->Find("MemberRole")
                  ->gameObject()
                  ->GetComponent<engine::Text>()
                  ->text(),
              "Member");

    // The modification opens from the leader's button and its Cancel comes back to the team.
    driver.Press(kInfo + "/Modify");
    ASSERT_TRUE(driver.IsActive(kModify));
    const size_t entries = BackButtonHandler::backFunctionStack().size();
    driver.Press(kModify + "/Cancel");
    EXPECT_FALSE(driver.IsActive(kModify));
    EXPECT_TRUE(driver.IsActive(kInfo));
    EXPECT_EQ(BackButtonHandler::backFunctionStack().size(), entries - 1);
}

TEST_F(SocialScreensTest, TheCreatePanelStepsItsRequirementAndPicksItsOriginFromTheList) {
    BootAlone();
    ASSERT_FALSE(HasFatalFailure());
    driver.Press(kChat + "/Team");
    ASSERT_TRUE(PumpUntil([&] { return driver.IsActive(kCreate) && Settled(); }));
    EXPECT_EQ(driver.TextOf(kCreate + "/Requirement"), "0");
    driver.Press(kCreate + "/MoreRequirement");
    driver.Press(kCreate + "/MoreRequirement");
    EXPECT_EQ(driver.TextOf(kCreate + "/Requirement"), "2000");
    driver.Press(kCreate + "/LessRequirement");
    EXPECT_EQ(driver.TextOf(kCreate + "/Requirement"), "1000");
    driver.Press(kCreate + "/NextType");
    EXPECT_EQ(driver.TextOf(kCreate + "/Type"), "Only by invitations");

    // The origin starts on the world; the list opens over the panel, a region picks it.
    const std::string world = driver.TextOf(kCreate + "/Origin");
    EXPECT_FALSE(world.empty());
    EXPECT_FALSE(driver.IsActive(kCreate + "/Origins"));
    const size_t entries = BackButtonHandler::backFunctionStack().size();
    driver.Press(kCreate + "/BrowseOrigin");
    ASSERT_TRUE(driver.IsActive(kCreate + "/Origins"));
    EXPECT_EQ(BackButtonHandler::backFunctionStack().size(), entries + 1);
    Frames(3);
    engine::GameObject* argentina = Cell(kCreate + "/Origins/List", "Argentina");
    ASSERT_NE(argentina, nullptr);
    driver.Press(argentina);
    EXPECT_EQ(driver.TextOf(kCreate + "/Origin"), "Argentina");
    EXPECT_NE(driver.SpriteOf(kCreate + "/OriginFlag"), nullptr);
    // The list stays until its catcher or the back key closes it.
    EXPECT_TRUE(driver.IsActive(kCreate + "/Origins"));
    TapCatcher(kCreate);
    EXPECT_FALSE(driver.IsActive(kCreate + "/Origins"));
    EXPECT_EQ(BackButtonHandler::backFunctionStack().size(), entries);
    driver.Press(kCreate + "/BrowseOrigin");
    driver.Back();
    EXPECT_FALSE(driver.IsActive(kCreate + "/Origins"));
    EXPECT_TRUE(driver.IsActive(kCreate));
}

TEST_F(SocialScreensTest, TheSearchsSteppersToggleAndOriginSetItsCriteria) {
    BootAlone();
    ASSERT_FALSE(HasFatalFailure());
    driver.Press(kChat + "/Search");
    ASSERT_TRUE(PumpUntil([&] { return driver.IsActive(kSearch) && Settled(); }));
    Frames(3);
    struct Step {
        const char* stepper;
        const char* button;
        int presses;
        const char* shown;
    };
    const Step steps[] = {
        {"MemberMin", "More", 2, "3"},   {"MemberMin", "Less", 5, "1"},
        {"MemberMax", "More", 1, "50"},  {"MemberMax", "Less", 2, "48"},
        {"ScoreMin", "More", 3, "1500"}, {"ScoreMin", "Less", 4, "0"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.stepper) + "/" + step.button);
        for (int i = 0; i < step.presses; ++i) {
            driver.Press(kSearch + "/" + step.stepper + "/" + step.button);
        }
        EXPECT_EQ(driver.TextOf(kSearch + "/" + step.stepper + "/Value"), step.shown);
    }

    EXPECT_EQ(driver.TextOf(kSearch + "/OnlyMatchValue"), "No");
    driver.Press(kSearch + "/OnlyMatch");
    EXPECT_TRUE(driver.IsOn(kSearch + "/OnlyMatch"));
    EXPECT_EQ(driver.TextOf(kSearch + "/OnlyMatchValue"), "Yes");

    EXPECT_EQ(driver.TextOf(kSearch + "/Origin"), "indifferent");
    EXPECT_FALSE(driver.IsActive(kSearch + "/OriginFlag"));
    driver.Press(kSearch + "/Origin");
    ASSERT_TRUE(driver.IsActive(kSearch + "/Origins"));
    Frames(3);
    engine::GameObject* argentina = Cell(kSearch + "/Origins/List", "Argentina");
    ASSERT_NE(argentina, nullptr);
    driver.Press(argentina);
    EXPECT_EQ(driver.TextOf(kSearch + "/Origin"), "Argentina");
    EXPECT_TRUE(driver.IsActive(kSearch + "/OriginFlag"));
    engine::GameObject* any = Cell(kSearch + "/Origins/List", "indifferent");
    ASSERT_NE(any, nullptr);
    driver.Press(any);
    EXPECT_EQ(driver.TextOf(kSearch + "/Origin"), "indifferent");
    TapCatcher(kSearch);
    EXPECT_FALSE(driver.IsActive(kSearch + "/Origins"));
}

TEST_F(SocialScreensTest,
       ThePlayersRankingShowsTheLeagueItsRewardAndSwitchesToTheEmptyMasterLeague) {
    BootAlone();
    ASSERT_FALSE(HasFatalFailure());
    driver.Press(kChat + "/Top");
    ASSERT_TRUE(PumpUntil([&] { return driver.IsActive(kScreens + "/Top/UI") && Settled(); }));
    driver.Press(kScreens + "/Top/UI/Tabs/TopPlayers");
    ASSERT_TRUE(PumpUntil([&] { return driver.IsActive(kPlayers + "/LeagueInfos") && Settled(); }));
    Frames(3);
    // A new player is in the lowest league, whose reward is gold; the master league is another.
    EXPECT_EQ(driver.TextOf(kPlayers + "/LeagueInfos/League"), "League Wood");
    EXPECT_TRUE(driver.IsActive(kPlayers + "/LeagueInfos/Rewards/Reward"));
    EXPECT_FALSE(driver.IsActive(kPlayers + "/LeagueInfos/Rewards/Chest"));
    EXPECT_EQ(driver.TextOf(kPlayers + "/LeagueInfos/Rewards/Reward"), "+100");
    ASSERT_TRUE(PumpUntil([&] {
        const auto* picture =
            driver.Find(kPlayers + "/LeagueInfos/LeaguePicture")->GetComponent<engine::RawImage>();
        return picture->texture != nullptr && picture->enabled();
    }));
    ASSERT_TRUE(driver.IsActive(kPlayers + "/Switch"));
    EXPECT_EQ(driver.TextOf(kPlayers + "/Switch"), "Master league");
    EXPECT_FALSE(driver.IsActive(kPlayers + "/NoMaster"));

    driver.Press(kPlayers + "/Switch");
    EXPECT_EQ(driver.TextOf(kPlayers + "/Switch"), "My division");
    EXPECT_EQ(driver.TextOf(kPlayers + "/LeagueInfos/League"), "League Legend");
    EXPECT_EQ(driver.TextOf(kPlayers + "/LeagueInfos/Division"), "");
    EXPECT_TRUE(driver.IsActive(kPlayers + "/NoMaster"));
    EXPECT_EQ(driver.TextOf(kPlayers + "/NoMaster"), "Nobody is in the master league yet");
    // The master league's reward is a chest: its picture in place of the amount.
    EXPECT_FALSE(driver.IsActive(kPlayers + "/LeagueInfos/Rewards/Reward"));
    EXPECT_TRUE(driver.IsActive(kPlayers + "/LeagueInfos/Rewards/Chest"));

    driver.Press(kPlayers + "/Switch");
    EXPECT_EQ(driver.TextOf(kPlayers + "/Switch"), "Master league");
    EXPECT_FALSE(driver.IsActive(kPlayers + "/NoMaster"));
}

}  // namespace
