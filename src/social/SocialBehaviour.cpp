/*
 * Keeps the lobby logged in to the social server, sends the player's team actions out and brings
 * the answers back. Control runs through nested coroutines: Connect starts CoroutineConnect, which
 * runs CoroutineTryConnect for an attempt, which runs CoroutineRetrieveToken when no token is
 * held. They wait on two flags, TryConnection and tokenRequestFinished, which the login
 * notifications, the token callback and the cancel methods change. FixedUpdate pumps the
 * connection, and InternalSocialListener turns its notifications into calls on the behaviour, the
 * chat window and the lobby menu. Requests that show a wait pop-up share one slot, popup, so
 * opening one closes the one before.
 */
#include "social/SocialBehaviour.h"

#include "app/bus/Messenger.h"
#include "app/shell/App.h"
#include "app/shell/GameManager.h"
#include "app/texts/TextManager.h"
#include "app/util/HashtableExtensions.h"
#include "core/Log.h"
#include "data/GDDefines.h"
#include "data/PlayerData.h"
#include "data/TeamMember.h"
#include "engine/ui/Input.h"
#include "lobby/GameSearchNotification.h"
#include "lobby/LaunchMenu.h"
#include "lobby/api/LobbyLinks.h"
#include "net/QGateway.h"
#include "social/TeamChatWindow.h"
#include "ui/popups/PopupAlert.h"
#include "ui/popups/PopupBlockAlert.h"
#include "ui/widgets/WidgetSteps.h"

engine::Ref<SocialBehaviour> SocialBehaviour::_instance;

namespace {

constexpr const char* kLog = "social";

// The numeric keypad's 9, which kills the connection in debug builds (to test a loss).
constexpr engine::KeyCode kKillKey = static_cast<engine::KeyCode>(265);

#ifdef NDEBUG
// A constant rather than a conditional block around the code that uses it, so that code is still
// compiled, and kept compiling, in both kinds of build.
constexpr bool kDebugBuild = false;
#else
constexpr bool kDebugBuild = true;
#endif

// Without a GameManager the social part counts as open, so a scene that has none can still
// connect.
bool SocialLocked() {
    auto manager = GameManager::instance();
    return manager && manager->GetSocialIsLocked();
}

// Does nothing for an unset reference, so callers can pass scene references and chat buttons
// without checking them first.
void Interactable(const engine::Ref<engine::Button>& b, bool value) {
    if (engine::Button* button = b.get()) {
        button->SetInteractable(value);
    }
}

void Interactable(const engine::Ref<engine::Toggle>& t, bool value) {
    if (engine::Toggle* toggle = t.get()) {
        toggle->SetInteractable(value);
    }
}

}  // namespace

// Forwards every notification of the connection to the behaviour, which may be gone.
class SocialBehaviour::InternalSocialListener : public SocialListener, public SocialKarvRTListener {
public:
    // The owner is kept as a Ref and looked up again in each notification that needs it; a plain
    // pointer would dangle once the behaviour is destroyed.
    explicit InternalSocialListener(SocialBehaviour* owner) : owner_(owner) {}

