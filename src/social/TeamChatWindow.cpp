/*
 * Keeps the team chat's messages and shows them as rows of a scrolling list, together with the
 * unread badge and the card-request timer. Incoming proxies go into one ordered list, and
 * challenges, card requests and team requests are also indexed by an ID so that later updates find
 * their row. Changes rebuild the rows at once while the panel is visible and otherwise set a flag
 * that opening the panel honours. Badge changes end in UpdateFinalBadge, which chooses between the
 * lobby's badge and the marker inside the chat. Each list element then builds the bar that fits
 * its message.
 */
#include "social/TeamChatWindow.h"

#include <algorithm>

#include "app/bus/Messenger.h"
#include "app/services/QGAnalytics.h"
#include "app/shell/GameManager.h"
#include "app/texts/TextManager.h"
#include "app/util/TimeUtils.h"
#include "data/EntityDatas.h"
#include "data/GDDefines.h"
#include "data/PlayerData.h"
#include "data/Team.h"
#include "engine/MethodTable.h"
#include "engine/scene/Instantiate.h"
#include "lobby/LaunchMenu.h"
#include "lobby/NotificationManager.h"
#include "social/MessageBarRules.h"
#include "social/SocialBehaviour.h"
#include "social/TeamEditing.h"
#include "ui/popups/BackButtonHandler.h"
#include "ui/popups/PopupAlertInputText.h"

engine::Ref<TeamChatWindow> TeamChatWindow::_instance;

namespace {

// The define is looked up first so that a missing key yields the fallback rather than whatever
// GetInt makes of it.
int32_t DefineOr(const char* key, int32_t fallback) {
    GDDefine define;
    return GDDefines::instance().GetDefine(key, define) ? GDDefines::GetInt(key) : fallback;
}

// A proxy without a record gives 0, which does not exceed a lastMessageIDSeen of 0 or more, so
// removing such a card takes nothing off the badge.
int32_t MessageIdOf(const MessageProxy& proxy) {
    return proxy.message ? proxy.message->id : 0;
}

int32_t LocalPlayerID() {
    auto manager = GameManager::instance();
    return manager ? manager->GetPlayerID() : -1;
}

void SetInteractable(const engine::Ref<engine::Button>& button, bool value) {
    if (engine::Button* b = button.get()) {
        b->SetInteractable(value);
    }
}

}  // namespace

void TeamChatWindow::Awake() {
    _instance = engine::Ref<TeamChatWindow>(this);
    // The controls stay off until the first OnReceiveTeamMessages, which switches them on even
    // when the batch is empty.
    SetControlsInteractable(false);
    scrollValue = 0.0f;
}

void TeamChatWindow::Start() {
    if (QGTimer* timer = requestTimer.get()) {
        // The listener goes through a reference and checks it when the timer fires, instead of
        // relying on this window still being there.
        const engine::Ref<TeamChatWindow> self(this);
        timer->onTimerReached.AddListener([self] {
            if (TeamChatWindow* window = self.get()) {
                window->RefreshRequestTimer();
            }
        });
    }
    // Run once directly as well, because the listener does nothing until a countdown ends, and the
    // first countdown is started in here.
    RefreshRequestTimer();
    ShowTeamStateIfKnown();
}

void TeamChatWindow::ShowTeamStateIfKnown() {
    // The player's team comes with the player's data, which may be read before this window
    // exists, or after it started while the lobby's screens were not yet listening (the data
    // may also come before the game manager counts as connected, its texts still loading):
    // nothing later would tell this window then, so it looks itself until it has shown it.
    const GameManager* manager = GameManager::instance().get();
    const auto player = PlayerData::instance();
    if (player && ((manager != nullptr && manager->IsConnected()) ||
                   player->GetState() == PlayerDataState::Loaded)) {
        SetPlayerHasTeam(player->GetPlayerTeam() != nullptr);
    }
}

void TeamChatWindow::Update() {
    // SetPlayerHasTeam sets the flag, which ends this polling. It comes before the label's early
    // return so that a window without the online label still shows its team state.
    if (!teamStateShown_) {
        ShowTeamStateIfKnown();
    }
    engine::Text* online = onlineText.get();
    if (online == nullptr) {
        return;
    }
    std::string text;
    const SocialBehaviour* behaviour = SocialBehaviour::instance().get();
    if (const Social* social = behaviour ? behaviour->GetSocial() : nullptr) {
        text = TextManager::Tr(
            "PLAYERS_ONLINE_TXT",
            "{0}/" + std::to_string(DefineOr("TEAM_MAX_MEMBERS_COUNT", 50)) + " online",
            social->GetTeamMembersCount());
    }
    // The text is composed on each update but assigned just when it differs, so an unchanged count
    // leaves the label alone. Without social data the text is empty and clears the label.
    if (online->text() != text) {
        online->SetText(text);
    }
}

