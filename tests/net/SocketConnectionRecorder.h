/*
 * Turns the hooks of a socket connection into a list of strings that a test can compare. Each
 * override calls the base and adds one entry to a shared list, so the order of entries shows the
 * order of events, and some entries also note state such as whether a client is left. Responses
 * are kept a second time with their parameters. The query methods search these records without
 * changing them; clearing the list between phases is up to the test.
 */
#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "net/SocketConnectionBase.h"

namespace nettest {

// A connection that records its hooks in the order they run, each after the base's own work
// (so the state it notes is what a subclass would see):
//   "HandleCmd:<cmd>", "ToZone:<cmd>", "ToRoom:<cmd>", "SpecificLoginParams",
//   "OnLoginSuccess:<zone>", "OnLoginFail:<zone or null>:<reason>:<client or no client>",
//   "OnJoinRoom:<room>", "OnJoinRoomError", "OnLogout", "OnConnectionRetry",
//   "OnConnectionResume:<event or null>", "OnConnectionLost:<event or null>".
class RecordingConnection : public SocketConnectionBase {
public:
    // Sets up the names and the token only; nothing connects until the test calls Connect.
    explicit RecordingConnection(std::string token) {
        debugName = "RecordingConnection";
        zoneNameBase = "KarvendoLobby";
        userToken = std::move(token);
    }

    void HandleCmd(const std::string& cmd, const platform::SocketObject& params) override {
        // Entries go in after the base returns, so whatever the base sends while handling a
        // command stands before that command's own entry.
        SocketConnectionBase::HandleCmd(cmd, params);
        calls.push_back("HandleCmd:" + cmd);
        responses.emplace_back(cmd, params);
    }
    void executeServerCommandToZone(const std::string& cmd,
                                    const std::optional<platform::SocketObject>& args) override {
        // Requests are recorded before they are passed on, unlike the hooks, so an entry says that
        // the call was made, not that anything was sent.
        calls.push_back("ToZone:" + cmd);
        SocketConnectionBase::executeServerCommandToZone(cmd, args);
    }
    void executeServerCommand(const std::string& cmd,
                              const std::optional<platform::SocketObject>& args,
                              int roomId) override {
        calls.push_back("ToRoom:" + cmd);
        SocketConnectionBase::executeServerCommand(cmd, args, roomId);
    }
    void OnLoginSuccess(const std::string& zone, const platform::SocketEvent& event) override {
        SocketConnectionBase::OnLoginSuccess(zone, event);
        calls.push_back("OnLoginSuccess:" + zone);
        // Taken inside the hook, because the flag changes soon afterwards and a later look would
        // miss it.
        watchdogOnAtLoginSuccess = autopingEnabed;
    }
    void OnLoginFail(const std::optional<std::string>& zone, const std::string& reason,
                     const platform::SocketEvent& event) override {
        SocketConnectionBase::OnLoginFail(zone, reason, event);
        // The client is looked at after the base's part, which separates a refused login, where it
        // still exists, from a failed connection.
        calls.push_back("OnLoginFail:" + zone.value_or("null") + ":" + reason + ":" +
                        (socketClient ? "client" : "no client"));
    }
    platform::SocketObject SpecificLoginParams(platform::SocketObject loginParams) override {
        platform::SocketObject params = SocketConnectionBase::SpecificLoginParams(loginParams);
        // Added on top of what the base returns; the login test looks for this value on the
        // server.
        params.PutInt("version", 7);
        calls.push_back("SpecificLoginParams");
        return params;
    }
    void OnJoinRoom(const platform::SocketEvent& event) override {
        SocketConnectionBase::OnJoinRoom(event);
        calls.push_back("OnJoinRoom:" + (event.room ? event.room->name : std::string("none")));
    }
    void OnJoinRoomError(const platform::SocketEvent& event) override {
        SocketConnectionBase::OnJoinRoomError(event);
        calls.push_back("OnJoinRoomError");
    }
    void OnLogout(const platform::SocketEvent& event) override {
        SocketConnectionBase::OnLogout(event);
        calls.push_back("OnLogout");
    }
    void OnConnectionRetry(const platform::SocketEvent& event) override {
        SocketConnectionBase::OnConnectionRetry(event);
        calls.push_back("OnConnectionRetry");
    }
    void OnConnectionResume(const platform::SocketEvent* event) override {
        SocketConnectionBase::OnConnectionResume(event);
        calls.push_back(std::string("OnConnectionResume:") + (event ? "event" : "null"));
    }
    void OnConnectionLost(const platform::SocketEvent* event) override {
        SocketConnectionBase::OnConnectionLost(event);
        calls.push_back(std::string("OnConnectionLost:") + (event ? "event" : "null"));
    }

    // Compares whole entries, so "OnConnectionResume" without its ":event" or ":null" ending finds
    // nothing.
    size_t Count(const std::string& call) const {
        return static_cast<size_t>(std::count(calls.begin(), calls.end(), call));
    }
    bool Has(const std::string& call) const { return Count(call) > 0; }
    // The calls without the requests and responses: the hooks proper.
    std::vector<std::string> Hooks() const {
        std::vector<std::string> out;
        for (const auto& c : calls) {
            // A search limited to position 0 matches prefixes only.
            if (c.rfind("ToZone:", 0) != 0 && c.rfind("ToRoom:", 0) != 0 &&
                c.rfind("HandleCmd:", 0) != 0) {
                out.push_back(c);
            }
        }
        return out;
    }
    // The parameters of the last response of that command (an empty object when none).
    platform::SocketObject LastParams(const std::string& cmd) const {
        // Goes from the newest response backwards and stops at the first match.
        for (auto it = responses.rbegin(); it != responses.rend(); ++it) {
            if (it->first == cmd)
                return it->second;
        }
        return {};
    }

    std::vector<std::string> calls;
    // Clearing calls does not clear this list, so LastParams can still return a response from an
    // earlier phase.
    std::vector<std::pair<std::string, platform::SocketObject>> responses;
    // Starts as true so that a false value can only come from OnLoginSuccess having run with the
    // watchdog off.
    bool watchdogOnAtLoginSuccess = true;
};

}  // namespace nettest
