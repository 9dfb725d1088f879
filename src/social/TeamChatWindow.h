#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Prelude.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "social/MessageBars.h"
#include "social/MessageProxy.h"
#include "ui/scroll/ListItemBase.h"
#include "ui/scroll/QGScrollList.h"
#include "ui/widgets/QGTimer.h"

// One cell of the chat's list: the bar of its row's message under contentContainer. Kinds are
// tried in order, each matching its derived kinds too: challenge offer, team request, card
// request, text, challenge result; any other kind leaves the cell empty.
class TeamChatScrollElement : public ListItemBase {
public:
    engine::Ref<MessageTextBar> messageTextBarTemplate;
    engine::Ref<MessageTeamChallengeBar> messageTeamChallengeBarTemplate;
    engine::Ref<MessageTeamRequestBar> messageTeamRequestBarTemplate;
    engine::Ref<MessageRequestEntityBar> messageRequestEntityBarTemplate;
    engine::Ref<MessageTeamChallengeFinishedBar> messageTeamChallengeFinishedBarTemplate;
    engine::Ref<engine::GameObject> contentContainer;

    void SetData(const core::TablePtr& row) override;
    // The bar the cell shows now, or null.
    engine::Behaviour* Bar() const;
};

// The team chat: the recent messages the social connection delivers, oldest first and bounded
// by TEAMCHAT_NB_MESSAGES (one fewer stay), the indexes by challenge owner, team request and
// card request, the count of unseen messages with the "{0} new" marker, the rows and their
// heights, and the buttons that send through SocialBehaviour. One instance, with the lobby.
//
// The scroll value is the list's normalised position, 0 at the newest message; the list is at
// the bottom while the value is at most 1.5 / TEAMCHAT_NB_MESSAGES.
class TeamChatWindow : public engine::Behaviour {
public:
    static engine::Ref<TeamChatWindow> _instance;
    static engine::Ref<TeamChatWindow> instance() { return _instance; }

    // Scene references (any may be unset).
    engine::Ref<engine::GameObject> teamChatPannel;
    engine::Ref<engine::Text> teamNameText;
    engine::Ref<engine::Text> onlineText;
    engine::Ref<engine::GameObject> youNeedToJoinAClanMsg;
    engine::Ref<engine::GameObject> notifNewMsg;
    engine::Ref<engine::Text> notifNewMsgText;
    engine::Ref<engine::InputField> inputField;
    engine::Ref<engine::Button> sendMessageButton;
    engine::Ref<engine::Button> createChallengeButton;
    engine::Ref<engine::Button> cancelChallengeButton;
    engine::Ref<engine::Button> requestSpellsButton;
    engine::Ref<engine::Button> infoTeamButton;
    engine::Ref<engine::GameObject> requestBlockPanel;
    engine::Ref<QGTimer> requestTimer;  // inside requestBlockPanel: the wait's countdown
    // The list of rows (any kind of QGScrollList whose cells are TeamChatScrollElement).
    engine::Ref<QGScrollList> scroller;
    // Row heights in layout units; fontSize is added per 60 characters of a long text.
    int32_t messageTeamRequestSize = 120;
    int32_t messageRequestEntitySize = 200;
    int32_t messageTeamChallengeSize = 120;
    int32_t messageTeamChallengeResultSize = 100;
    int32_t messageTextSize = 80;
    int32_t messageOthersSize = 80;
    float fontSize = 24.0f;

    // The list, oldest first, and its indexes.
    std::vector<std::shared_ptr<MessageProxy>> messages;
    std::map<int32_t, std::shared_ptr<MessageTeamRequestProxy>> messageTeamRequestsByTeamRequestID;
    std::map<int32_t, std::shared_ptr<MessageTeamChallengeProxy>> challengesByOwnerID;
    std::map<int64_t, std::shared_ptr<MessageRequestEntityProxy>>
        messageRequestEntityByRequestEntityID;
    int32_t badgeCount = 0;
    int32_t lastMessageID = 0;
    int32_t lastMessageIDSeen = 0;
    bool mustBeRebuild = false;
    float scrollValue = 0.0f;

    // The rows as last built (card requests of unknown cards left out) and their heights.
    std::vector<std::shared_ptr<MessageProxy>> rows;
    std::vector<float> rowHeights;

    void Awake() override;
    void Start() override;
    // The members online, each frame.
    void Update() override;
    void OnDestroy() override;

    void OnReceiveTeamMessages(const std::vector<std::shared_ptr<MessageProxy>>& received);
    void OnChallengeMessageRemove(int32_t ownerPlayerID);
    void OnMessageTeamRequestUpdated(const std::shared_ptr<MessageTeamRequestProxy>& newMessage);
    void OnMessageTeamRequestCanceled(int32_t messageTeamRequestID);
    void OnUpdateRequestEntity(const std::shared_ptr<RequestEntity>& requestEntity,
                               const std::shared_ptr<RequestEntityGiver>& newGiver);
    void OnRemoveRequestEntity(int64_t requestEntityID);
    void OnGiveEntitySuccess(int64_t requestEntityID);
    void OnGiveEntityFailed(int64_t requestEntityID);

    void Clear();
    void ResetLastMessageCounter();
    void ClearBadge();
    void IncrementeBadge(int32_t amount);
    void DecrementeBadge(int32_t amount);
    void ScrollDown(bool delayed);
    void ScrollDownIfAtDown(bool delayed);
    void OnScrollValueChanged(float value);
    void SendLastMessageIDSeen();
    void SendCurrentMessageToTeam();
    // Asks for the challenge's text (prefilled with the default question); its confirmation
    // creates the challenge with the text typed at that moment.
    void OnCreateChallengeButtonClick();
    // Withdraws the player's own challenge.
    void OnCancelChallengeButtonClick();
    // Opens the panel with its back-key entry (HideTeamChatWindow) and selects the navigation
    // bar's social tab.
    void ShowTeamChatWindow();
    // The back key's entry: closes the panel and goes back to the home screen, closing the
    // lobby's social panel when it is the one open.
    void HideTeamChatWindow();
    void SetPlayerHasTeam(bool hasTeam);
    // Covers the request button while the player must wait before his next card request.
    void RefreshRequestTimer();
    int32_t requestWaitSeconds = 0;
    // The input field, send, create-challenge and request buttons.
    void SetControlsInteractable(bool interactable);

    bool IsPanelVisible() const;
    bool IsAtBottom() const;
    float BottomThreshold() const;
    void RefreshMessagesUI();
    // The height of a proxy's row.
    float RowHeight(const MessageProxy& proxy) const;
    // 0 up to 60 characters (UTF-16 code units), then one step per started 60 and one more.
    static int32_t ExtraLines(const std::string& text);

    // What the lobby badges would show (the badge widget is the lobby's).
    int32_t lobbyBadge = 0;

    // The lobby's team-chat badges take n at the end of the frame (while this component is
    // active and enabled).
    void SetMessageTeamNotif(int32_t n);

private:
    // The player's team as its data has it, once that data is read (or the game manager counts
    // as connected); teamStateShown_ says when it has been shown.
    void ShowTeamStateIfKnown();
    bool teamStateShown_ = false;
    engine::Routine SetMessageTeamNotifAtEndOfFrame(int32_t n);
    void UpdateFinalBadge();
    void Changed();
    void Erase(const std::shared_ptr<MessageProxy>& proxy);
    static bool KnownCard(const MessageProxy& proxy);

public:
    const engine::MethodTable& Methods() const override;
};
