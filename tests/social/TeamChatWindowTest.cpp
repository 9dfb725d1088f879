#include "social/TeamChatWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/shell/GameManager.h"
#include "data/CatalogueFixtures.h"
#include "data/EntityItemDatas.h"
#include "data/GDDefinesTestSupport.h"
#include "data/PlayerDataTestSupport.h"
#include "engine/GameObject.h"
#include "support/EngineFixture.h"

namespace {

constexpr int32_t kMe = 1;
constexpr int32_t kOther = 2;

std::shared_ptr<MessageSignaturePlayer> SignedBy(int32_t player) {
    auto s = std::make_shared<MessageSignaturePlayer>();
    s->playerID = player;
    return s;
}

std::shared_ptr<MessageTextProxy> Text(int32_t id, int32_t sender, const std::string& text = "hi") {
    auto m = std::make_shared<MessageText>();
    m->id = id;
    m->date = id;
    m->text = text;
    auto p = std::make_shared<MessageTextProxy>();
    p->message = m;
    p->signature = SignedBy(sender);
    return p;
}

std::shared_ptr<MessageTeamChallengeProxy> Challenge(int32_t owner) {
    auto p = std::make_shared<MessageTeamChallengeProxy>();
    p->ownerPlayerID = owner;
    p->signature = SignedBy(owner);
    return p;
}

std::shared_ptr<MessageRequestEntityProxy> CardRequest(int32_t id, int64_t request, int32_t card) {
    auto m = std::make_shared<MessageRequestEntity>();
    m->id = id;
    m->date = id;
    m->requestEntityID = request;
    auto p = std::make_shared<MessageRequestEntityProxy>();
    p->message = m;
    p->signature = SignedBy(kOther);
    p->requestEntity = std::make_shared<RequestEntity>();
    p->requestEntity->ID = request;
    p->requestEntity->entityID = card;
    p->requestEntity->amountExpected = 2;
    return p;
}

class TeamChatWindowTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        manager->playerID = kMe;
        datatest::LoadDefines({{"TEAMCHAT_NB_MESSAGES", "number", 4}});
        EntityItemDatas::instance().LoadExternal(core::Value::List({datatest::ItemEntry(201, 1)}));
        engine::GameObject* go = engine::GameObject::Create("Chat");
        chat = go->AddComponent<TeamChatWindow>();
        panel = engine::GameObject::Create("Panel");
        chat->teamChatPannel = engine::Ref<engine::GameObject>(panel);
        marker = engine::GameObject::Create("New");
        marker->SetActive(false);
        chat->notifNewMsg = engine::Ref<engine::GameObject>(marker);
        markerText = marker->AddComponent<engine::Text>();
        chat->notifNewMsgText = engine::Ref<engine::Text>(markerText);
    }

    GameManager* manager = nullptr;
    TeamChatWindow* chat = nullptr;
    engine::GameObject* panel = nullptr;
    engine::GameObject* marker = nullptr;
    engine::Text* markerText = nullptr;
};

// The player's data read before the window was built, while the game manager does not count as
// connected yet (its texts still loading on a loaded machine): the window starts with the
// player's team as the data has it, the hint to join one shown (nothing later would show it).
TEST_F(TeamChatWindowTest, AWindowBuiltAfterThePlayersDataStartsWithItsTeamState) {
    PlayerData* player = datatest::MakePlayerData();
    player->LoadExternal(
        core::Value::Table({{"properties", core::Value::Table({{"nickname", "reader"}})}}));
    ASSERT_EQ(player->GetState(), PlayerDataState::Loaded);
    ASSERT_FALSE(manager->IsConnected());
    engine::GameObject* hint = engine::GameObject::Create("JoinATeam");
    hint->SetActive(false);
    chat->youNeedToJoinAClanMsg = engine::Ref<engine::GameObject>(hint);
    Frames(1);
    EXPECT_TRUE(hint->activeSelf());
}

// The window started before the player's data was read, which then came while no lobby screen
// listened (seen in a CI run at three times the cores: the team tab never said "No team" nor
// asked to join one): the window shows the team state as soon as the data has it.
TEST_F(TeamChatWindowTest, AWindowStartedBeforeThePlayersDataShowsItsTeamStateOnceRead) {
    engine::GameObject* hint = engine::GameObject::Create("JoinATeam");
    hint->SetActive(false);
    chat->youNeedToJoinAClanMsg = engine::Ref<engine::GameObject>(hint);
    PlayerData* player = datatest::MakePlayerData();
    Frames(2);
    ASSERT_NE(player->GetState(), PlayerDataState::Loaded);
    EXPECT_FALSE(hint->activeSelf());
    player->LoadExternal(
        core::Value::Table({{"properties", core::Value::Table({{"nickname", "reader"}})}}));
    Frames(1);
    EXPECT_TRUE(hint->activeSelf());
}