void TeamChatWindow::SetMessageTeamNotif(int32_t n) {
    // A lobby going away (the match scene replaces it) takes the badge with it.
    if (isActiveAndEnabled() && !IsTearingDown()) {
        StartCoroutine(SetMessageTeamNotifAtEndOfFrame(n));
    }
}

engine::Routine TeamChatWindow::SetMessageTeamNotifAtEndOfFrame(int32_t n) {
    co_await engine::WaitForEndOfFrame();
    // The manager is looked up after the wait, since it may have gone by the end of the frame.
    if (NotificationManager* badges = NotificationManager::getInstance()) {
        badges->SetNbMessageTeamChatNotificationValue(n);
    }
}

void TeamChatWindow::OnDestroy() {
    // ShowTeamChatWindow pushes a back-key entry bound to this object, which must not outlive it.
    BackButtonHandler::RemoveBackFunctionsOf(this);
    // A newer window may have registered itself in Awake already; its registration must survive
    // the end of this one.
    if (_instance.get() == this) {
        _instance = {};
    }
}

// Counts inactive parents too, so a panel that is switched on inside a hidden screen is not
// visible, and its messages go to the lobby badge.
bool TeamChatWindow::IsPanelVisible() const {
    engine::GameObject* panel = teamChatPannel.get();
    return panel && panel->activeInHierarchy();
}

// The scroll value is 0 at the bottom, and one and a half even shares of the list still count as
// bottom: with 50 messages that is 1 / 50 * 1.5 = 0.03. A count of zero or less avoids the
// division and leaves exactly the bottom.
float TeamChatWindow::BottomThreshold() const {
    const int32_t n = DefineOr("TEAMCHAT_NB_MESSAGES", 50);
    return n > 0 ? (1.0f / static_cast<float>(n)) * 1.5f : 0.0f;
}

bool TeamChatWindow::IsAtBottom() const {
    return scrollValue <= BottomThreshold();
}

// Decides whether a message can be shown. Card requests need both their entity and a definition
// for it in the loaded data; other kinds pass.
bool TeamChatWindow::KnownCard(const MessageProxy& proxy) {
    auto request = dynamic_cast<const MessageRequestEntityProxy*>(&proxy);
    if (!request) {
        return true;
    }
    return request->requestEntity &&
           EntityDatas::instance().GetEntity(request->requestEntity->entityID) != nullptr;
}

void TeamChatWindow::SetControlsInteractable(bool interactable) {
    if (engine::InputField* input = inputField.get()) {
        input->SetInteractable(interactable);
    }
    SetInteractable(sendMessageButton, interactable);
    SetInteractable(createChallengeButton, interactable);
    SetInteractable(requestSpellsButton, interactable);
}

