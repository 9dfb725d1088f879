/*
 * Passes sign-in, sign-out and initialisation on to the platform's social client, and prepares
 * invitation settings held in static members. Each client operation first asks for the current
 * client and does nothing when it is unavailable. Results come back through callbacks and go out
 * as bus messages, so callers listen on the bus instead of reading a return value. The invitation
 * helpers only change the shared statics, which ResetStatics puts back to their starting values.
 */
#include "app/services/QGFacebook.h"

#include "app/bus/Messenger.h"
#include "app/services/FbUser.h"
#include "core/Log.h"
#include "core/Statics.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "platform/SocialNetworkSignIn.h"

std::string QGFacebook::FriendSelectorExcludeIds;
std::optional<std::vector<std::string>> QGFacebook::excludeIds;
std::vector<std::string> QGFacebook::friendFilter;
std::map<std::string, std::vector<int32_t>> QGFacebook::customList;
std::string QGFacebook::FriendSelectorData = "{}";
std::string QGFacebook::FriendSelectorMax;
std::optional<int32_t> QGFacebook::maxRecipients;
std::string QGFacebook::lastResponse;
std::shared_ptr<engine::Texture2D> QGFacebook::lastResponseTexture;

namespace {

// The flag exists for its initialiser, which registers the reset during static initialisation,
// with no call from elsewhere.
const bool kResetRegistered = [] {
    core::Statics::Register("QGFacebook", [] { QGFacebook::ResetStatics(); });
    return true;
}();

}  // namespace

// Must mirror the definitions above: a static added there but not here would carry its value
// across a reset.
void QGFacebook::ResetStatics() {
    FriendSelectorExcludeIds.clear();
    excludeIds.reset();
    friendFilter.clear();
    customList.clear();
    FriendSelectorData = "{}";
    FriendSelectorMax.clear();
    maxRecipients.reset();
    lastResponse.clear();
    lastResponseTexture.reset();
}

void QGFacebook::Init() {
    platform::SocialNetworkSignIn& client = platform::SocialNetworkSignIn::Current();
    if (!client.IsAvailable()) {
        return;
    }
    client.Init([](bool ready) {
        if (ready) {
            OnInitComplete();
        }
    });
}

void QGFacebook::Login(bool /*withPublishAction*/) {
    platform::SocialNetworkSignIn& client = platform::SocialNetworkSignIn::Current();
    if (!client.IsAvailable()) {
        return;
    }
    // On a failure only the log is written, so a listener of FB_LOGIN hears nothing and must not
    // wait for an answer.
    client.LogIn([](const platform::SocialNetworkSignIn::LoginResult& result) {
        if (result.success) {
            Messenger::Broadcast(FB_LOGIN, result.userId);
        } else {
            core::Log::Info("facebook", "login did not succeed: " + result.error);
        }
    });
}

void QGFacebook::FBLogout() {
    Logout();
}

void QGFacebook::Logout() {
    platform::SocialNetworkSignIn& client = platform::SocialNetworkSignIn::Current();
    if (client.IsAvailable()) {
        client.LogOut();
    }
}

void QGFacebook::OnInitComplete() {
    Messenger::Broadcast(FB_INIT_SUCCESS);
}

void QGFacebook::SendInvite() {
    // Replaces the whole list, so entries from AddToFriendSelector last only when they are added
    // after this call.
    friendFilter = {"app_non_users"};
    if (FriendSelectorExcludeIds.empty()) {
        excludeIds.reset();
        return;
    }
    std::vector<std::string> ids;
    std::string::size_type start = 0;
    while (true) {
        const auto comma = FriendSelectorExcludeIds.find(',', start);
        // For the last id comma is npos, and the resulting huge count is cut by substr to the end
        // of the text. Empty pieces are kept: "12,,7" gives "12", "" and "7".
        ids.push_back(FriendSelectorExcludeIds.substr(start, comma - start));
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    excludeIds = std::move(ids);
}

void QGFacebook::AddToFriendSelector(const std::vector<std::string>& specificList) {
    friendFilter.insert(friendFilter.end(), specificList.begin(), specificList.end());
}

core::Value QGFacebook::CreateListOfFriends(int32_t nb, FbUser& user) {
    return user.GetListHashtableFriend(nb, true);
}

void QGFacebook::OnInviteClicked() {
    try {
        Messenger::AddListener(FB_LOGIN, Callback<std::string>(&QGFacebook::LoginFbCB));
        SendInvite();
        status = "Invite";
    } catch (const std::exception& e) {
        status = e.what();
    }
}

void QGFacebook::OnSendObjectClicked(const std::string& /*objectID*/) {
    status = "SentObject";
}

void QGFacebook::OnRequestObjectClicked(const std::string& /*objectID*/) {
    status = "RequestObject";
}

void QGFacebook::Register() {
    engine::ComponentRegistry::Register<QGFacebook>("QGFacebook");
}
