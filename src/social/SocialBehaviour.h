#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Prelude.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "social/Social.h"

class Popup;

enum class SocialBehaviourState { Disconnected = 0, Connecting = 1, Connected = 2 };

// The lobby's owner of the social connection: it fetches the login token once, creates the
// connection on the first attempt, retries every 15 s (unscaled) while it must be connected,
// reconnects 2 s after a loss, disconnects on pause and during a social maintenance, and turns
// the server's answers into the lobby's reactions (the pending wait pop-up, alerts, the chat
// window). One instance, with the lobby scene.
class SocialBehaviour : public engine::Behaviour {
public:
    static constexpr float RETRY_SECONDS = 15.0f;
    static constexpr float RECONNECT_SECONDS = 2.0f;

    static engine::Ref<SocialBehaviour> _instance;
    static engine::Ref<SocialBehaviour> instance() { return _instance; }

    // Scene references (any may be unset).
    engine::Ref<engine::Toggle> teamButton;
    std::vector<engine::Ref<engine::Button>> teamChatButtons;
    engine::Ref<engine::Toggle> navBarTeamChat;
    engine::Ref<engine::Button> mailboxButton;
    engine::Ref<engine::GameObject> maintenancePanel;
    engine::Ref<engine::GameObject> loadingPopup;
    std::vector<engine::Ref<engine::GameObject>> connectionProblemIndiators;
    engine::Ref<engine::Button> requestEntityButton;

    // A friendly challenge is ready. The match through the match server does not exist yet:
    // whoever starts matches installs this (by default the challenge is only logged).
    std::function<void(int32_t challengeID)> onChallengeReady;

    SocialBehaviour();
    ~SocialBehaviour() override;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    engine::Coroutine Connect();
    void Disconnect();
    bool IsConnected() const { return currentState == SocialBehaviourState::Connected; }
    bool IsConnecting() const { return mustBeConnected; }
    SocialBehaviourState GetState() const { return currentState; }
    SocialKarvRT* GetSocial() const { return social.get(); }
    const std::string& GetToken() const { return token; }

    void SetTeamChatButtonsInteractable(bool isActive);
    void SetTeamChatButtonsActive(bool isActive);
    void ShowConnectionProblem();
    void HideConnectionProblem();
    void ResetLastMessageCounter() { lastMessageIDSeen = 0; }
    void CancelTryConnect();
    void CancelRetrieveToken();

    // Requests (the wait pop-ups of the table of commands).
    void sendMessageTextToTeam(const std::string& message);
    void CreateChallenge(const std::string& challengeText);
    void AcceptChallenge(int32_t challengeOwnerPlayerID);
    void CancelChallenge();
    void AcceptTeamRequest(int32_t teamRequestId);
    void RejectTeamRequest(int32_t teamRequestID);
    void SendEntityRequest(int32_t entityID);
    void GiveItem(int64_t itemRequestID);

    int32_t GetLastMessageIDSeen();
    void SendLastMessageIDSeen(int32_t lastMessageID);

    // The reactions to the connection's notifications.
    void OnLoginSuccess();
    void OnLoginFailed();
    void OnConnectionLost();
    void OnChallengeReady(int32_t challengeID);
    void OnMaintenanceSocialChange(bool locked);

    // The pending wait pop-up, closed by the next answer.
    void ClosePendingPopup();
    bool HasPendingPopup() const;

private:
    class InternalSocialListener;

    engine::Routine CoroutineConnect();
    engine::Routine CoroutineTryConnect();
    engine::Routine CoroutineRetrieveToken();
    engine::Routine CoroutineReconnect();
    void OnTokenReply(const core::Value& reply);
    void ShowWait(const std::string& titleKey, const std::string& titleDefault,
                  const std::string& messageKey, bool force);
    static void Alert(const std::string& titleKey, const std::string& titleDefault,
                      const std::string& messageKey, const std::string& messageDefault);
    // The chat window's controls and list after a loss, a pause or a disconnection.
    void ResetChat();
    static bool HasMemberRecord();

    std::unique_ptr<SocialKarvRT> social;
    std::unique_ptr<InternalSocialListener> listener;
    engine::Ref<Popup> popup;
    bool mustBeConnected = false;
    int32_t lastMessageIDSeen = 0;
    std::string token;
    SocialBehaviourState currentState = SocialBehaviourState::Disconnected;
    bool TryConnection = false;
    bool tokenRequestFinished = true;
    engine::Coroutine connectRoutine;
    engine::Coroutine tryRoutine;
    engine::Coroutine tokenRoutine;
    // Tells a token reply from the request it answers (a stopped request's reply is dropped).
    std::shared_ptr<int> tokenRequest;
};
