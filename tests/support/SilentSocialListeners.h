/*
 * Supplies empty overrides for the notification handlers of SocialListener and
 * SocialKarvRTListener. A notification that a test's own listener does not override lands here,
 * drops its arguments and changes nothing, as neither class holds state. The two classes are
 * independent, so a test that follows both kinds needs a listener for each, or one derived from
 * both.
 */
#pragma once

// Social listeners that answer every notification with nothing, for tests whose own listener
// hears a few: it derives from one of these and overrides those.

#include "social/Social.h"

namespace testsupport {

class SilentSocialListener : public SocialListener {
public:
    // The event comes as a pointer here, which can be null by its type, while the login handlers
    // take a reference.
    void OnConnectionLost(const platform::SocketEvent*) override {}
    void OnLoginSuccess(const std::string&, const platform::SocketEvent&) override {}
    void OnLoginFailed(const std::optional<std::string>&, const std::string&,
                       const platform::SocketEvent&) override {}
    void OnReceiveTeamMessages(const std::vector<std::shared_ptr<MessageProxy>>&) override {}
    void OnNoTeam() override {}
    void OnCreateChallengeSuccess() override {}
    void OnCreateChallengeFailed() override {}
    void OnPrepareChallenge() override {}
    void OnChallengeReady(int32_t) override {}
    void OnjoinChallengeFailed() override {}
    void OnChallengeRemove(int32_t) override {}
    // The case of handler names varies (onCancel, Onjoin). Mark a derived handler with override,
    // so that a misspelt one fails to compile instead of leaving this empty body in use.
    void onCancelChallengeSuccess() override {}
    void onCancelChallengeFailed() override {}
    void OnAcceptTeamRequestSuccess() override {}
    void OnAcceptTeamRequestFailed() override {}
    void OnRejectTeamRequestSuccess() override {}
    void OnRejectTeamRequestFailed() override {}
    void OnRemoveTeamRequestMessage(int32_t) override {}
    void OnUpdateTeamRequestMessage(const std::shared_ptr<MessageTeamRequestProxy>&) override {}
};

class SilentSocialKarvRTListener : public SocialKarvRTListener {
public:
    void OnRequestEntityCreateSuccess() override {}
    void OnRequestEntityCreateFailed() override {}
    void OnRequestEntityUpdate(const std::shared_ptr<RequestEntity>&,
                               const std::shared_ptr<RequestEntityGiver>&) override {}
    void OnRequestEntityRemove(int64_t) override {}
    void OnRequestEntityGiveSuccess(int64_t, int32_t, int32_t) override {}
    void OnRequestEntityGiveFailed(int64_t, int32_t, int32_t) override {}
};

}  // namespace testsupport
