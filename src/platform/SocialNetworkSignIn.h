#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// The social network's sign-in client. Linux has none: the process-wide client reports "not
// available" and the game's wrappers then do nothing. Completions run on the main thread.
class SocialNetworkSignIn {
public:
    struct LoginResult {
        bool success = false;
        bool cancelled = false;
        std::string userId;
        // The network's access token: a secret, never logged.
        std::string accessToken;
        std::string error;
    };
    using InitDone = std::function<void(bool ready)>;
    using LoginDone = std::function<void(const LoginResult&)>;

    virtual ~SocialNetworkSignIn() = default;
    virtual bool IsAvailable() const = 0;
    virtual void Init(InitDone done) = 0;
    virtual void LogIn(LoginDone done) = 0;
    virtual void LogOut() = 0;

    static SocialNetworkSignIn& Current();
    // Null puts the unavailable stand-in back (as the statics reset does).
    static void SetCurrent(std::unique_ptr<SocialNetworkSignIn> client);
};

class UnavailableSocialNetworkSignIn final : public SocialNetworkSignIn {
public:
    bool IsAvailable() const override { return false; }
    // Both complete at once: not ready, and a failed login.
    void Init(InitDone done) override;
    void LogIn(LoginDone done) override;
    void LogOut() override {}
};

// A test double: Init answers `initReady`; logins take the scripted outcomes in order (a
// failure when none is left). Completions run inside the call.
class ScriptedSocialNetworkSignIn final : public SocialNetworkSignIn {
public:
    static ScriptedSocialNetworkSignIn& Install();

    void ScriptSuccess(std::string userId, std::string accessToken = "");
    void ScriptFailure(std::string error);
    void ScriptCancel();

    bool IsAvailable() const override { return available; }
    void Init(InitDone done) override;
    void LogIn(LoginDone done) override;
    void LogOut() override { ++logOutCalls; }

    bool available = true;
    bool initReady = true;
    int initCalls = 0;
    int logInCalls = 0;
    int logOutCalls = 0;

private:
    std::deque<LoginResult> script_;
};

}  // namespace platform