    void OnConnectionLost(const platform::SocketEvent*) override {
        if (SocialBehaviour* b = owner_.get())
            b->OnConnectionLost();
    }
    void OnLoginSuccess(const std::string&, const platform::SocketEvent&) override {
        if (SocialBehaviour* b = owner_.get())
            b->OnLoginSuccess();
    }
    void OnLoginFailed(const std::optional<std::string>&, const std::string&,
                       const platform::SocketEvent&) override {
        if (SocialBehaviour* b = owner_.get())
            b->OnLoginFailed();
    }
    void OnNoTeam() override {
        // No reconnection: the player's team record decides when to connect again.
        if (SocialBehaviour* b = owner_.get())
            b->Disconnect();
    }
    // Chat content goes straight to the window and does not need the owner. With no window present
    // the messages are dropped here, not stored.
    void OnReceiveTeamMessages(const std::vector<std::shared_ptr<MessageProxy>>& m) override {
        if (auto chat = TeamChatWindow::instance())
            chat->OnReceiveTeamMessages(m);
    }
    // The player now has an open challenge: the wait pop-up of CreateChallenge goes, Cancel takes
    // the place of Create, and the inbox, team and card request buttons are locked while the
    // challenge stands.
    void OnCreateChallengeSuccess() override {
        SocialBehaviour* b = owner_.get();
        if (!b)
            return;
        b->ClosePendingPopup();
        Interactable(b->mailboxButton, false);
        Interactable(b->teamButton, false);
        if (auto chat = TeamChatWindow::instance()) {
            Interactable(chat->cancelChallengeButton, true);
            if (auto* create = chat->createChallengeButton.get())
                create->gameObject()->SetActive(false);
            if (auto* cancel = chat->cancelChallengeButton.get())
                cancel->gameObject()->SetActive(true);
            Interactable(chat->infoTeamButton, false);
            Interactable(chat->requestSpellsButton, false);
            chat->ScrollDown(true);
        }
        // The lobby waits for the mate: no other match meanwhile, the notice in challenge mode.
        if (LaunchMenu* launch = LaunchMenu::Instance().get()) {
            launch->SetInteractableGameButton(false);
            launch->SetWaitingOpponentUIVisible(true, GameSearchNotification::CHALLENGE_MODE);
        }
    }
    void OnCreateChallengeFailed() override {
        if (SocialBehaviour* b = owner_.get())
            b->ClosePendingPopup();
        RestoreChallengeButtons(true);
    }
    // Cancel is disabled first, so the challenge cannot be withdrawn while its match is being
    // prepared; OnChallengeReady makes the button usable again. The new wait pop-up then takes the
    // slot of the one just closed.
    void OnPrepareChallenge() override {
        SocialBehaviour* b = owner_.get();
        if (!b)
            return;
        if (auto chat = TeamChatWindow::instance())
            Interactable(chat->cancelChallengeButton, false);
        LobbyLinks::Current().DestroyGame();
        b->ClosePendingPopup();
        b->ShowWait("_POPUP_CHALLENGE_ACCEPTED_TITLE", "Challenge accepted",
                    "_POPUP_CHALLENGE_ACCEPTED_CONTENT", false);
    }
    // The buttons are put back before the behaviour hands the id on. Cancel ends up hidden but
    // clickable, which undoes what OnPrepareChallenge did to it.
    void OnChallengeReady(int32_t challengeID) override {
        RestoreChallengeButtons(false);
        if (auto chat = TeamChatWindow::instance())
            Interactable(chat->cancelChallengeButton, true);
        if (SocialBehaviour* b = owner_.get())
            b->OnChallengeReady(challengeID);
    }
    void OnjoinChallengeFailed() override {
        if (SocialBehaviour* b = owner_.get())
            b->ClosePendingPopup();
    }
    void OnChallengeRemove(int32_t owner) override {
        if (auto chat = TeamChatWindow::instance())
            chat->OnChallengeMessageRemove(owner);
    }
    void onCancelChallengeSuccess() override {
        SocialBehaviour* b = owner_.get();
        if (!b)
            return;
        Interactable(b->mailboxButton, true);
        Interactable(b->teamButton, true);
        RestoreChallengeButtons(true);
        b->ClosePendingPopup();
        if (auto chat = TeamChatWindow::instance())
            chat->ScrollDownIfAtDown(false);
    }
    void onCancelChallengeFailed() override {
        RestoreChallengeButtons(false);
        if (SocialBehaviour* b = owner_.get())
            b->ClosePendingPopup();
    }
    void OnAcceptTeamRequestSuccess() override {
        Answer("_POPUP_ACCEPT_TEAM_REQUEST_SUCCESS_TITLE", "Request accepted",
               "_POPUP_ACCEPT_TEAM_REQUEST_SUCCESS_CONTENT", " ");
    }
    void OnAcceptTeamRequestFailed() override {
        Answer("_POPUP_ACCEPT_TEAM_REQUEST_FAILED_TITLE", "ERROR",
               "_POPUP_ACCEPT_TEAM_REQUEST_FAILED_CONTENT", "Accept request failed");
    }
    void OnRejectTeamRequestSuccess() override {
        Answer("_POPUP_REJECT_TEAM_REQUEST_SUCCESS_TITLE", "Request rejected",
               "_POPUP_REJECT_TEAM_REQUEST_SUCCESS_CONTENT", " ");
    }
    void OnRejectTeamRequestFailed() override {
        Answer("_POPUP_REJECT_TEAM_REQUEST_FAILED_TITLE", "ERROR",
               "_POPUP_REJECT_TEAM_REQUEST_FAILED_CONTENT", "Reject request failed");
    }
    void OnRemoveTeamRequestMessage(int32_t id) override {
        if (auto chat = TeamChatWindow::instance())
            chat->OnMessageTeamRequestCanceled(id);
    }
    void OnUpdateTeamRequestMessage(const std::shared_ptr<MessageTeamRequestProxy>& p) override {
        if (auto chat = TeamChatWindow::instance())
            chat->OnMessageTeamRequestUpdated(p);
    }