void TeamChatWindow::OnReceiveTeamMessages(
    const std::vector<std::shared_ptr<MessageProxy>>& received) {
    // Empty pointers are dropped before sorting because the comparison below dereferences both
    // sides.
    std::vector<std::shared_ptr<MessageProxy>> sorted;
    for (const auto& p : received) {
        if (p) {
            sorted.push_back(p);
        }
    }
    // Oldest first; proxies without a message record after every one with it.
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        if (!a->message || !b->message) {
            return a->message && !b->message;
        }
        return a->message->date < b->message->date;
    });
    SetControlsInteractable(true);
    const int32_t bound = DefineOr("TEAMCHAT_NB_MESSAGES", 50);
    auto behaviour = SocialBehaviour::instance();
    const int32_t me = LocalPlayerID();
    for (const auto& proxy : sorted) {
        if (!KnownCard(*proxy)) {
            continue;
        }
        messages.push_back(proxy);
        // With a bound of 50, the push that brings the list to 50 evicts the front one and leaves
        // 49.
        if (static_cast<int32_t>(messages.size()) >= bound && !messages.empty()) {
            // The evicted message leaves the indexes too, so that later updates never point
            // at a row that is gone.
            const std::shared_ptr<MessageProxy> oldest = messages.front();
            Erase(oldest);
        }
        if (proxy->message) {
            const int32_t id = proxy->message->id;
            // The batch is ordered by date and not by ID, so the maximum is taken rather than the
            // last ID met.
            lastMessageID = std::max(lastMessageID, id);
            const int32_t seen = behaviour ? behaviour->GetLastMessageIDSeen() : 0;
            const bool mine = proxy->SenderPlayerID() == me;
            if (id > seen && !mine) {
                badgeCount += 1;
                UpdateFinalBadge();
            }
            if (mine) {
                // Follows the player's own message when the list is already at the bottom; someone
                // reading further up is not moved.
                ScrollDownIfAtDown(true);
            }
        }
        if (auto challenge = std::dynamic_pointer_cast<MessageTeamChallengeProxy>(proxy)) {
            if (challenge->ownerPlayerID != me) {
                badgeCount += 1;
                UpdateFinalBadge();
            } else {
                if (IsPanelVisible()) {
                    // Marked as seen so that OnChallengeMessageRemove later takes nothing off the
                    // badge for it.
                    challenge->hasBeenSeenByPlayer = true;
                }
                ScrollDownIfAtDown(true);
            }
            // An owner has one challenge in the list. The older proxy leaves the list here, and
            // its index entry is overwritten just below, so Erase is not needed.
            if (auto old = challengesByOwnerID.find(challenge->ownerPlayerID);
                old != challengesByOwnerID.end() && old->second != challenge) {
                auto it = std::find(messages.begin(), messages.end(), old->second);
                if (it != messages.end()) {
                    messages.erase(it);
                }
            }
            challengesByOwnerID[challenge->ownerPlayerID] = challenge;
        } else if (auto request = std::dynamic_pointer_cast<MessageRequestEntityProxy>(proxy)) {
            // The entity can be dereferenced here because KnownCard has already skipped requests
            // without one.
            messageRequestEntityByRequestEntityID[request->requestEntity->ID] = request;
        } else if (auto teamRequest = std::dynamic_pointer_cast<MessageTeamRequestProxy>(proxy)) {
            if (auto m = teamRequest->GetMessageTeamRequest()) {
                messageTeamRequestsByTeamRequestID[m->teamRequestID] = teamRequest;
            }
        }
    }
    // Called once after the loop, so a batch of many messages costs one rebuild.
    Changed();
    if (IsPanelVisible()) {
        SendLastMessageIDSeen();
    }
}

// Takes a proxy out of the list and out of its index, leaving the badge and the rows to the
// caller. The indexes are compared by proxy as well as by key: if a newer proxy has taken over the
// same key, its entry stays.
void TeamChatWindow::Erase(const std::shared_ptr<MessageProxy>& proxy) {
    auto it = std::find(messages.begin(), messages.end(), proxy);
    if (it != messages.end()) {
        messages.erase(it);
    }
    if (auto c = std::dynamic_pointer_cast<MessageTeamChallengeProxy>(proxy)) {
        auto found = challengesByOwnerID.find(c->ownerPlayerID);
        if (found != challengesByOwnerID.end() && found->second == c) {
            challengesByOwnerID.erase(found);
        }
    } else if (auto r = std::dynamic_pointer_cast<MessageRequestEntityProxy>(proxy)) {
        if (r->requestEntity) {
            auto found = messageRequestEntityByRequestEntityID.find(r->requestEntity->ID);
            if (found != messageRequestEntityByRequestEntityID.end() && found->second == r) {
                messageRequestEntityByRequestEntityID.erase(found);
            }
        }
    } else if (auto t = std::dynamic_pointer_cast<MessageTeamRequestProxy>(proxy)) {
        // Searched by proxy, so the request's record is not needed to find the key. The loop must
        // stop after erasing, as the iterator is no longer valid.
        for (auto found = messageTeamRequestsByTeamRequestID.begin();
             found != messageTeamRequestsByTeamRequestID.end(); ++found) {
            if (found->second == t) {
                messageTeamRequestsByTeamRequestID.erase(found);
                break;
            }
        }
    }
}

// A hidden panel is not rebuilt; ShowTeamChatWindow checks the flag and does the work once,
// however many changes came in between.
void TeamChatWindow::Changed() {
    if (IsPanelVisible()) {
        RefreshMessagesUI();
    } else {
        mustBeRebuild = true;
    }
}