TEST_F(TeamChatWindowTest, TheListKeepsOneFewerThanItsBoundAndForgetsWhatItEvicts) {
    panel->SetActive(false);
    auto offer = Challenge(kOther);
    chat->OnReceiveTeamMessages({Text(1, kOther)});
    chat->OnReceiveTeamMessages({offer});
    EXPECT_EQ(chat->challengesByOwnerID.count(kOther), 1u);
    chat->OnReceiveTeamMessages({Text(2, kOther), Text(3, kOther), Text(4, kOther)});
    ASSERT_EQ(chat->messages.size(), 3u);  // bound 4: three stay
    // The offer was pushed out: it left its index too, so its removal changes nothing.
    EXPECT_EQ(chat->challengesByOwnerID.count(kOther), 0u);
    const int32_t badge = chat->badgeCount;
    chat->OnChallengeMessageRemove(kOther);
    EXPECT_EQ(chat->badgeCount, badge);
    EXPECT_EQ(chat->messages.size(), 3u);
    EXPECT_TRUE(chat->mustBeRebuild);
    EXPECT_EQ(chat->lobbyBadge, chat->badgeCount);
}

TEST_F(TeamChatWindowTest, LongTextsAddAStepPerStartedSixtyCharacters) {
    struct Case {
        size_t length;
        int32_t extra;
    };
    for (const Case& c : {Case{0, 0}, Case{60, 0}, Case{61, 2}, Case{119, 2}, Case{120, 3}}) {
        EXPECT_EQ(TeamChatWindow::ExtraLines(std::string(c.length, 'a')), c.extra) << c.length;
        EXPECT_EQ(chat->RowHeight(*Text(1, kOther, std::string(c.length, 'a'))),
                  static_cast<float>(chat->messageTextSize) + chat->fontSize * c.extra);
    }
    // Lengths count UTF-16 code units: 60 two-byte letters are still 60.
    std::string accents;
    for (int i = 0; i < 60; ++i) {
        accents += "\xC3\xA9";
    }
    EXPECT_EQ(TeamChatWindow::ExtraLines(accents), 0);
}

TEST_F(TeamChatWindowTest, AnotherMembersLineWhileReadingOlderRowsShowsTheNewMarker) {
    chat->OnScrollValueChanged(0.5f);  // reading older rows
    chat->OnReceiveTeamMessages({Text(5, kOther)});
    EXPECT_EQ(chat->badgeCount, 1);
    EXPECT_TRUE(marker->activeSelf());
    EXPECT_EQ(markerText->text(), "1 new");
    // The player's own line counts for nothing.
    chat->OnReceiveTeamMessages({Text(6, kMe)});
    EXPECT_EQ(chat->badgeCount, 1);
    chat->OnScrollValueChanged(0.0f);
    EXPECT_EQ(chat->badgeCount, 0);
    EXPECT_FALSE(marker->activeSelf());
    EXPECT_EQ(chat->lastMessageIDSeen, 6);
}

TEST_F(TeamChatWindowTest, ACompletedCardRequestLeavesTheListAndItsUnseenCount) {
    panel->SetActive(false);
    auto request = CardRequest(7, 70, 201);
    chat->OnReceiveTeamMessages({request, CardRequest(8, 80, 999)});  // 999: unknown card
    ASSERT_EQ(chat->messages.size(), 1u);
    EXPECT_EQ(chat->badgeCount, 1);

    auto giver = std::make_shared<RequestEntityGiver>();
    giver->playerID = kMe;
    auto state = std::make_shared<RequestEntity>(*request->requestEntity);
    state->amountReceived = 1;
    chat->OnUpdateRequestEntity(state, giver);
    EXPECT_EQ(chat->messages.size(), 1u);
    EXPECT_EQ(request->realGivers.at(kMe).amount, 1);

    auto done = std::make_shared<RequestEntity>(*state);
    done->amountReceived = 2;
    chat->OnUpdateRequestEntity(done, giver);
    EXPECT_TRUE(chat->messages.empty());
    EXPECT_EQ(chat->badgeCount, 0);
    EXPECT_TRUE(chat->messageRequestEntityByRequestEntityID.empty());
    // Answers about a request the chat no longer holds change nothing.
    chat->OnRemoveRequestEntity(70);
    EXPECT_EQ(chat->badgeCount, 0);
}

}  // namespace
