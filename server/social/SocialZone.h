#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "server/rules/GameRules.h"
#include "server/socket/SocketServer.h"
#include "server/storage/SocialStore.h"
#include "server/storage/Storage.h"

namespace server {

// The rules of the social server's target zone: each logged-in team member is placed in his
// team's room and gets the team's recent chat; chat lines, challenges between two members, the
// answers to join requests and card requests with their gifts are decided and stored here and
// relayed to the team's room. Every request acts for the logged-in sender only: the user comes
// from the session, never from the parameters, and his membership and role are read from the
// store at each request (the web commands change them meanwhile).
//
// Runs on the social server's thread; takes the store's lock around each request.
class SocialZone {
public:
    // Longest chat line and challenge text, in bytes; longer ones are refused.
    static constexpr size_t kMaxChatBytes = 500;
    static constexpr size_t kMaxChallengeBytes = 200;

    SocialZone(SocketServer& server, Storage& storage, const GameRules& rules,
               std::function<int32_t()> now);

    // A challenge that two members agreed on; the match server pairs the two logins that name
    // its id.
    struct ReadyChallenge {
        int32_t id = 0;
        int32_t ownerId = 0;
        int32_t opponentId = 0;
    };
    std::optional<ReadyChallenge> FindReadyChallenge(int32_t challengeId) const;
    // The match of a ready challenge is over and stored as gameId: its result becomes a line of
    // the owner's team chat, sent to the team's room, and the challenge is done. Called from the
    // match server's thread, holding no lock.
    void OnChallengeFinished(int32_t challengeId, int64_t gameId);

    static std::string TeamRoomName(int32_t teamId);

private:
    struct Member;
    struct OpenChallenge {
        int32_t teamId = 0;
        std::string ownerName;
        int32_t ownerScore = 0;
        std::string ownerRank;
        std::string text;
        int32_t time = 0;
    };
    using Params = platform::SocketObject;

    void Handle(const char* cmd,
                std::function<void(const Member&, const Params&, int32_t room)> handler);
    void OnLogin(const SocketUserInfo& user);
    void OnRemoved(const SocketUserInfo& user);
    std::optional<Member> MemberOf(int32_t playerId);

    void SendMessage(const Member& m, const Params& p, int32_t room);
    void LastMessageSeen(const Member& m, const Params& p, int32_t room);
    void CreateChallenge(const Member& m, const Params& p, int32_t room);
    void JoinChallenge(const Member& m, const Params& p, int32_t room);
    void CancelChallenge(const Member& m, const Params& p, int32_t room);
    void AnswerTeamRequest(const Member& m, const Params& p, int32_t room, bool accept);
    void CreateRequestEntity(const Member& m, const Params& p, int32_t room);
    void GiveEntity(const Member& m, const Params& p, int32_t room);

    bool DropChallenge(int32_t ownerId);
    void Reply(int32_t userId, const std::string& cmd, int32_t room, const Params& params = {});
    void ToTeam(int32_t room, const std::string& cmd, const Params& params);
    void MessagesToTeam(int32_t room, const platform::SocketObject& proxy);
    int32_t CardCount(int32_t playerId, int32_t entityId);

    SocketServer& server_;
    Storage& storage_;
    SocialStore social_;
    const GameRules& rules_;
    std::function<int32_t()> now_;

    // Open challenges by owner; only the server's thread touches them.
    std::map<int32_t, OpenChallenge> challenges_;
    mutable std::mutex readyMutex_;
    std::map<int32_t, ReadyChallenge> ready_;
    int32_t nextChallengeId_ = 1;
};

}  // namespace server
