#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/bus/BusEvent.h"
#include "net/SocketConnectionBase.h"
#include "social/MessageProxy.h"
#include "social/RequestEntity.h"

// What the social connection tells the lobby. Every operation is to be answered by the
// listener (the lobby's is SocialBehaviour's).
class SocialListener {
public:
    virtual ~SocialListener() = default;
    virtual void OnConnectionLost(const platform::SocketEvent* event) = 0;
    virtual void OnLoginSuccess(const std::string& zone, const platform::SocketEvent& event) = 0;
    virtual void OnLoginFailed(const std::optional<std::string>& zone, const std::string& reason,
                               const platform::SocketEvent& event) = 0;
    virtual void OnReceiveTeamMessages(
        const std::vector<std::shared_ptr<MessageProxy>>& messages) = 0;
    // The server refused a player without a team and the socket is closed. Without this the
    // lobby would stay "connected" with its chat enabled while every request is lost.
    virtual void OnNoTeam() = 0;
    virtual void OnCreateChallengeSuccess() = 0;
    virtual void OnCreateChallengeFailed() = 0;
    virtual void OnPrepareChallenge() = 0;
    virtual void OnChallengeReady(int32_t challengeID) = 0;
    virtual void OnjoinChallengeFailed() = 0;
    virtual void OnChallengeRemove(int32_t ownerPlayerId) = 0;
    virtual void onCancelChallengeSuccess() = 0;
    virtual void onCancelChallengeFailed() = 0;
    virtual void OnAcceptTeamRequestSuccess() = 0;
    virtual void OnAcceptTeamRequestFailed() = 0;
    virtual void OnRejectTeamRequestSuccess() = 0;
    virtual void OnRejectTeamRequestFailed() = 0;
    virtual void OnRemoveTeamRequestMessage(int32_t messageTeamRequestID) = 0;
    virtual void OnUpdateTeamRequestMessage(
        const std::shared_ptr<MessageTeamRequestProxy>& proxy) = 0;
};

// The card-request half of the social notifications.
class SocialKarvRTListener {
public:
    virtual ~SocialKarvRTListener() = default;
    virtual void OnRequestEntityCreateSuccess() = 0;
    virtual void OnRequestEntityCreateFailed() = 0;
    virtual void OnRequestEntityUpdate(const std::shared_ptr<RequestEntity>& requestEntity,
                                       const std::shared_ptr<RequestEntityGiver>& giver) = 0;
    virtual void OnRequestEntityRemove(int64_t requestEntityID) = 0;
    virtual void OnRequestEntityGiveSuccess(int64_t requestEntityID, int32_t entityID,
                                            int32_t newCounter) = 0;
    virtual void OnRequestEntityGiveFailed(int64_t requestEntityID, int32_t entityID,
                                           int32_t newCounter) = 0;
};

// The connection to the social server: a two-step login into "KarvendoLobby" and on to
// "KarvendoRT_Social", the team room the server places the player in, the team's requests and
// the server's commands handed to the listeners (in registration order). Listeners are held
// without ownership and must outlive the connection or be removed first.
class Social : public SocketConnectionBase {
public:
    static constexpr const char* LOBBY_ZONE = "KarvendoLobby";
    static constexpr const char* SOCIAL_ZONE = "KarvendoRT_Social";

    // Requests.
    static constexpr const char* CLI_SEND_MESSAGE = "CLI_SEND_MESSAGE";
    static constexpr const char* CREATE_CHALLENGE = "CREATE_CHALLENGE";
    static constexpr const char* JOIN_CHALLENGE = "JOIN_CHALLENGE";
    static constexpr const char* CANCEL_CHALLENGE = "CANCEL_CHALLENGE";
    static constexpr const char* RQ_ACCEPT_TEAM_REQUEST = "RQ_ACCEPT_TEAM_REQUEST";
    static constexpr const char* RQ_REJECT_TEAM_REQUEST = "RQ_REJECT_TEAM_REQUEST";
    static constexpr const char* RQ_LAST_MSG_SEEN = "RQ_LAST_MSG_SEEN";
    static constexpr const char* RQ_REQUEST_ENTITY_CREATE = "RQ_REQUEST_ENTITY_CREATE";
    static constexpr const char* RQ_REQUEST_ENTITY_GIVE = "RQ_REQUEST_ENTITY_GIVE";