void TeamChatWindow::OnChallengeMessageRemove(int32_t ownerPlayerID) {
    auto it = challengesByOwnerID.find(ownerPlayerID);
    if (it == challengesByOwnerID.end()) {
        return;
    }
    // A copy of the pointer, because Erase removes the map entry and the challenge is still read
    // afterwards.
    const auto challenge = it->second;
    Erase(challenge);
    if (!challenge->hasBeenSeenByPlayer) {
        badgeCount -= 1;
        UpdateFinalBadge();
    }
    Changed();
}

void TeamChatWindow::OnMessageTeamRequestUpdated(
    const std::shared_ptr<MessageTeamRequestProxy>& newMessage) {
    if (!newMessage || !newMessage->GetMessageTeamRequest()) {
        return;
    }
    const int32_t id = newMessage->GetMessageTeamRequest()->teamRequestID;
    auto it = messageTeamRequestsByTeamRequestID.find(id);
    if (it == messageTeamRequestsByTeamRequestID.end()) {
        return;
    }
    // The new proxy takes the old one's place in the list, so the row keeps its position, and the
    // index must follow or the next update would look for a proxy that is gone.
    auto row = std::find(messages.begin(), messages.end(), it->second);
    if (row != messages.end()) {
        *row = newMessage;
    }
    it->second = newMessage;
    Changed();
}

void TeamChatWindow::OnMessageTeamRequestCanceled(int32_t messageTeamRequestID) {
    auto it = messageTeamRequestsByTeamRequestID.find(messageTeamRequestID);
    if (it == messageTeamRequestsByTeamRequestID.end()) {
        return;
    }
    Erase(it->second);
    Changed();
}

void TeamChatWindow::OnUpdateRequestEntity(const std::shared_ptr<RequestEntity>& requestEntity,
                                           const std::shared_ptr<RequestEntityGiver>& newGiver) {
    if (!requestEntity) {
        return;
    }
    auto it = messageRequestEntityByRequestEntityID.find(requestEntity->ID);
    if (it == messageRequestEntityByRequestEntityID.end()) {
        return;
    }
    // Copied so that the proxy stays alive after Erase has dropped the list's and the index's hold
    // on it.
    const auto proxy = it->second;
    proxy->requestEntity = requestEntity;
    if (newGiver) {
        proxy->AddGiver(newGiver);
    }
    // While cards are still wanted, a broadcast with the request's ID is enough and the list is
    // not rebuilt. A complete request falls through and loses its row.
    if (!requestEntity->IsComplete()) {
        Messenger::Broadcast(SocialKarvRT::SOCIAL_KARV_RT_REFRESH_REQUEST_ENTITY_BAR,
                             requestEntity->ID, proxy);
        return;
    }
    // An unseen request is still part of the badge count, so it is taken off when its row goes.
    // With 40 as the last ID seen, request 42 lowers the badge and request 38 does not.
    if (MessageIdOf(*proxy) > lastMessageIDSeen) {
        badgeCount -= 1;
        UpdateFinalBadge();
    }
    Erase(proxy);
    Changed();
    ScrollDownIfAtDown(true);
}

void TeamChatWindow::OnRemoveRequestEntity(int64_t requestEntityID) {
    auto it = messageRequestEntityByRequestEntityID.find(requestEntityID);
    if (it == messageRequestEntityByRequestEntityID.end()) {
        return;
    }
    const auto proxy = it->second;
    Erase(proxy);
    if (MessageIdOf(*proxy) > lastMessageIDSeen) {
        badgeCount -= 1;
        UpdateFinalBadge();
    }
    Changed();
}

void TeamChatWindow::OnGiveEntitySuccess(int64_t requestEntityID) {
    if (auto it = messageRequestEntityByRequestEntityID.find(requestEntityID);
        it != messageRequestEntityByRequestEntityID.end()) {
        it->second->Unlock();
    }
}

// Failure ends like success: the proxy is unlocked, and an ID that is no longer indexed is
// ignored.
void TeamChatWindow::OnGiveEntityFailed(int64_t requestEntityID) {
    OnGiveEntitySuccess(requestEntityID);
}

// Empties the messages, their three indexes, the rows and the list on screen together, as a
// leftover index entry would point at a message that is gone. lastMessageID is kept;
// ResetLastMessageCounter is what sets it back.
void TeamChatWindow::Clear() {
    messages.clear();
    messageTeamRequestsByTeamRequestID.clear();
    challengesByOwnerID.clear();
    messageRequestEntityByRequestEntityID.clear();
    rows.clear();
    rowHeights.clear();
    if (QGScrollList* list = scroller.get()) {
        list->LoadData(std::vector<core::TablePtr>{});
    }
    badgeCount = 0;
    UpdateFinalBadge();
}

