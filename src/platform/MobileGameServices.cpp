/*
 * Holds the process-wide sign-in client in one lazily filled slot and implements two simple
 * clients: one that refuses each sign-in at once, and one that plays back outcomes queued
 * beforehand. In the scripted client SignIn and SignOut both wrap their callback in an
 * argument-free closure, which either runs on the spot or waits in one shared list until
 * CompletePending.
 */
#include "platform/MobileGameServices.h"

#include <utility>

#include "core/Statics.h"

namespace platform {
namespace {

std::unique_ptr<MobileGameServices>& Slot() {
    static std::unique_ptr<MobileGameServices> client;
    // Initialised on the first call only, so the reset is registered once however often the slot
    // is used.
    static const bool registered = [] {
        core::Statics::Register("platform::MobileGameServices", [] { client.reset(); });
        return true;
    }();
    (void)registered;
    return client;
}

}  // namespace

MobileGameServices& MobileGameServices::Current() {
    std::unique_ptr<MobileGameServices>& client = Slot();
    if (!client) {
        client = std::make_unique<UnavailableMobileGameServices>();
    }
    return *client;
}

void MobileGameServices::SetCurrent(std::unique_ptr<MobileGameServices> client) {
    // The client held before is destroyed here, so a reference kept from an earlier Current() must
    // not be used afterwards.
    Slot() = std::move(client);
}

void UnavailableMobileGameServices::SignIn(SignInDone done) {
    SignInResult result;
    result.statusCode = kStatusApiNotAvailable;
    result.errorMessage = "Game services are not available on this platform";
    if (done) {
        done(result);
    }
}

void UnavailableMobileGameServices::SignOut(SignOutDone done) {
    if (done) {
        done();
    }
}

ScriptedMobileGameServices& ScriptedMobileGameServices::Install() {
    auto client = std::make_unique<ScriptedMobileGameServices>();
    // Taken before the move, which leaves the local pointer null.
    ScriptedMobileGameServices& installed = *client;
    SetCurrent(std::move(client));
    return installed;
}

void ScriptedMobileGameServices::ScriptSuccess(std::string nickname, std::string portalId,
                                               std::string credential) {
    SignInResult result;
    result.statusCode = kStatusSuccess;
    result.success = true;
    result.displayName = std::move(nickname);
    result.accountId = std::move(portalId);
    result.credential = std::move(credential);
    script_.push_back(std::move(result));
}

void ScriptedMobileGameServices::ScriptFailure(std::string message, int32_t statusCode) {
    SignInResult result;
    result.statusCode = statusCode;
    result.errorMessage = std::move(message);
    script_.push_back(std::move(result));
}

void ScriptedMobileGameServices::ScriptCancel() {
    ScriptFailure("Sign-in cancelled by the player", kStatusCancelled);
}

void ScriptedMobileGameServices::SignIn(SignInDone done) {
    ++signInCalls;
    SignInResult result;
    if (script_.empty()) {
        result.statusCode = kStatusInternalError;
        result.errorMessage = "No sign-in outcome scripted";
    } else {
        // Each call uses up the oldest outcome: after one scripted failure and one success, the
        // first sign-in fails, the second succeeds and a third reports kStatusInternalError.
        result = std::move(script_.front());
        script_.pop_front();
    }
    auto complete = [done = std::move(done), result = std::move(result)] {
        if (done) {
            done(result);
        }
    };
    if (deferred_) {
        pending_.push_back(std::move(complete));
    } else {
        complete();
    }
}

void ScriptedMobileGameServices::SignOut(SignOutDone done) {
    ++signOutCalls;
    auto complete = [done = std::move(done)] {
        if (done) {
            done();
        }
    };
    if (deferred_) {
        pending_.push_back(std::move(complete));
    } else {
        complete();
    }
}

int ScriptedMobileGameServices::CompletePending() {
    // A completion may start another sign-in: run only those held now.
    std::vector<std::function<void()>> held = std::move(pending_);
    pending_.clear();
    // A sign-in started by a completion lands in pending_, not in held, so the loop's iterators
    // stay valid. While deferral is on, one held sign-in whose completion starts another returns 1
    // and leaves one pending.
    for (auto& complete : held) {
        complete();
    }
    return static_cast<int>(held.size());
}

}  // namespace platform