    // The request time in PlayerData is reset before the chat refreshes its timer, so the refresh
    // comes after the new state is in place. The button is enabled again on success and on failure
    // alike.
    void OnRequestEntityCreateSuccess() override {
        SocialBehaviour* b = owner_.get();
        if (!b)
            return;
        Interactable(b->requestEntityButton, true);
        if (auto player = PlayerData::instance())
            player->ResetLastRequestTime();
        b->ClosePendingPopup();
        if (auto chat = TeamChatWindow::instance()) {
            chat->RefreshRequestTimer();
            chat->ScrollDown(true);
        }
    }
    void OnRequestEntityCreateFailed() override {
        SocialBehaviour* b = owner_.get();
        if (!b)
            return;
        Interactable(b->requestEntityButton, true);
        b->ClosePendingPopup();
    }
    void OnRequestEntityUpdate(const std::shared_ptr<RequestEntity>& r,
                               const std::shared_ptr<RequestEntityGiver>& g) override {
        if (auto chat = TeamChatWindow::instance())
            chat->OnUpdateRequestEntity(r, g);
    }
    void OnRequestEntityRemove(int64_t id) override {
        if (auto chat = TeamChatWindow::instance())
            chat->OnRemoveRequestEntity(id);
    }
    // The two other arguments are ignored: the chat finds the request by its id alone. GiveItem
    // opens no wait pop-up, so there is none to close here.
    void OnRequestEntityGiveSuccess(int64_t id, int32_t, int32_t) override {
        if (auto chat = TeamChatWindow::instance())
            chat->OnGiveEntitySuccess(id);
    }
    void OnRequestEntityGiveFailed(int64_t id, int32_t, int32_t) override {
        if (auto chat = TeamChatWindow::instance())
            chat->OnGiveEntityFailed(id);
    }

private:
    // The wait pop-up is closed before the alert opens. Alert is static, so the player still gets
    // the result when the behaviour is gone, and its pop-up is not kept in the popup slot, so a
    // later answer does not close it.
    void Answer(const char* titleKey, const char* title, const char* messageKey,
                const char* message) {
        if (SocialBehaviour* b = owner_.get())
            b->ClosePendingPopup();
        SocialBehaviour::Alert(titleKey, title, messageKey, message);
    }
    // Create shown, cancel hidden; the team-info button back when asked.
    static void RestoreChallengeButtons(bool teamInfo) {
        auto chat = TeamChatWindow::instance();
        if (!chat)
            return;
        ui::SetShown(chat->createChallengeButton, true);
        ui::SetShown(chat->cancelChallengeButton, false);
        if (teamInfo)
            Interactable(chat->infoTeamButton, true);
    }

    engine::Ref<SocialBehaviour> owner_;
};

// Constructor and destructor are defined here because the header only declares
// InternalSocialListener, and a unique_ptr needs the complete type to delete it.
SocialBehaviour::SocialBehaviour() = default;
SocialBehaviour::~SocialBehaviour() = default;

void SocialBehaviour::Awake() {
    _instance = engine::Ref<SocialBehaviour>(this);
}

void SocialBehaviour::Start() {
    Messenger::AddListener(GameManager::ON_MAINTENANCE_SOCIAL_CHANGE, this,
                           &SocialBehaviour::OnMaintenanceSocialChange);
}