void TeamChatWindow::ResetLastMessageCounter() {
    badgeCount = 0;
    lastMessageID = 0;
    UpdateFinalBadge();
}

void TeamChatWindow::ClearBadge() {
    badgeCount = 0;
    UpdateFinalBadge();
}

void TeamChatWindow::IncrementeBadge(int32_t amount) {
    badgeCount += amount;
    UpdateFinalBadge();
}

void TeamChatWindow::DecrementeBadge(int32_t amount) {
    badgeCount -= amount;
    UpdateFinalBadge();
}

// Turns badgeCount into what the player sees; callers change the count first and then call this.
// At zero or below, the lobby badge and the chat's marker are both cleared.
void TeamChatWindow::UpdateFinalBadge() {
    const int32_t n = badgeCount;
    if (n <= 0) {
        lobbyBadge = 0;
        SetMessageTeamNotif(0);
        if (engine::GameObject* marker = notifNewMsg.get()) {
            marker->SetActive(false);
        }
        // With nothing left unread the challenges count as seen, so removing one later does not
        // lower the badge a second time.
        for (auto& [owner, challenge] : challengesByOwnerID) {
            challenge->hasBeenSeenByPlayer = true;
        }
        return;
    }
    // With the panel open the lobby badge is left as it is. The marker appears when the player has
    // scrolled up; at the bottom the new messages are already in view.
    if (IsPanelVisible()) {
        if (!IsAtBottom()) {
            if (engine::Text* text = notifNewMsgText.get()) {
                text->SetText(TextManager::Tr("_POPUP_NEW_MSG_TEAM_CHAT", "{0} new", n));
            }
            if (engine::GameObject* marker = notifNewMsg.get()) {
                marker->SetActive(true);
            }
        }
        return;
    }
    lobbyBadge = n;
    SetMessageTeamNotif(n);
}

void TeamChatWindow::ScrollDown(bool delayed) {
    (void)delayed;  // the headless list has no layout pass to wait for
    scrollValue = 0.0f;
}

void TeamChatWindow::ScrollDownIfAtDown(bool delayed) {
    if (IsAtBottom()) {
        ScrollDown(delayed);
    }
}

void TeamChatWindow::OnScrollValueChanged(float value) {
    scrollValue = value;
    // Reaching the bottom counts as reading everything: the count goes to zero and
    // lastMessageIDSeen catches up, which later decides whether a removed card request still
    // lowers the badge.
    if (IsPanelVisible() && value <= BottomThreshold()) {
        badgeCount = 0;
        lastMessageIDSeen = lastMessageID;
        UpdateFinalBadge();
    }
}

void TeamChatWindow::SendLastMessageIDSeen() {
    auto behaviour = SocialBehaviour::instance();
    if (behaviour && behaviour->GetSocial()) {
        behaviour->SendLastMessageIDSeen(lastMessageID);
    }
}

void TeamChatWindow::SendCurrentMessageToTeam() {
    engine::InputField* input = inputField.get();
    if (!input) {
        return;
    }
    std::string text = input->text();
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return;
    }
    // Trims both ends and keeps inner spaces: in "  hi there " the first kept position is 2 and
    // the last is 9, so 9 - 2 + 1 = 8 characters are taken. Text made of blanks has returned
    // above.
    text = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
    if (auto behaviour = SocialBehaviour::instance()) {
        behaviour->sendMessageTextToTeam(text);
    }
    input->SetText("");
}

void TeamChatWindow::OnCreateChallengeButtonClick() {
    // The callback is created before Show has returned the popup it must read, so both share this
    // holder, which is filled once Show returns.
    auto shown = std::make_shared<engine::Ref<PopupAlertInputText>>();
    *shown = engine::Ref<PopupAlertInputText>(PopupAlertInputText::Show(
        TextManager::Tr("_POPUP_REQUEST_CHALLENGE_TITLE", "Friendly Battle"),
        TextManager::Tr("_POPUP_REQUEST_CHALLENGE_CONTENT",
                        "Challenge your clan members for a match!"),
        [shown] {
            const PopupAlertInputText* popup = shown->get();
            // When the popup or its field is gone, the challenge is created with an empty text.
            const std::string text =
                popup != nullptr && popup->inputField ? popup->inputField->text() : std::string();
            if (auto behaviour = SocialBehaviour::instance()) {
                behaviour->CreateChallenge(text);
            }
        }));
    if (PopupAlertInputText* popup = shown->get()) {
        popup->SetDefaultInput(
            TextManager::Tr("_POPUP_REQUEST_CHALLENGE_DEFAULT_QUESTION", "Can you beat me?"));
    }
}

