#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// The platform's game-services sign-in client (the store account of a phone). Linux has none:
// the process-wide client is UnavailableMobileGameServices unless another one is installed (the
// client installs net/LocalGameServices, the local server's stand-in; tests their doubles).
//
// The game-side wrapper that signs in and out, records the outcome in the preference
// "autoConnectGameServices" and reports it on the bus is ::MobileGameServices in
// app/MobileGameServices.h; game code calls that one, not this client.
//
// Completions run on the main thread, from inside SignIn / SignOut or later (a deferred test
// double completes when the test says so). A completion is called exactly once.
class MobileGameServices {
public:
    // Sign-in state of the account session (kept by ConnectManager).
    enum class GameServiceConnection : int32_t { Connecting = 0, Connected = 1, Disconnected = 2 };

    // Status codes of a completed sign-in.
    static constexpr int32_t kStatusSuccess = 0;
    static constexpr int32_t kStatusInternalError = 8;
    static constexpr int32_t kStatusCancelled = 16;
    static constexpr int32_t kStatusApiNotAvailable = 17;

    struct SignInResult {
        int32_t statusCode = kStatusInternalError;
        bool success = false;
        // Of the signed-in account, on success.
        std::string displayName;
        std::string accountId;
        // Proof of accountId that the game server verifies; a secret: never log it.
        std::string credential;
        // The error's full message, on failure or cancellation.
        std::string errorMessage;
    };
    using SignInDone = std::function<void(const SignInResult&)>;
    using SignOutDone = std::function<void()>;

    virtual ~MobileGameServices() = default;

    // False where the platform has no game services: the wrapper then only reports a
    // disconnection and never calls SignIn / SignOut.
    virtual bool IsAvailable() const = 0;
    // The provider's name sent to the server ("googleplay").
    virtual std::string Portal() const = 0;
    // Starts an interactive sign-in (the platform may show its account chooser).
    virtual void SignIn(SignInDone done) = 0;
    virtual void SignOut(SignOutDone done) = 0;
    // The player asked to sign in by hand (the game-services button, the device link). A
    // platform whose services stay off until the player wants them turns them on here.
    virtual void SignInAskedByPlayer() = 0;

    // The process-wide client; Statics::ResetAll puts the unavailable stand-in back.
    static MobileGameServices& Current();
    // Installs a client; null puts the unavailable stand-in back.
    static void SetCurrent(std::unique_ptr<MobileGameServices> client);
};

// Linux: no game services. SignIn completes at once with kStatusApiNotAvailable.
class UnavailableMobileGameServices final : public MobileGameServices {
public:
    bool IsAvailable() const override { return false; }
    std::string Portal() const override { return "googleplay"; }
    void SignIn(SignInDone done) override;
    void SignOut(SignOutDone done) override;
    // No services to turn on.
    void SignInAskedByPlayer() override {}
};

// A test double whose sign-in outcomes a test scripts, in order. With no outcome scripted a
// sign-in fails with kStatusInternalError. Immediate by default: the completion runs inside
// SignIn; SetDeferred(true) holds completions until CompletePending(), as a real account
// chooser would.
class ScriptedMobileGameServices final : public MobileGameServices {
public:
    // Makes a fresh double the process-wide client and returns it (owned by the slot; valid
    // until the next SetCurrent or statics reset).
    static ScriptedMobileGameServices& Install();

    // The credential is whatever the game server will accept as proof of portalId (the local
    // server issues one for tests).
    void ScriptSuccess(std::string nickname, std::string portalId, std::string credential = "");
    void ScriptFailure(std::string message, int32_t statusCode = kStatusInternalError);
    void ScriptCancel();
    void SetAvailable(bool available) { available_ = available; }
    void SetDeferred(bool deferred) { deferred_ = deferred; }
    // Runs the held completions (sign-ins and sign-outs) in the order they were started;
    // returns how many ran.
    int CompletePending();

    bool IsAvailable() const override { return available_; }
    std::string Portal() const override { return "googleplay"; }
    void SignIn(SignInDone done) override;
    void SignOut(SignOutDone done) override;
    // The scripted services are always on: the sign-in that follows is what a test scripts.
    void SignInAskedByPlayer() override {}

    int signInCalls = 0;
    int signOutCalls = 0;

private:
    bool available_ = true;
    bool deferred_ = false;
    std::deque<SignInResult> script_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace platform