// The listener has to be unregistered by hand: social was given raw pointers to it, and members
// are destroyed in reverse order of declaration, so listener goes before social.
void SocialBehaviour::OnDestroy() {
    Messenger::RemoveListener(GameManager::ON_MAINTENANCE_SOCIAL_CHANGE, this,
                              &SocialBehaviour::OnMaintenanceSocialChange);
    Disconnect();
    if (social && listener) {
        social->RemoveListener(listener.get());
        social->RemoveSocialKarvRTListener(listener.get());
    }
    // Cleared only if it still points here, so that destroying an old behaviour does not wipe out
    // a newer one whose Awake has already run.
    if (_instance.get() == this) {
        _instance = {};
    }
}

// There is nothing to pump until the first attempt that holds a token has created social.
void SocialBehaviour::FixedUpdate() {
    if (social) {
        social->PumpEvents();
    }
}

void SocialBehaviour::Update() {
    // A kill switch for testing a loss by hand; never in a release build.
    if (kDebugBuild && social && engine::Input::GetKeyDown(kKillKey)) {
        core::Log::Info(kLog, "kill connection");
        social->HandleConnectionTimeout();
    }
}

// A call while a connect routine is running replaces it, so two retry loops do not compete. The
// returned handle lets the caller wait for the routine.
engine::Coroutine SocialBehaviour::Connect() {
    mustBeConnected = true;
    if (connectRoutine) {
        StopCoroutine(connectRoutine);
    }
    connectRoutine = StartCoroutine(CoroutineConnect());
    return connectRoutine;
}

// Repeats attempts until a login succeeds or mustBeConnected is cleared. The state is set to
// Connecting at the start because a lost connection leaves it at Connected, and the loop below
// would then not run at all.
engine::Routine SocialBehaviour::CoroutineConnect() {
    currentState = SocialBehaviourState::Connecting;
    CancelTryConnect();
    CancelRetrieveToken();
    // Without an application shell (a test, a tool) there is nothing to wait for.
    co_await engine::WaitUntil([] {
        auto app = App::GetInstance();
        return !app || app->IsReady();
    });
    while (currentState != SocialBehaviourState::Connected && mustBeConnected) {
        // During a maintenance no attempt is made, but the loop goes on and looks at the lock
        // again after the wait.
        if (!SocialLocked()) {
            tryRoutine = StartCoroutine(CoroutineTryConnect());
            co_await engine::WaitWhile([this] { return tryRoutine.isRunning(); });
            // Success leaves before the wait below. A refused login or an attempt without a token
            // falls through to it: if the attempt ends at second 3, the next one starts at about
            // second 18.
            if (currentState == SocialBehaviourState::Connected) {
                HideConnectionProblem();
                break;
            }
        }
        co_await engine::WaitForSecondsRealtime(RETRY_SECONDS);
    }
    // Emptied so that Connect, Disconnect and OnConnectionLost do not try to stop a routine that
    // has already ended.
    connectRoutine = {};
}

// One attempt, which ends when TryConnection goes back to false. It returns no result:
// CoroutineConnect reads currentState to learn how it went.
engine::Routine SocialBehaviour::CoroutineTryConnect() {
    if (TryConnection) {
        co_return;
    }
    // The token is kept between attempts, so a reconnection after a loss does not ask the gateway
    // again.
    if (token.empty()) {
        tokenRoutine = StartCoroutine(CoroutineRetrieveToken());
        co_await engine::WaitWhile([this] { return tokenRoutine.isRunning(); });
    }
    if (token.empty()) {
        co_return;
    }
    // Built once and reused by later attempts, which also keeps the listener from being registered
    // twice. The token is passed only here, so social must not be created before there is one.
    if (!social) {
        social = std::make_unique<SocialKarvRT>(GDDefines::GetString("SOCKET_SOCIAL_IP"),
                                                GDDefines::GetInt("SOCKET_SOCIAL_PORT"),
                                                GDDefines::GetInt("SOCKET_SOCIAL_PORT_WS"), token);
        listener = std::make_unique<InternalSocialListener>(this);
        social->AddListener(listener.get());
        social->AddSocialKarvRTListener(listener.get());
    }
    // Raised before connecting: if the answer came during the call and the flag were set
    // afterwards, the wait below would miss it and not end.
    TryConnection = true;
    social->ConnectToSocketServer();
    co_await engine::WaitWhile([this] { return TryConnection; });
}

