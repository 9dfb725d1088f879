/*
 * Signs the device in against the game's own server by sending one command through QGateway and
 * keeping the returned identity in the preferences. SignIn reaches Send with one retry allowed,
 * and Send reports through the done callback on each path that doesn't start that retry. A stored
 * id and secret go along with the command, and a successful reply overwrites both. QGateway and
 * its _www object must exist before a sign-in can be sent.
 */
#include "net/LocalGameServices.h"

#include <exception>
#include <memory>
#include <utility>

#include "core/Log.h"
#include "net/ConnectManagerReply.h"
#include "net/QGateway.h"
#include "platform/Prefs.h"

namespace {

constexpr const char* kDomain = "gameservices";

using Result = platform::MobileGameServices::SignInResult;

// Builds the result for failures found on this side, so that the caller receives them the same way
// as a success.
Result Failure(std::string message) {
    Result result;
    result.statusCode = platform::MobileGameServices::kStatusInternalError;
    result.errorMessage = std::move(message);
    return result;
}

// Drops only the id and the secret. PREF_ENABLED stays, so the services remain available for the
// retry.
void Forget() {
    platform::Prefs::DeleteKey(LocalGameServices::PREF_ID);
    platform::Prefs::DeleteKey(LocalGameServices::PREF_SECRET);
}

}  // namespace

LocalGameServices& LocalGameServices::Install() {
    auto client = std::make_unique<LocalGameServices>();
    // The reference is taken before the move, because client is null afterwards.
    LocalGameServices& installed = *client;
    SetCurrent(std::move(client));
    return installed;
}

bool LocalGameServices::IsAvailable() const {
    // A preference that was never written reads as 0, which means off.
    return platform::Prefs::GetInt(PREF_ENABLED, 0) == 1;
}

void LocalGameServices::SignInAskedByPlayer() {
    platform::Prefs::SetInt(PREF_ENABLED, 1);
}

void LocalGameServices::SignIn(SignInDone done) {
    Send(std::move(done), true);
}

void LocalGameServices::SignOut(SignOutDone done) {
    // The identity stays on the device for the next sign-in; only the session ends.
    if (done) {
        done();
    }
}

void LocalGameServices::Send(SignInDone done, bool retry) {
    const std::string id = platform::Prefs::GetString(PREF_ID);
    const std::string secret = platform::Prefs::GetString(PREF_SECRET);
    if (!QGateway::instance || !QGateway::instance->_www) {
        done(Failure("the game services' server is not reachable"));
        return;
    }
    core::Value args = core::Value::Table();
    // An identity is sent as a whole pair or not at all; without it the command carries an empty
    // table.
    if (!id.empty() && !secret.empty()) {
        args.AsTable()->Set("portal_id", id);
        args.AsTable()->Set("account_secret", secret);
    }
    auto complete = [done, retry, asked = !id.empty()](const core::Value& data) {
        const connect_reply::Reply reply = connect_reply::Read(data);
        if (!reply) {
            done(Failure("unusable sign-in reply: " + reply.problem));
            return;
        }
        if (!connect_reply::Bool(reply.table, "success")) {
            // With a stored id refused on the first try, the pair is deleted and Send runs again
            // with retry false. A second refusal then falls through to the failure below, so the
            // exchange can't repeat without end.
            if (asked && retry) {
                core::Log::Info(kDomain, "the stored identity is unknown here: a new one");
                Forget();
                Send(done, false);
                return;
            }
            done(Failure("sign-in refused: " +
                         connect_reply::Text(reply.table, "error").value_or("no reason")));
            return;
        }
        std::string problem;
        const auto portalId = connect_reply::Token(reply.table, "portal_id", problem);
        const auto accountSecret = connect_reply::Token(reply.table, "account_secret", problem);
        const auto credential = connect_reply::Token(reply.table, "portal_token", problem);
        // All three values must be present before anything is written, so an incomplete reply
        // leaves the stored pair as it was.
        if (!portalId || !accountSecret || !credential) {
            done(Failure("sign-in reply without its identity" +
                         (problem.empty() ? std::string() : ": " + problem)));
            return;
        }
        platform::Prefs::SetString(PREF_ID, *portalId);
        platform::Prefs::SetString(PREF_SECRET, *accountSecret);
        Result result;
        result.statusCode = kStatusSuccess;
        result.success = true;
        result.accountId = *portalId;
        result.credential = *credential;
        done(result);
    };
    // An exception thrown while sending is turned into a failed result instead of reaching the
    // caller of SignIn.
    try {
        QGateway::ExecuteWithCallback(SIGN_IN_COMMAND, std::move(args),
                                      Ostrel::RemoteCallback(std::move(complete)));
    } catch (const std::exception& error) {
        done(Failure(std::string("sign-in not sent: ") + error.what()));
    }
}
