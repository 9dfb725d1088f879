/*
 * Holds the process-wide sign-in client in a static slot and answers its calls without any
 * network. The default client reports failure; the scripted one hands out queued outcomes, first
 * in, first out. Both run a completion before the call returns, so a caller must be ready for its
 * callback while still inside Init or LogIn.
 */
#include "platform/SocialNetworkSignIn.h"

#include <utility>

#include "core/Statics.h"

namespace platform {
namespace {

std::unique_ptr<SocialNetworkSignIn>& Slot() {
    static std::unique_ptr<SocialNetworkSignIn> client;
    static const bool registered = [] {
        core::Statics::Register("platform::SocialNetworkSignIn", [] { client.reset(); });
        return true;
    }();
    (void)registered;
    return client;
}

}  // namespace

SocialNetworkSignIn& SocialNetworkSignIn::Current() {
    std::unique_ptr<SocialNetworkSignIn>& client = Slot();
    // Made on demand, so the first call after a statics reset or a null SetCurrent also finds a
    // client.
    if (!client) {
        client = std::make_unique<UnavailableSocialNetworkSignIn>();
    }
    return *client;
}

void SocialNetworkSignIn::SetCurrent(std::unique_ptr<SocialNetworkSignIn> client) {
    Slot() = std::move(client);
}

void UnavailableSocialNetworkSignIn::Init(InitDone done) {
    // An empty std::function would throw when called, so a caller may pass none.
    if (done) {
        done(false);
    }
}

void UnavailableSocialNetworkSignIn::LogIn(LoginDone done) {
    LoginResult result;
    result.error = "The social network is not available on this platform";
    if (done) {
        done(result);
    }
}

ScriptedSocialNetworkSignIn& ScriptedSocialNetworkSignIn::Install() {
    auto client = std::make_unique<ScriptedSocialNetworkSignIn>();
    ScriptedSocialNetworkSignIn& installed = *client;
    SetCurrent(std::move(client));
    return installed;
}

void ScriptedSocialNetworkSignIn::ScriptSuccess(std::string userId, std::string accessToken) {
    LoginResult result;
    result.success = true;
    result.userId = std::move(userId);
    result.accessToken = std::move(accessToken);
    script_.push_back(std::move(result));
}

void ScriptedSocialNetworkSignIn::ScriptFailure(std::string error) {
    LoginResult result;
    result.error = std::move(error);
    script_.push_back(std::move(result));
}

// Sets an error text as well as the flag, so a caller has to look at cancelled to tell this from a
// plain failure.
void ScriptedSocialNetworkSignIn::ScriptCancel() {
    LoginResult result;
    result.cancelled = true;
    result.error = "Login cancelled by the player";
    script_.push_back(std::move(result));
}

void ScriptedSocialNetworkSignIn::Init(InitDone done) {
    ++initCalls;
    if (done) {
        done(initReady);
    }
}

void ScriptedSocialNetworkSignIn::LogIn(LoginDone done) {
    ++logInCalls;
    LoginResult result;
    if (script_.empty()) {
        result.error = "No login outcome scripted";
    } else {
        // The outcome leaves the queue before the completion runs, so a completion that logs in
        // again gets the next one. It is used up even when no completion was passed.
        result = std::move(script_.front());
        script_.pop_front();
    }
    if (done) {
        done(result);
    }
}

}  // namespace platform