// The weak pointer identifies this request. CancelRetrieveToken or a newer request releases the
// shared int, the weak pointer expires, and a late reply is ignored. The value 0 has no meaning;
// only the object's lifetime counts.
engine::Routine SocialBehaviour::CoroutineRetrieveToken() {
    token.clear();
    tokenRequestFinished = false;
    tokenRequest = std::make_shared<int>(0);
    std::weak_ptr<int> request = tokenRequest;
    engine::Ref<SocialBehaviour> self(this);
    QGateway::ExecuteWithCallback("PlayerGateway_getToken", core::Value::Table({}),
                                  [self, request](const core::Value& reply) {
                                      SocialBehaviour* b = self.get();
                                      if (b && !request.expired()) {
                                          b->OnTokenReply(reply);
                                      }
                                  });
    co_await engine::WaitUntil([this] { return tokenRequestFinished; });
}

// The finished flag is raised on every path, or CoroutineRetrieveToken would wait for ever.
// Failure shows only as an empty token: a refusal also raises an alert, while a reply that is not
// a table, or a success without a text token, stays silent. CoroutineConnect then tries again
// after its wait.
void SocialBehaviour::OnTokenReply(const core::Value& reply) {
    if (reply.IsTable()) {
        const bool ok = HashtableExtensions::getBool(*reply.AsTable(), "success");
        if (ok) {
            const core::Value* value = reply.AsTable()->Find("token");
            token = value && value->IsText() ? value->AsText() : std::string();
        } else {
            Alert("_POPUP_TITLE", "Popup title", "_ERROR_GET_TOKEN", "error get token");
        }
    }
    tokenRequestFinished = true;
}

// Stopping the routine does not lower TryConnection. Left raised, it would make each later
// CoroutineTryConnect return on its first line.
void SocialBehaviour::CancelTryConnect() {
    if (tryRoutine) {
        StopCoroutine(tryRoutine);
    }
    tryRoutine = {};
    TryConnection = false;
}

// Drops the request under way but leaves token alone, so one that has already arrived can still be
// used.
void SocialBehaviour::CancelRetrieveToken() {
    if (tokenRoutine) {
        StopCoroutine(tokenRoutine);
    }
    tokenRoutine = {};
    tokenRequest.reset();
    tokenRequestFinished = true;
}

// Does nothing when already disconnected, chat included. The routines are stopped and
// mustBeConnected is cleared before the socket is closed, so a loss reported from then on does not
// schedule a reconnection. The social object itself stays alive, which matters because OnNoTeam
// calls this from one of its notifications.
void SocialBehaviour::Disconnect() {
    if (currentState == SocialBehaviourState::Disconnected) {
        return;
    }
    CancelTryConnect();
    CancelRetrieveToken();
    mustBeConnected = false;
    if (connectRoutine) {
        StopCoroutine(connectRoutine);
        connectRoutine = {};
    }
    ResetChat();
    if (social) {
        social->DisconnectSocketServer();
    }
    currentState = SocialBehaviourState::Disconnected;
}

void SocialBehaviour::ResetChat() {
    if (auto chat = TeamChatWindow::instance()) {
        chat->SetControlsInteractable(false);
        chat->ResetLastMessageCounter();
        chat->Clear();
    }
    // Zero means not loaded: the next GetLastMessageIDSeen reads the player's member record again.
    lastMessageIDSeen = 0;
}

// Lowering TryConnection lets the attempt end, and the Connected state is what tells
// CoroutineConnect to leave its loop. The list is cleared so that the session starts with an empty
// chat.
void SocialBehaviour::OnLoginSuccess() {
    ClosePendingPopup();
    TryConnection = false;
    currentState = SocialBehaviourState::Connected;
    if (auto chat = TeamChatWindow::instance()) {
        chat->Clear();
    }
}

// Only ends the attempt. The state stays at Connecting, so CoroutineConnect waits and tries again.
void SocialBehaviour::OnLoginFailed() {
    TryConnection = false;
}