void TeamChatWindow::OnCancelChallengeButtonClick() {
    if (auto behaviour = SocialBehaviour::instance()) {
        behaviour->CancelChallenge();
    }
    ScrollDown(true);
}

void TeamChatWindow::ShowTeamChatWindow() {
    engine::GameObject* panel = teamChatPannel.get();
    // An open panel returns here, which keeps a second call from pushing a second back-key entry.
    if (!panel || panel->activeSelf()) {
        return;
    }
    panel->SetActive(true);
    QGAnalytics::LogActivity("OpenPanel", core::Value("TeamChatWindow"));
    BackButtonHandler::AddBackFunctionToStack(
        BackButtonHandler::BackFunction(this, &TeamChatWindow::HideTeamChatWindow));
    if (LaunchMenu* launch = LaunchMenu::Instance().get()) {
        const auto& buttons = launch->navigationBarButtons;
        const size_t social = static_cast<size_t>(LaunchMenu::SOCIAL_MENU_BTN_INDEX);
        // The button's width tells whether it is already the selected one; a narrower button means
        // the chat was opened some other way and the bar has to follow.
        if (social < buttons.size() && buttons[social] &&
            buttons[social]->preferredWidth() < LaunchMenu::SELECTED_BUTTON_WIDTH) {
            launch->SelectNavButton(LaunchMenu::SOCIAL_MENU_BTN_INDEX);
        }
    }
    // The rebuild shifts scrollValue, so it has to come before the ScrollDown at the end, which
    // returns the view to the newest message.
    if (mustBeRebuild) {
        RefreshMessagesUI();
    }
    badgeCount = 0;
    UpdateFinalBadge();
    SendLastMessageIDSeen();
    ScrollDown(true);
}

void TeamChatWindow::HideTeamChatWindow() {
    if (engine::GameObject* panel = teamChatPannel.get()) {
        panel->SetActive(false);
    }
    LaunchMenu* launch = LaunchMenu::Instance().get();
    if (launch == nullptr) {
        return;
    }
    // The chat is the social panel's own view: leaving it leaves the panel, with its back-key
    // entry, rather than sliding the home screen over a panel still recorded as open.
    if (launch->currentOpenPanel == LaunchMenu::SOCIAL_PANEL) {
        launch->CloseCurrentPanel();
    } else {
        launch->ShowMainMenu(true);
    }
    // Runs after both ways of leaving, so the navigation bar ends on the main menu's button.
    launch->SelectNavButton(LaunchMenu::MAIN_MENU_BTN_INDEX);
}

void TeamChatWindow::SetPlayerHasTeam(bool hasTeam) {
    // Set before anything else, so one call is enough to stop Update from looking again, even when
    // some labels are unset.
    teamStateShown_ = true;
    if (auto behaviour = SocialBehaviour::instance()) {
        behaviour->SetTeamChatButtonsInteractable(true);
    }
    auto player = PlayerData::instance();
    if (engine::Text* name = teamNameText.get()) {
        // A team's name is the players' text: never read as markup.
        name->supportRichText = false;
        // The name needs both the caller's word and a team in the player's data; otherwise the
        // text for having no team is shown.
        name->SetText(hasTeam && player && player->GetPlayerTeam()
                          ? player->GetPlayerTeam()->name
                          : TextManager::Tr("_NO_TEAM_TXT", "No team"));
    }
    if (engine::GameObject* hint = youNeedToJoinAClanMsg.get()) {
        hint->SetActive(!hasTeam);
    }
}

