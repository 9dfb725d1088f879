#pragma once

#include "app/bus/BusEvent.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Value.h"
#include "engine/Behaviour.h"

namespace engine {
class Texture2D;
}
class FbUser;

// The game's wrapper of the social network's client (platform::SocialNetworkSignIn). The
// network makes no call of its own here: where the platform has no client (Linux) every
// operation below is empty, and the invitation helpers only keep their bookkeeping.
class QGFacebook : public engine::Behaviour {
public:
    static constexpr BusEvent<> FB_INIT_SUCCESS{"FB_INIT_SUCCESS"};
    static constexpr BusEvent<std::string> FB_LOGIN{"FB_LOGIN"};  // the user id

    // The last invitation or request action.
    std::string status = "Ready";

    // Invitation settings, for the whole run.
    static std::string FriendSelectorExcludeIds;                // ids separated by commas
    static std::optional<std::vector<std::string>> excludeIds;  // none until prepared
    static std::vector<std::string> friendFilter;
    static std::map<std::string, std::vector<int32_t>> customList;
    static std::string FriendSelectorData;
    static std::string FriendSelectorMax;
    static std::optional<int32_t> maxRecipients;
    static std::string lastResponse;
    static std::shared_ptr<engine::Texture2D> lastResponseTexture;

    // Initialises the platform's client when there is one; its readiness calls OnInitComplete.
    static void Init();
    // Signs in through the platform's client when there is one; a success broadcasts FB_LOGIN
    // with the user id.
    static void Login(bool withPublishAction);
    static void LoginForPublish() {}
    static void FBLogout();
    static void Logout();
    static void OnFbConnection(bool login) { (void)login; }
    static void LoginFbCB(std::string userID) { (void)userID; }
    static void OnHideUnity(bool isGameShown) { (void)isGameShown; }
    static void OnInitComplete();

    // friendFilter = ["app_non_users"]; excludeIds = FriendSelectorExcludeIds split at every
    // comma, or none when that text is empty. Nothing is sent.
    static void SendInvite();
    static void AddToFriendSelector(const std::vector<std::string>& specificList);
    static core::Value CreateListOfFriends(int32_t nb, FbUser& user);

    // Subscribes LoginFbCB to FB_LOGIN (once more each time), prepares the invitation and sets
    // status "Invite", or the message of an error raised meanwhile.
    void OnInviteClicked();
    void OnSendObjectClicked(const std::string& objectID);
    void OnRequestObjectClicked(const std::string& objectID);
    void OnSpecificRequestObjectClicked(const std::string& objectID) { (void)objectID; }

    // Back to the invitation settings at start (registered with the statics reset).
    static void ResetStatics();
    static void Register();
};