void SocialBehaviour::OnConnectionLost() {
    // A connect routine still finishing the attempt that just succeeded would take the lost
    // connection for a live one and hide the indicators: the reconnection starts a new one.
    if (connectRoutine) {
        StopCoroutine(connectRoutine);
        connectRoutine = {};
    }
    CancelTryConnect();
    // False after Disconnect, in which case the loss is expected: no indicators and no
    // reconnection.
    if (mustBeConnected) {
        ShowConnectionProblem();
        StartCoroutine(CoroutineReconnect());
    }
    ResetChat();
}

engine::Routine SocialBehaviour::CoroutineReconnect() {
    co_await engine::WaitForSecondsRealtime(RECONNECT_SECONDS);
    Connect();
}

// ResetChat is called here as well because Disconnect returns early when there is no connection,
// and the chat must be emptied in that case too. On return, only a player with a member record
// connects.
void SocialBehaviour::OnApplicationPause(bool paused) {
    if (paused) {
        Disconnect();
        ResetChat();
    } else if (HasMemberRecord()) {
        Connect();
    }
}

// The buttons and the panel move in opposite directions: with locked true, active is false, so the
// team, chat and inbox buttons are disabled while the maintenance panel appears.
void SocialBehaviour::OnMaintenanceSocialChange(bool locked) {
    if (locked) {
        Disconnect();
    } else {
        Connect();
    }
    const bool active = !locked;
    Interactable(teamButton, active);
    SetTeamChatButtonsInteractable(active);
    Interactable(mailboxButton, active);
    if (engine::GameObject* panel = maintenancePanel.get()) {
        panel->SetActive(locked);
    }
}

// An installed handler replaces the default entirely; without one the id goes to the current
// LobbyLinks.
void SocialBehaviour::OnChallengeReady(int32_t challengeID) {
    if (onChallengeReady) {
        onChallengeReady(challengeID);
    } else {
        LobbyLinks::Current().SetGameChallenge(challengeID);
    }
}

bool SocialBehaviour::HasMemberRecord() {
    auto player = PlayerData::instance();
    return player && player->GetPlayerMember() != nullptr;
}

void SocialBehaviour::SetTeamChatButtonsInteractable(bool isActive) {
    for (const auto& b : teamChatButtons) {
        Interactable(b, isActive);
    }
    Interactable(navBarTeamChat, isActive);
}

// Shows or hides the objects themselves, unlike SetTeamChatButtonsInteractable, which leaves them
// visible and only changes whether they respond.
void SocialBehaviour::SetTeamChatButtonsActive(bool isActive) {
    for (const auto& b : teamChatButtons) {
        if (engine::Button* button = b.get()) {
            button->gameObject()->SetActive(isActive);
        }
    }
    if (engine::Toggle* toggle = navBarTeamChat.get()) {
        toggle->gameObject()->SetActive(isActive);
    }
}

void SocialBehaviour::ShowConnectionProblem() {
    for (const auto& o : connectionProblemIndiators) {
        if (engine::GameObject* go = o.get())
            go->SetActive(true);
    }
}

void SocialBehaviour::HideConnectionProblem() {
    for (const auto& o : connectionProblemIndiators) {
        if (engine::GameObject* go = o.get())
            go->SetActive(false);
    }
}

// Closes the previous pop-up first, since the slot can track only one. If Show returns null the
// slot stays empty and later closing does nothing.
void SocialBehaviour::ShowWait(const std::string& titleKey, const std::string& titleDefault,
                               const std::string& messageKey, bool force) {
    ClosePendingPopup();
    if (PopupBlockAlert* shown = PopupBlockAlert::Show(TextManager::Tr(titleKey, titleDefault),
                                                       TextManager::Tr(messageKey, " "), force)) {
        popup = engine::Ref<Popup>(shown);
    }
}

void SocialBehaviour::Alert(const std::string& titleKey, const std::string& titleDefault,
                            const std::string& messageKey, const std::string& messageDefault) {
    PopupAlert::Show(TextManager::Tr(titleKey, titleDefault),
                     TextManager::Tr(messageKey, messageDefault));
}

// Can be called with nothing open, so answers need not know whether a request of this player
// preceded them.
void SocialBehaviour::ClosePendingPopup() {
    if (Popup* p = popup.get()) {
        p->Close();
    }
    popup = {};
}

bool SocialBehaviour::HasPendingPopup() const {
    return popup.get() != nullptr;
}