// Works out the remaining wait from the last request's time and blocks the request panel while
// some is left. When the countdown ends, the listener added in Start calls this again, and a wait
// of zero then lifts the block.
void TeamChatWindow::RefreshRequestTimer() {
    auto player = PlayerData::instance();
    requestWaitSeconds =
        messagebars::RequestWaitSeconds(DefineOr("TIME_BETWEEN_ENTITY_REQUESTS", 480),
                                        player ? player->GetLastEntityRequestTime() : 0,
                                        static_cast<int64_t>(TimeUtils::GetTimeStamp()));
    if (engine::GameObject* block = requestBlockPanel.get()) {
        block->SetActive(requestWaitSeconds > 0);
    }
    if (QGTimer* timer = requestTimer.get(); timer && requestWaitSeconds > 0) {
        // The define is in minutes and the timer in seconds: 480 gives a total of 28800. The total
        // stays the full period while the countdown starts from what remains.
        const int32_t total = DefineOr("TIME_BETWEEN_ENTITY_REQUESTS", 480) * 60;
        timer->SetTimerMode(QGTimer::TimerMode::Countdown);
        timer->InitTimer(static_cast<float>(requestWaitSeconds), total);
        timer->SetTimer(static_cast<float>(requestWaitSeconds));
    }
}

int32_t TeamChatWindow::ExtraLines(const std::string& text) {
    return teamediting::ExtraLines(text, 60);
}

// Gives the height that the list reserves for a message, chosen by its kind. Texts and challenges
// grow with their content: two extra lines at a font size of 20 add 40 to the base size. A text
// proxy without its record is measured as empty.
float TeamChatWindow::RowHeight(const MessageProxy& proxy) const {
    if (dynamic_cast<const MessageTeamRequestProxy*>(&proxy)) {
        return static_cast<float>(messageTeamRequestSize);
    }
    if (dynamic_cast<const MessageRequestEntityProxy*>(&proxy)) {
        return static_cast<float>(messageRequestEntitySize);
    }
    if (auto c = dynamic_cast<const MessageTeamChallengeProxy*>(&proxy)) {
        return static_cast<float>(messageTeamChallengeSize) +
               fontSize * static_cast<float>(ExtraLines(c->text));
    }
    if (auto t = dynamic_cast<const MessageTextProxy*>(&proxy)) {
        const auto text = t->GetMessageText();
        return static_cast<float>(messageTextSize) +
               fontSize * static_cast<float>(ExtraLines(text ? text->text : std::string()));
    }
    if (dynamic_cast<const MessageTeamChallengeResultProxy*>(&proxy) ||
        dynamic_cast<const MessageTeamChallengeFinishedProxy*>(&proxy)) {
        return static_cast<float>(messageTeamChallengeResultSize);
    }
    return static_cast<float>(messageOthersSize);
}

void TeamChatWindow::RefreshMessagesUI() {
    const float v = scrollValue;
    rows.clear();
    rowHeights.clear();
    for (const auto& proxy : messages) {
        // Checked again although incoming messages were filtered, because OnUpdateRequestEntity
        // can put another entity into a stored proxy.
        if (!KnownCard(*proxy)) {
            continue;
        }
        // The two lists are filled in step, since the list receives the heights separately and
        // matches them to rows by position.
        rows.push_back(proxy);
        rowHeights.push_back(RowHeight(*proxy));
    }
    float offset = 0.0f;
    if (!rowHeights.empty()) {
        float sum = 0.0f;
        for (float h : rowHeights) {
            sum += h;
        }
        // The last row's share of the total height, slightly reduced: heights of 100, 100 and 200
        // give 200 / 400 * 0.95 = 0.475. It is added to the scroll value from before the rebuild.
        // The check on the sum avoids dividing by zero.
        offset = sum > 0.0f ? (rowHeights.back() / sum) * 0.95f : 0.0f;
    }
    if (QGScrollList* list = scroller.get()) {
        if (rows.empty()) {
            list->LoadData(std::vector<core::TablePtr>{});
        } else {
            std::vector<core::TablePtr> tables;
            for (const auto& proxy : rows) {
                core::Value row = core::Value::Table();
                // TeamChatScrollElement::SetData reads the proxy back under this same key, so the
                // two must change together.
                row.AsTable()->Set(core::Value("message"), core::Value(proxy));
                tables.push_back(row.AsTable());
            }
            list->LoadData(std::move(tables), rowHeights);
        }
    }
    scrollValue = v + offset;
    mustBeRebuild = false;
}

// ---- TeamChatScrollElement ----