    Social(std::string serverHostname, int serverPortTCP, int serverPortWS, std::string userToken);

    void ConnectToSocketServer();
    void DisconnectSocketServer();

    void HandleCmd(const std::string& cmd, const platform::SocketObject& params) override;
    void OnLoginSuccess(const std::string& zone, const platform::SocketEvent& event) override;
    void OnLoginFail(const std::optional<std::string>& zone, const std::string& reason,
                     const platform::SocketEvent& event) override;
    platform::SocketObject SpecificLoginParams(platform::SocketObject loginParams) override;
    void OnJoinRoom(const platform::SocketEvent& event) override;
    void OnUserEnterRoom(const platform::SocketEvent& event) override;
    void OnUserExitRoom(const platform::SocketEvent& event) override;
    void OnConnectionLost(const platform::SocketEvent* event) override;

    // Users in the team's room (0 without a room): the player and those the room's user-enter
    // and user-exit events have brought in and taken out since the player joined it.
    int32_t GetTeamMembersCount() const;
    void AddListener(SocialListener* listener);
    void RemoveListener(SocialListener* listener);

    void SendTeamMessage(const std::string& text, bool db);
    void SendCreateChellenge(const std::string& challengeText);
    void SendAcceptChallenge(int32_t challengeOwnerPlayerID);
    void SendCancelChallenge();
    void AcceptTeamRequest(int32_t requestID);
    void RejectTeamRequest(int32_t requestID);
    void SendLastMessageIDSeen(int32_t messageID);
    void SendRequestEntityCreate(int32_t entityID);
    void SendRequestEntityGive(int64_t requestEntityID);

    // The version sent at login; unset: the application's (GameManager::GetAppVersion).
    std::optional<int32_t> appVersion;

    const std::string serverHostname;
    const int serverPortTCP;
    const int serverPortWS;

protected:
    // The alert of a refused challenge; a pop-up unless a test replaces it.
    virtual void ShowAlert(const std::string& titleKey, const std::string& titleDefault,
                           const std::string& messageKey, const std::string& messageDefault);
    // The commands of this class; false when the command is not one of them.
    bool HandleSocialCmd(const std::string& cmd, const platform::SocketObject& params);

    std::vector<SocialListener*> listeners;

private:
    // The users in the current room, by socket user id.
    std::set<int> roomMembers_;
};

class SocialKarvRT : public Social {
public:
    // Bus events: a card count of the player changed (card id); a card request's row must
    // redraw (request id, its proxy).
    static constexpr BusEvent<int32_t> SOCIAL_KARV_RT_REFRESH_ENTITY_INFO{
        "SOCIAL_KARV_RT_REFRESH_ENTITY_INFO"};
    static constexpr BusEvent<int64_t, std::shared_ptr<MessageRequestEntityProxy>>
        SOCIAL_KARV_RT_REFRESH_REQUEST_ENTITY_BAR{"SOCIAL_KARV_RT_REFRESH_REQUEST_ENTITY_BAR"};

    using Social::Social;

    void HandleCmd(const std::string& cmd, const platform::SocketObject& params) override;
    void AddSocialKarvRTListener(SocialKarvRTListener* listener);
    void RemoveSocialKarvRTListener(SocialKarvRTListener* listener);

    void SendRequestEntity(int32_t entityID);
    void GiveItem(int64_t requestEntityID);

private:
    bool HandleKarvCmd(const std::string& cmd, const platform::SocketObject& params);
    // Sets the player's count of a card and tells the card views; a card the collection does
    // not hold is skipped.
    static void SetCardCount(int32_t entityID, int32_t value);
    // The "new_counter" object when it is the local player's.
    static void ApplyNewCounter(const platform::SocketObject& params);

    std::vector<SocialKarvRTListener*> karvListeners;
};