void SocialBehaviour::sendMessageTextToTeam(const std::string& message) {
    if (!message.empty() && social) {
        social->SendTeamMessage(message, true);
    }
}

// The pop-up opens before the request is sent, here and in the requests below. Opened afterwards,
// it could miss the answer meant to close it.
void SocialBehaviour::CreateChallenge(const std::string& challengeText) {
    ShowWait("_POPUP_CREATING_CHALLENGE_TITLE", "Creating challenge",
             "_POPUP_CREATING_CHALLENGE_CONTENT", false);
    if (social)
        social->SendCreateChellenge(challengeText);
    if (auto chat = TeamChatWindow::instance())
        chat->ScrollDown(true);
}

void SocialBehaviour::AcceptChallenge(int32_t challengeOwnerPlayerID) {
    ShowWait("_POPUP_ACCEPT_CHALLENGE_TITLE", "Joining challenge",
             "_POPUP_ACCEPT_CHALLENGE_CONTENT", false);
    if (social)
        social->SendAcceptChallenge(challengeOwnerPlayerID);
}

// The lobby is released at once: the game button and the waiting notice set by
// OnCreateChallengeSuccess are undone here, not when the answer arrives. The chat buttons do wait
// for the answer.
void SocialBehaviour::CancelChallenge() {
    ShowWait("_POPUP_CANCELING_CHALLENGE_TITLE", "Canceling", "_POPUP_CANCELING_CHALLENGE_CONTENT",
             false);
    if (social)
        social->SendCancelChallenge();
    if (LaunchMenu* launch = LaunchMenu::Instance().get()) {
        launch->SetInteractableGameButton(true);
        launch->SetWaitingOpponentUIVisible(false, -1);
    }
}

void SocialBehaviour::AcceptTeamRequest(int32_t teamRequestId) {
    ShowWait("_POPUP_ACCEPTING_TEAM_REQUEST_TITLE", "Accepting team request",
             "_POPUP_ACCEPTING_TEAM_REQUEST_CONTENT", false);
    if (social)
        social->AcceptTeamRequest(teamRequestId);
}

void SocialBehaviour::RejectTeamRequest(int32_t teamRequestID) {
    ShowWait("_POPUP_REJECTING_TEAM_REQUEST_TITLE", "Rejecting team request",
             "_POPUP_REJECTING_TEAM_REQUEST_CONTENT", false);
    if (social)
        social->RejectTeamRequest(teamRequestID);
}

void SocialBehaviour::SendEntityRequest(int32_t entityID) {
    ShowWait("_POPUP_SENDING_ITEM_REQUEST_TITLE", "Sending item requests",
             "_POPUP_SENDING_ITEM_REQUEST_CONTENT", true);
    if (social)
        social->SendRequestEntity(entityID);
}

void SocialBehaviour::GiveItem(int64_t itemRequestID) {
    if (social)
        social->GiveItem(itemRequestID);
}

// Reads the member record only while the cached id is 0. With 57 in the record, the first call
// returns 57 and caches it, and later calls skip the record until the cache is reset.
int32_t SocialBehaviour::GetLastMessageIDSeen() {
    if (lastMessageIDSeen != 0) {
        return lastMessageIDSeen;
    }
    auto player = PlayerData::instance();
    if (player && player->GetPlayerMember()) {
        lastMessageIDSeen = player->GetPlayerMember()->lastMessageIDSeen;
    }
    return lastMessageIDSeen;
}

// With 57 already seen, sending 57 does nothing, while 60 updates the record, the server and the
// cache. Without a connection the id is dropped, not queued. The record is updated too, so that
// GetLastMessageIDSeen still finds 60 after ResetChat has zeroed the cache.
void SocialBehaviour::SendLastMessageIDSeen(int32_t lastMessageID) {
    if (lastMessageID == GetLastMessageIDSeen() || !IsConnected()) {
        return;
    }
    auto player = PlayerData::instance();
    if (player && player->GetPlayerMember()) {
        player->GetPlayerMember()->lastMessageIDSeen = lastMessageID;
    }
    if (social)
        social->SendLastMessageIDSeen(lastMessageID);
    lastMessageIDSeen = lastMessageID;
}