namespace {

// Copies a bar template into the container, switches the copy on whatever the template's own
// state, and puts it at the local origin. An unset template or parent gives null, which the
// callers check.
template <class Bar>
Bar* MakeBar(const engine::Ref<Bar>& templ, engine::GameObject* parent) {
    if (!templ || parent == nullptr) {
        return nullptr;
    }
    Bar* bar = engine::Instantiate(templ.get(), parent->transform(), false);
    if (bar != nullptr) {
        bar->gameObject()->SetActive(true);
        bar->transform()->SetLocalPosition(core::Vector3());
    }
    return bar;
}

}  // namespace

void TeamChatScrollElement::SetData(const core::TablePtr& row) {
    engine::GameObject* container = contentContainer.get();
    if (container == nullptr) {
        return;
    }
    engine::Transform* parent = container->transform();
    // Clears what the element showed before, as the same element can be given another row. Going
    // backwards keeps the remaining indexes right if a child leaves at once. The old bar is
    // deactivated first because its destruction may still be pending, and it would otherwise show
    // beside the new one.
    for (int32_t i = parent->childCount() - 1; i >= 0; --i) {
        engine::GameObject* child = parent->GetChild(i)->gameObject();
        child->SetActive(false);
        engine::Object::Destroy(child);
    }
    const core::Value* value = row ? row->Find("message") : nullptr;
    const std::shared_ptr<MessageProxy> proxy =
        value != nullptr ? value->AsObjectOf<MessageProxy>() : nullptr;
    if (!proxy) {
        return;
    }
    // One bar is made, for the first kind that matches. A kind that matches none of these leaves
    // the container empty, while its row keeps the height RowHeight gave it.
    if (auto challenge = std::dynamic_pointer_cast<MessageTeamChallengeProxy>(proxy)) {
        if (auto* bar = MakeBar(messageTeamChallengeBarTemplate, container)) {
            bar->SetMessageTeamChallenge(challenge);
        }
    } else if (auto request = std::dynamic_pointer_cast<MessageTeamRequestProxy>(proxy)) {
        if (auto* bar = MakeBar(messageTeamRequestBarTemplate, container)) {
            bar->SetMessageTeamRequest(request);
        }
    } else if (auto cards = std::dynamic_pointer_cast<MessageRequestEntityProxy>(proxy)) {
        if (auto* bar = MakeBar(messageRequestEntityBarTemplate, container)) {
            bar->SetMessageRequestEntity(cards);
        }
    } else if (auto text = std::dynamic_pointer_cast<MessageTextProxy>(proxy)) {
        if (auto* bar = MakeBar(messageTextBarTemplate, container)) {
            bar->SetMessageText(text);
        }
    } else if (std::dynamic_pointer_cast<MessageTeamChallengeFinishedProxy>(proxy)) {
        if (auto* bar = MakeBar(messageTeamChallengeFinishedBarTemplate, container)) {
            bar->SetMessage(proxy);
        }
    }
}

// Finds the bar now in the container, or null when there is none. Children awaiting destruction
// are skipped because, right after SetData, the previous bar can still come before the new one.
engine::Behaviour* TeamChatScrollElement::Bar() const {
    const engine::GameObject* container = contentContainer.get();
    if (container == nullptr) {
        return nullptr;
    }
    for (int32_t i = 0; i < container->transform()->childCount(); ++i) {
        engine::GameObject* child = container->transform()->GetChild(i)->gameObject();
        if (child->IsDestroyPending()) {
            continue;
        }
        if (auto* bar = child->GetComponent<MessageBar>()) {
            return bar;
        }
        if (auto* bar = child->GetComponent<MessageTeamChallengeBar>()) {
            return bar;
        }
        if (auto* bar = child->GetComponent<MessageRequestEntityBar>()) {
            return bar;
        }
    }
    return nullptr;
}

const engine::MethodTable& TeamChatWindow::Methods() const {
    // Built on the first call and shared by the instances from then on. The strings are the names
    // the methods are found by, so renaming a method must not change its string unless the places
    // that use the name change too.
    static const engine::MethodTable table =
        engine::MethodTable(&Behaviour::Methods())
            .Add("ShowTeamChatWindow", &TeamChatWindow::ShowTeamChatWindow)
            .Add("HideTeamChatWindow", &TeamChatWindow::HideTeamChatWindow)
            .Add("SendCurrentMessageToTeam", &TeamChatWindow::SendCurrentMessageToTeam)
            .Add("OnCreateChallengeButtonClick", &TeamChatWindow::OnCreateChallengeButtonClick)
            .Add("OnCancelChallengeButtonClick", &TeamChatWindow::OnCancelChallengeButtonClick);
    return table;
}
