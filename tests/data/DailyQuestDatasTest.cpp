/*
 * Drives the daily quest data through section loads and pushed gateway messages, and checks the
 * pop-ups, lobby badges and stored list that result. A load compares the player's seniority with
 * the one saved in the preferences to decide whether the menu opens. Pushes carry little more than
 * ids, so texts come from the quests loaded earlier. Several checks rely on core::Value copies
 * sharing their table: the code under test writes into the section or push, and the test reads the
 * change through its own copy. Many tests save seniority 5 before the load, equal to the player's,
 * so that growth does not open the menu.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Log.h"
#include "data/DailyQuestDatas.h"
#include "data/DailyQuestLobby.h"
#include "data/PlayerData.h"
#include "economy/DataNewsPopups.h"
#include "economy/PopupDailyQuest.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "net/QGateway.h"
#include "platform/Files.h"
#include "platform/Prefs.h"
#include "platform/TempDir.h"
#include "tutorial/TutorialManager.h"
#include "ui/popups/PopupFixture.h"
#include "ui/popups/PopupManager.h"

namespace {

// The lobby's badges and quest button, as the quests set them.
struct LobbyRecorder : DailyQuestLobby {
    // Both badge counts and the news visibility go into one list as text, so a test checks their
    // order as well as their values.
    void SetNbQuestNotifValue(int32_t value) override {
        calls.push_back("quest " + std::to_string(value));
    }
    void SetBtnNbNewsNotifValue(int32_t value) override {
        calls.push_back("news " + std::to_string(value));
    }
    void ShowBtnNewsNotif(bool show) override {
        calls.push_back(show ? "news shown" : "news hidden");
    }
    engine::GameObject* buttonDailyQuest() override { return button; }

    std::vector<std::string> calls;
    // Null until the fixture's SetUp creates the button object.
    engine::GameObject* button = nullptr;
};

// The texts are derived from the name, which lets tests spell out the expected result: Quest(7,
// "Win") has the description "Win today" and the image "quest_Win".
core::Value Quest(int32_t id, const char* name) {
    return core::Value::Table({{"id", id},
                               {"name", name},
                               {"description", std::string(name) + " today"},
                               {"image", std::string("quest_") + name},
                               {"goal_value", 10},
                               {"daily_quest_progress_value", 2}});
}

// Builds a complete section that can be loaded outside the tutorial. A newQuestId of 0 means there
// is no new quest to announce.
core::Value QuestSection(std::vector<core::Value> quests, int32_t newQuestId = 0) {
    core::Value list = core::Value::List();
    for (core::Value& quest : quests) {
        list.AsList()->Add(std::move(quest));
    }
    return core::Value::Table({{"daily_quests", list},
                               {"new_quest_id", newQuestId},
                               {"can_reset", true},
                               {"next", 3600}});
}

class DailyQuestDatasTest : public popuptest::PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        // The quest pop-up opens on the quests' news.
        ListenToDataNews();
        platform::Files::SetPersistentDataPath(dataDir.path());
        // Seniority 5 with no saved preference makes the first load count as a first run, unless a
        // test stores a value beforehand.
        player = engine::GameObject::Create("PlayerData")->AddComponent<PlayerData>();
        player->seniority = 5;
        TutorialManager::instance().currentStep = -1;  // finished
        lobby = std::make_shared<LobbyRecorder>();
        // The button, its image and its child badge all start switched off, so finding them on
        // later proves that the load enabled them.
        lobby->button = engine::GameObject::CreateUI("DailyQuestButton");
        lobby->button->AddComponent<engine::Image>()->SetEnabled(false);
        auto* button = lobby->button->AddComponent<engine::Button>();
        button->SetInteractable(false);
        engine::GameObject::CreateUI("Badge", lobby->button->transform())
            ->AddComponent<engine::Image>()
            ->SetEnabled(false);
        DailyQuestLobby::SetCurrent(lobby);
    }

    static DailyQuestDatas& quests() { return DailyQuestDatas::instance(); }
    // An entry that is not a daily quest pop-up appears as null and still counts in the size, so
    // an unexpected pop-up is noticed.
    static std::vector<PopupDailyQuest*> Stack() {
        std::vector<PopupDailyQuest*> popups;
        for (const auto& entry : PopupManager::popupStack()) {
            popups.push_back(dynamic_cast<PopupDailyQuest*>(entry.get()));
        }
        return popups;
    }
    void CloseAll() {
        // The loop ends only once no pop-up is current, so it relies on each Close moving
        // current() on.
        while (PopupManager::current()) {
            PopupManager::current()->Close();
        }
        ui.Frame(1);
    }
    // Ids come back in stored order. Call it only after a successful load, as the stored data is
    // dereferenced and is null after a refused one.
    std::vector<int32_t> StoredIds() const {
        std::vector<int32_t> ids;
        for (const core::Value& q : *quests().GetDailyQuestDatas()->Get("daily_quests").AsList()) {
            ids.push_back(q.AsTable()->Get("id").AsInt32());
        }
        return ids;
    }

    TempDir dataDir;
    PlayerData* player = nullptr;
    std::shared_ptr<LobbyRecorder> lobby;
};

TEST_F(DailyQuestDatasTest, TheMenuOpensOnAFirstRunAndThenOnlyWhenSeniorityGrows) {
    const core::Value section = QuestSection({Quest(7, "Win"), Quest(8, "Play")});
    quests().LoadExternal(section);
    ASSERT_EQ(Stack().size(), 1u);
    ASSERT_NE(Stack()[0], nullptr);
    EXPECT_EQ(Stack()[0]->view, PopupDailyQuest::View::Menu);
    EXPECT_EQ(Stack()[0]->datas, section);
    // The seniority is saved during the load, and this is what keeps the next load at the same
    // seniority quiet.
    EXPECT_EQ(platform::Prefs::GetInt(DailyQuestDatas::PREF_LAST_SENIORITY), 5);
    // The load adds next_ref to the section it was given, and the test's copy shows it because
    // both share one table.
    EXPECT_EQ(section.AsTable()->Get("next_ref"), core::Value(kWallClockStart));
    // Both badges show 2, the number of quests in the section.
    EXPECT_EQ(lobby->calls, (std::vector<std::string>{"quest 2", "news 2"}));
    EXPECT_TRUE(lobby->button->GetComponent<engine::Button>()->IsInteractable());
    EXPECT_TRUE(lobby->button->GetComponent<engine::Image>()->enabled());
    EXPECT_TRUE(lobby->button->transform()
                    ->GetChild(0)
                    ->gameObject()
                    ->GetComponent<engine::Image>()
                    ->enabled());
    CloseAll();

    // Seniority is still 5, equal to the saved value, so nothing opens even though the quests are
    // there.
    quests().LoadExternal(QuestSection({Quest(7, "Win"), Quest(8, "Play")}));
    EXPECT_TRUE(Stack().empty());

    player->seniority = 6;
    quests().LoadExternal(QuestSection({}));  // grown, but nothing to show
    EXPECT_TRUE(Stack().empty());
    // Raised again to 7, so there is growth whether or not the empty load saved the 6. This time
    // the list has a quest, and the menu opens.
    player->seniority = 7;
    quests().LoadExternal(QuestSection({Quest(7, "Win")}));
    EXPECT_EQ(Stack().size(), 1u);
}

TEST_F(DailyQuestDatasTest, ANewAccountsFirstLobbyOpensNothingAndTheNextDayDoes) {
    // Seniority 0 is saved but opens nothing, while the badges are still set. The next load has 1
    // against the saved 0, which counts as growth and opens the menu.
    player->seniority = 0;
    quests().LoadExternal(QuestSection({Quest(7, "Win"), Quest(8, "Play")}));
    EXPECT_TRUE(Stack().empty()) << "the new account's first lobby stays clear";
    EXPECT_EQ(platform::Prefs::GetInt(DailyQuestDatas::PREF_LAST_SENIORITY), 0);
    EXPECT_EQ(lobby->calls, (std::vector<std::string>{"quest 2", "news 2"}))
        << "the badges tell of the quests";
    player->seniority = 1;
    quests().LoadExternal(QuestSection({Quest(7, "Win"), Quest(8, "Play")}));
    EXPECT_EQ(Stack().size(), 1u);
}

TEST_F(DailyQuestDatasTest, ANewQuestOpensTheMenuOnceEvenWithAnEmptyList) {
    // The saved value equals the player's seniority and the list is empty, which leaves the new
    // quest id 12 as the only reason for the menu to open.
    platform::Prefs::SetInt(DailyQuestDatas::PREF_LAST_SENIORITY, 5);
    const core::Value section = QuestSection({}, 12);
    quests().LoadExternal(section);
    EXPECT_EQ(Stack().size(), 1u);
    // The id is set back to 0 in the section itself, so the same data does not announce the quest
    // a second time.
    EXPECT_EQ(section.AsTable()->Get("new_quest_id"), core::Value(0));
}

TEST_F(DailyQuestDatasTest, DuringTheTutorialTheBadgesStayHidden) {
    TutorialManager::enabledWhateverTheDefine = true;  // a tutorial that runs here
    TutorialManager::instance().currentStep = 0;
    platform::Prefs::SetInt(DailyQuestDatas::PREF_LAST_SENIORITY, 5);
    // While a tutorial step is active a section without a quest list is accepted, and hiding the
    // news badge is the only lobby call made.
    quests().LoadExternal(core::Value::Table({{"new_quest_id", 0}}));  // no list needed yet
    EXPECT_EQ(lobby->calls, (std::vector<std::string>{"news hidden"}));
    EXPECT_FALSE(lobby->button->GetComponent<engine::Image>()->enabled());

    TutorialManager::instance().currentStep = -1;
    // Once the tutorial is finished the list is required, so the same section is now refused. A
    // value that is not a table is refused as well.
    EXPECT_THROW(quests().LoadExternal(core::Value::Table({{"new_quest_id", 0}})),
                 std::invalid_argument);
    EXPECT_THROW(quests().LoadExternal(core::Value("quests")), std::invalid_argument);
    // After a refused load nothing is stored, so readers have to be ready for null.
    EXPECT_EQ(quests().GetDailyQuestDatas(), nullptr);
}

TEST_F(DailyQuestDatasTest, PushedProgressTakesTheStoredTextsAndShowsOnePopup) {
    platform::Prefs::SetInt(DailyQuestDatas::PREF_LAST_SENIORITY, 5);
    quests().LoadExternal(QuestSection({Quest(7, "Win"), Quest(8, "Play")}));
    // Drops the calls made by the load, so that the check below sees only those caused by the
    // push.
    lobby->calls.clear();

    // An entry that already carries a text has it overwritten, not refused.
    const core::Value progress = core::Value::List(
        {core::Value::Table({{"id", 7}, {"daily_quest_progress_value", 3}, {"name", "stale"}}),
         core::Value::Table({{"id", 9}, {"daily_quest_progress_value", 1}})});
    int callbacks = 0;
    // The handling and the callback both finish inside Dispatch, which is why the results can be
    // checked straight away.
    QGateway::Instance().Dispatch(core::Value::Table({{"progress_quest", progress}}),
                                  Ostrel::RemoteCallback([&](const core::Value&) { ++callbacks; }));
    EXPECT_EQ(callbacks, 1);

    // The pushed entries are completed in place: quest 7 receives the stored name, description and
    // image, and its own "stale" name is lost.
    const core::Table& seven = *progress.AsList()->At(0).AsTable();
    EXPECT_EQ(seven.Get("name"), core::Value("Win"));
    EXPECT_EQ(seven.Get("description"), core::Value("Win today"));
    EXPECT_EQ(seven.Get("image"), core::Value("quest_Win"));
    // No stored quest has id 9, so that entry gets no texts.
    EXPECT_FALSE(progress.AsList()->At(1).AsTable()->Contains("name"));
    EXPECT_EQ(lobby->calls, (std::vector<std::string>{"quest 2", "news 2"}));

    ASSERT_EQ(Stack().size(), 1u);
    EXPECT_EQ(Stack()[0]->view, PopupDailyQuest::View::Progress);
    EXPECT_EQ(Stack()[0]->datas, progress);
    EXPECT_TRUE(Stack()[0]->backgroundCanClose);
    // Outside a match the push is shown at once, so nothing is left pending.
    EXPECT_EQ(quests().pending_progress_quest, nullptr);
}

TEST_F(DailyQuestDatasTest, SuccessDuringAMatchWaitsForTheEndScreen) {
    platform::Prefs::SetInt(DailyQuestDatas::PREF_LAST_SENIORITY, 5);
    quests().LoadExternal(QuestSection({Quest(7, "Win"), Quest(8, "Play"), Quest(9, "Build")}));
    // With the player in a match, a success push is held back: no pop-up opens and the stored list
    // keeps all three quests.
    player->isPlayerInGame = true;
    const core::Value success =
        core::Value::List({core::Value::Table({{"id", 9}}), core::Value::Table({{"id", "7"}})});
    QGateway::Instance().Dispatch(core::Value::Table({{"success_quest", success}}), nullptr);
    EXPECT_TRUE(Stack().empty());
    EXPECT_EQ(StoredIds(), (std::vector<int32_t>{7, 8, 9}));

    // A bad push keeps what is held.
    core::Log::ExpectMessage(core::LogLevel::Error, "\"success_quest\" is not a list");
    QGateway::Instance().Dispatch(core::Value::Table({{"success_quest", "done"}}), nullptr);
    ASSERT_EQ(quests().pending_success_quest, success.AsList());

    // The match flag is cleared before the check, so that the held quests can be shown.
    player->isPlayerInGame = false;
    quests().CheckPendingSuccess();
    // Each finished quest gets its own pop-up, in the order of the push: 9, then 7. The push held
    // only ids, so the names prove that the stored quests were used. Both quests are then taken
    // out of the store, leaving 8.
    ASSERT_EQ(Stack().size(), 2u);
    EXPECT_EQ(Stack()[0]->view, PopupDailyQuest::View::Success);
    EXPECT_EQ(Stack()[0]->datas.AsTable()->Get("name"), core::Value("Build"));
    EXPECT_EQ(Stack()[1]->datas.AsTable()->Get("name"), core::Value("Win"));
    EXPECT_EQ(StoredIds(), (std::vector<int32_t>{8}));
    EXPECT_EQ(quests().pending_success_quest, nullptr);

    // The pending list was emptied by the first call, so a second one adds no pop-up and the stack
    // stays at two.
    quests().CheckPendingSuccess();  // nothing held any more
    EXPECT_EQ(Stack().size(), 2u);
}

TEST_F(DailyQuestDatasTest, AReplacedQuestTakesThePlaceOfTheOldOne) {
    platform::Prefs::SetInt(DailyQuestDatas::PREF_LAST_SENIORITY, 5);
    quests().LoadExternal(QuestSection({Quest(7, "Win"), Quest(8, "Play")}));
    const core::Value replacement = Quest(11, "Craft");
    // The new quest takes the index of the old one, turning 7, 8 into 11, 8. A replacement also
    // switches can_reset from true to false.
    quests().ReplaceQuest(7, replacement);
    EXPECT_EQ(StoredIds(), (std::vector<int32_t>{11, 8}));
    EXPECT_EQ(quests().GetDailyQuestDatas()->Get("daily_quests").AsList()->At(0), replacement);
    EXPECT_EQ(quests().GetDailyQuestDatas()->Get("can_reset"), core::Value(false));

    quests().LoadExternal(QuestSection({Quest(8, "Play")}));
    // The stored list has no quest 7 this time, so the replacement is not added, yet can_reset
    // still becomes false.
    quests().ReplaceQuest(7, replacement);
    EXPECT_EQ(StoredIds(), (std::vector<int32_t>{8}));
    EXPECT_EQ(quests().GetDailyQuestDatas()->Get("can_reset"), core::Value(false));
}

}  // namespace
