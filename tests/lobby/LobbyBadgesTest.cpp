/*
 * Exercises the lobby's notification badges and its game-search banner on small scenes built by
 * hand, with no shipped content. Both fixtures start the engine first, then create objects and
 * wire the public fields of the component under test. The badge tests write counts through the
 * component or through the lobby's links and front door, then read back label text and active
 * flags. The banner tests move the wall clock and then step a frame, because the waiting text is
 * refreshed by a frame and not by the clock itself. The queue timer is static, so it is shared
 * state that outlives a hidden banner.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/Log.h"
#include "data/GDDefinesTestSupport.h"
#include "data/PlayerData.h"
#include "data/PlayerDataTestSupport.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "lobby/GameSearchNotification.h"
#include "lobby/LaunchMenu.h"
#include "lobby/LobbyLinksRecorders.h"
#include "lobby/NotificationManager.h"
#include "lobby/api/LobbyBadges.h"
#include "lobby/api/LobbyLinks.h"
#include "main/Startup.h"
#include "support/EngineFixture.h"

namespace {

// A badge: an object with a label child holding its count.
engine::GameObject* Badge(const char* name, const char* count) {
    // The badge starts inactive, so a test that later finds it active knows that the component
    // turned it on.
    engine::GameObject* badge = engine::GameObject::Create(name);
    engine::GameObject* label = engine::GameObject::Create("Count", badge->transform());
    label->AddComponent<engine::Text>()->SetText(count);
    badge->SetActive(false);
    return badge;
}

// The true argument makes the search include inactive objects. Badges start hidden and several
// tests read a label while its badge is still off, so a search of active objects would miss it.
std::string LabelOf(const engine::Ref<engine::GameObject>& badge) {
    return badge->GetComponentInChildren<engine::Text>(true)->text();
}

class LobbyBadgesTest : public testsupport::EngineFixture {
protected:
    // The base set-up runs before the first GameObject is created.
    void SetUp() override {
        EngineFixture::SetUp();
        // The panel manager reaches the badges and the account screen through the client's links.
        InstallClientLinks();
        badges = engine::GameObject::Create("Badges")->AddComponent<NotificationManager>();
        badges->notifNewEntity = Badge("New", "0");
        badges->notifEntityUpgradable = Badge("Upgradable", "0");
        badges->notifBtnNews = Badge("News", "0");
        // The farm badge starts at 4 instead of 0, so that reading its count back shows that the
        // number came from the label.
        badges->baseNotif = Badge("Farm", "4");
        badges->notifMessageInbox = Badge("Inbox", "0");
        badges->notifsMessagesTeamChat = {Badge("Chat1", "0"), Badge("Chat2", "0")};
    }
    NotificationManager* badges = nullptr;
};

// Opening the deck builder hides the badge and a decrement must not bring it back. Closing the
// builder asks for the badge again, and the count left over decides whether it appears.
TEST_F(LobbyBadgesTest, TheNewCardBadgeCountsDownHiddenUntilTheDeckBuilderCloses) {
    struct Case {
        int start;
        std::string after;
        bool shownOnClose;
    };
    // Starting at 1, one decrement leaves 0 and closing keeps the badge hidden. Starting at 2, it
    // leaves 1 and closing shows it.
    for (const Case& c : {Case{1, "0", false}, Case{2, "1", true}}) {
        SCOPED_TRACE(c.start);
        badges->SetNbNewEntityNotifValue(c.start);
        EXPECT_TRUE(badges->notifNewEntity->activeSelf());
        badges->ShowNewEntityNotif(false);  // the builder opens
        badges->DecrNbNewEntityNotifValue();
        EXPECT_EQ(LabelOf(badges->notifNewEntity), c.after);
        EXPECT_FALSE(badges->notifNewEntity->activeSelf());
        badges->ShowNewEntityNotif(true);  // the builder closes
        EXPECT_EQ(badges->notifNewEntity->activeSelf(), c.shownOnClose);
    }
    // Two increments from the initial label "0" give "2" and also show the badge, without a
    // separate show call. Setting the count to 0 hides it again.
    badges->IncrNbEntityUpgradableNotifValue();
    badges->IncrNbEntityUpgradableNotifValue();
    EXPECT_EQ(LabelOf(badges->notifEntityUpgradable), "2");
    EXPECT_TRUE(badges->notifEntityUpgradable->activeSelf());
    badges->SetNbEntityUpgradableNotifValue(0);
    EXPECT_FALSE(badges->notifEntityUpgradable->activeSelf());
}

TEST_F(LobbyBadgesTest, TheNewsBadgeKeepsItsVisibilityWhileTheNewsPanelIsOpen) {
    LaunchMenu* menu = engine::GameObject::Create("Lobby")->AddComponent<LaunchMenu>();
    menu->newsPanel = engine::GameObject::Create("NewsPanel");
    menu->newsPanel->SetActive(true);
    // The value is written even though the panel is open: the label goes to 3 while the badge
    // stays off. The count is therefore ready when the panel closes.
    badges->SetBtnNbNewsNotifValue(3);
    EXPECT_EQ(LabelOf(badges->notifBtnNews), "3");
    EXPECT_FALSE(badges->notifBtnNews->activeSelf());
    // The panel manager asks for it again when the news panel closes (through its links).
    menu->newsPanel->SetActive(false);
    // The request goes through the links instead of straight to the component, which also proves
    // that the installed client links find this badge manager.
    LobbyLinks::Current().ShowNewsNotification(true);
    EXPECT_TRUE(badges->notifBtnNews->activeSelf());
    badges->SetNbQuestNotifValue(5);  // no quest badge in this scene: nothing happens
}

TEST_F(LobbyBadgesTest, CountsLiveInTheLabelsAndEveryChatBadgeFollows) {
    // No value has been set yet, so the 4 can come only from parsing the text that the set-up put
    // in the label.
    EXPECT_EQ(badges->GetBaseNotificationValue(), 4);
    LobbyLinks::Current().ShowBaseNotification(true);
    EXPECT_TRUE(badges->baseNotif->activeSelf());
    // With a count of 0, a request to show leaves the badge hidden. The same request with 4 showed
    // it just above.
    badges->SetBaseNotificationValue(0);
    LobbyLinks::Current().ShowBaseNotification(true);
    EXPECT_FALSE(badges->baseNotif->activeSelf());

    // Setting the team chat count updates both chat badges and shows them at once, unlike the
    // inbox count below, which needs its own show call.
    badges->SetNbMessageTeamChatNotificationValue(7);
    for (const auto& chat : badges->notifsMessagesTeamChat) {
        EXPECT_EQ(LabelOf(chat), "7");
        EXPECT_TRUE(chat->activeSelf());
    }
    badges->SetMessageInboxNotificationValue(2);
    EXPECT_FALSE(badges->notifMessageInbox->activeSelf());  // the value alone shows nothing
    badges->ShowMessageInboxNotification(true);
    EXPECT_TRUE(badges->notifMessageInbox->activeSelf());

    // Text that is not a number reads as 0 and logs a warning. The capture has to exist before the
    // read, or the warning would be missed.
    badges->baseNotif->GetComponentInChildren<engine::Text>(true)->SetText("many");
    core::LogCapture capture;
    EXPECT_EQ(badges->GetBaseNotificationValue(), 0);
    EXPECT_TRUE(capture.Contains(core::LogLevel::Warning, "holds no count"));
}

// The collection and the economy reach the badges only through the lobby's front door: its calls
// are the badges' own, and the door answers nothing once the badges have gone.
TEST_F(LobbyBadgesTest, TheScreensBelowTheLobbyReachTheBadgesThroughItsFrontDoorWhileTheyLive) {
    LobbyBadges* door = LobbyBadges::Current();
    // The cast turns the component pointer into its LobbyBadges base, so both sides have the same
    // type and the comparison is about the same object.
    ASSERT_EQ(door, static_cast<LobbyBadges*>(badges));
    // A read, add and write through the door: the label holds 4, so it becomes 5.
    door->SetBaseNotificationValue(door->GetBaseNotificationValue() + 1);
    EXPECT_EQ(LabelOf(badges->baseNotif), "5");
    door->ShowBaseNotification(true);
    EXPECT_TRUE(badges->baseNotif->activeSelf());
    door->SetNbEntityUpgradableNotifValue(3);
    EXPECT_EQ(LabelOf(badges->notifEntityUpgradable), "3");
    // The immediate destroy takes effect before the next line, so the door can be checked without
    // stepping a frame. The badges pointer must not be used after this.
    engine::DestroyImmediate(badges->gameObject());
    EXPECT_EQ(LobbyBadges::Current(), nullptr);
}

class GameSearchNotificationTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The define is loaded before the banner is created. The classic mode test reads the same
        // 30 back from the banner's field.
        datatest::LoadDefines({{"TIME_BEFORE_ASKING_TO_GO_TRAINING", "float", 30.0f}});
        engine::GameObject* root = engine::GameObject::Create("Search");
        banner = root->AddComponent<GameSearchNotification>();
        banner->gameModeTxt = engine::GameObject::Create("Mode")->AddComponent<engine::Text>();
        banner->waitingTimeTxt = engine::GameObject::Create("Time")->AddComponent<engine::Text>();
        banner->cancelMatchTxt = engine::GameObject::Create("Cancel")->AddComponent<engine::Text>();
        banner->notifWindow = engine::GameObject::Create("Window");
        banner->raycastTarget = engine::GameObject::Create("Blocker");
    }
    GameSearchNotification* banner = nullptr;
};

TEST_F(GameSearchNotificationTest, TheClassicQueueTimeCountsInMinutesAndSeconds) {
    // Minutes and seconds are padded to two digits, and minutes are not carried into hours: 6005
    // seconds is 100 minutes and 5 seconds, so the text grows to three digits.
    for (const auto& [seconds, text] :
         {std::pair{0, "00 : 00"}, std::pair{59, "00 : 59"}, std::pair{65, "01 : 05"},
          std::pair{599, "09 : 59"}, std::pair{605, "10 : 05"}, std::pair{6005, "100 : 05"}}) {
        EXPECT_EQ(GameSearchNotification::QueueTime(seconds), text);
    }
    banner->SetMode(GameSearchNotification::CLASSIC_MODE);
    EXPECT_EQ(banner->gameModeTxt->text(), "CLASSIC MODE");
    EXPECT_EQ(banner->cancelMatchTxt->text(), "Leave queue");
    EXPECT_FLOAT_EQ(banner->timeBeforeAskingToGoTraining, 30.0f);
    // The extra 0.4 keeps the elapsed time away from a whole second, so the small step that
    // follows cannot tip the text over: 605.4 seconds reads as 10 : 05.
    wallClock().Advance(605.4);
    Step(1.0 / 60.0);
    EXPECT_EQ(banner->waitingTimeTxt->text(), "In queue for 10 : 05");

    // The timer is the class's: it goes on while the banner is hidden and the label catches up.
    banner->gameObject()->SetActive(false);
    // A hidden banner does not refresh its label, so it still says 10 : 05. Once shown again it
    // reads 605.4 + 10 = 615.4 seconds, which is 10 : 15.
    wallClock().Advance(10);
    Step(1.0 / 60.0);
    EXPECT_EQ(banner->waitingTimeTxt->text(), "In queue for 10 : 05");
    banner->gameObject()->SetActive(true);
    Step(1.0 / 60.0);
    EXPECT_EQ(banner->waitingTimeTxt->text(), "In queue for 10 : 15");

    // Stopping freezes the last text instead of clearing it. Restarting counts from zero, so three
    // seconds later the label says 00 : 03 and not 10 : 28.
    GameSearchNotification::StopTimer();
    wallClock().Advance(10);
    Step(1.0 / 60.0);
    EXPECT_EQ(banner->waitingTimeTxt->text(), "In queue for 10 : 15");
    GameSearchNotification::ReactiveTimer();
    wallClock().Advance(3);
    Step(1.0 / 60.0);
    EXPECT_EQ(banner->waitingTimeTxt->text(), "In queue for 00 : 03");
}

TEST_F(GameSearchNotificationTest, TheChallengeModeDoesNotCountAndCancelsTheChallenge) {
    // Records the two cancel calls in order, while the base class handles the other links. The
    // test keeps its own shared pointer so it can read the list after handing the recorder over.
    struct Recorder : lobbytest::QuietLobbyLinks {
        std::vector<std::string> calls;
        void CancelChallenge() override { calls.push_back("CancelChallenge"); }
        void CancelGame() override { calls.push_back("CancelGame"); }
    };
    auto links = std::make_shared<Recorder>();
    LobbyLinks::SetCurrent(links);
    banner->CancelMatchSearch();  // no mode yet: only the timer stops
    EXPECT_TRUE(links->calls.empty());

    banner->SetMode(GameSearchNotification::CHALLENGE_MODE);
    EXPECT_EQ(banner->gameModeTxt->text(), "CHALLENGE MODE");
    EXPECT_EQ(banner->cancelMatchTxt->text(), "Cancel request");
    // A beginningTime of -1 means that no timer is running. With no timer, the waiting text must
    // stay as it was after thirty seconds and a frame.
    EXPECT_EQ(GameSearchNotification::beginningTime, -1.0);
    const std::string label = banner->waitingTimeTxt->text();
    wallClock().Advance(30);
    Step(1.0 / 60.0);
    EXPECT_EQ(banner->waitingTimeTxt->text(), label);
    banner->CancelMatchSearch();
    EXPECT_EQ(links->calls, std::vector<std::string>{"CancelChallenge"});

    banner->SetMode(GameSearchNotification::CLASSIC_MODE);
    // In classic mode, going to the background cancels the game search and resets the timer. The
    // recorder shows CancelGame added after the earlier CancelChallenge, so each mode uses its own
    // cancel call.
    banner->OnApplicationPause(true);  // a search never survives the background
    EXPECT_EQ(links->calls, (std::vector<std::string>{"CancelChallenge", "CancelGame"}));
    EXPECT_EQ(GameSearchNotification::beginningTime, -1.0);
}

TEST_F(GameSearchNotificationTest, TheWindowFadesOutAfterTwoSecondsUnlessAPanelClosesItFirst) {
    banner->ShowNotificationAndFadeOut();
    EXPECT_TRUE(banner->notifWindow->activeSelf());
    EXPECT_TRUE(banner->raycastTarget->activeSelf());
    // The two advances fall on either side of the two-second limit: 1.9 seconds leaves the window
    // open, 2.1 closes it along with its raycast target.
    Advance(1.9);
    EXPECT_TRUE(banner->notifWindow->activeSelf());
    Advance(0.2);
    EXPECT_FALSE(banner->notifWindow->activeSelf());
    EXPECT_FALSE(banner->raycastTarget->activeSelf());

    // Checks that a fade-out left over from a closed window cannot hide a window opened later.
    // Three seconds is past the two-second limit, so a surviving fade-out would show up here.
    banner->ShowNotificationAndFadeOut();
    banner->ShowNotification(false);  // a panel opens: the fade-out stops with the window
    banner->ShowOrHideNotification();
    EXPECT_TRUE(banner->notifWindow->activeSelf());
    Advance(3);
    EXPECT_TRUE(banner->notifWindow->activeSelf());
}

}  // namespace
