#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "core/Clock.h"
#include "server/gateway/Gateway.h"
#include "server/http/WebFrontend.h"
#include "server/rules/GameRules.h"
#include "server/storage/Storage.h"

namespace httplib {
class Server;
}

namespace server {

struct ServerOptions {
    std::string databasePath = ":memory:";
    std::string contentDir;  // empty: the built-in rules
    std::optional<GameRules> rules;  // when set, these rules and no content
    std::string staticDir;   // empty: no texts nor pictures
    std::string gatewayPath = "/gateway/gateway.php";
    int threads = 256;       // connections served at once (an open keep-alive connection holds one)
    std::shared_ptr<core::Clock> clock;  // null: the system clock
};

// The local server's web side in one object: storage, rules, the gateway with every typed
// command, and the HTTP server on a background thread. Construction opens and migrates the
// store and loads the content (throwing std::runtime_error when either is unusable); Start
// binds and serves.
class LocalServer {
public:
    explicit LocalServer(ServerOptions options = {});
    ~LocalServer();
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    // Binds address:port (port 0: any free port) and serves until Stop. Throws
    // std::runtime_error when the address cannot be bound or the server already runs.
    void Start(const std::string& address = "127.0.0.1", int port = 0);
    void Stop();
    bool running() const { return thread_.joinable(); }
    int port() const { return port_; }
    // "http://<address>:<port>/": the site's web root.
    std::string rootUrl() const;

    Gateway& gateway() { return *gateway_; }
    Storage& storage() { return *storage_; }
    const GameRules& rules() const { return rules_; }
    WebFrontend& web() { return *web_; }
    int32_t Now() const;

    // A new account and its device token (what a login hands to the device).
    PlayerStore::NewAccount CreateAccount(const std::string& nickname);

private:
    ServerOptions options_;
    std::unique_ptr<Storage> storage_;
    GameRules rules_;
    std::unique_ptr<Gateway> gateway_;
    std::unique_ptr<WebFrontend> web_;
    std::unique_ptr<httplib::Server> http_;
    std::thread thread_;
    std::string address_;
    int port_ = 0;
};

}  // namespace server
