#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "content/DefineOverrides.h"
#include "core/Clock.h"
#include "server/gateway/Gateway.h"
#include "server/http/HttpServer.h"
#include "server/http/WebFrontend.h"
#include "server/match/MatchZone.h"
#include "server/rules/GameRules.h"
#include "server/social/SocialZone.h"
#include "server/socket/SocketServer.h"
#include "server/socket/SocketTokens.h"
#include "server/socket/SocketTunnelServer.h"
#include "server/storage/Storage.h"

namespace server {

struct StartupContent;

struct ServerOptions {
    std::string databasePath = ":memory:";
    std::string contentDir;  // empty: the built-in rules
    // Defines that take these values in place of the content's, in the start-up download, the
    // rules and the matches alike; each must name a define of the content and fit its type
    // (the server does not start otherwise). Only with a content folder.
    std::vector<content::DefineOverride> defineOverrides;
    std::optional<GameRules> rules;  // when set, these rules and no content
    std::string staticDir;           // empty: no texts nor pictures
    std::string gatewayPath = "/gateway/gateway.php";
    int threads = 4;  // requests served at once (an idle keep-alive connection holds no thread)
    // An IPv4 socket already bound and listening that the web side serves on (taken over)
    // instead of binding Start's address and port; -1 for none.
    int httpSocket = -1;
    std::shared_ptr<core::Clock> clock;  // null: the system clock

    // The match and social socket servers, started and stopped with the gateway, on its address
    // unless socketAddress is set.
    bool socketServers = true;
    std::string socketAddress;
    int matchPort = 0;  // 0: any free port
    int socialPort = 0;
    double socketResumeSeconds = 10;  // how long a dropped socket session may resume
    double socketTokenSeconds = 600;  // lifetime of an unused "PlayerGateway_getToken" token
    // Set: the web gateway, the socket servers and their tunnel speak TLS with this certificate.
    std::optional<SocketTlsIdentity> socketTls;
    // The HTTP tunnel of both socket servers, started with them on tunnelPort (0: any free one).
    bool socketTunnel = true;
    int tunnelPort = 0;
    // The match server's rules: who plays first, the end-of-match rewards. matchRules false
    // leaves the match server a bare socket server (tests of the socket layer place users
    // themselves).
    MatchZone::Settings match;
    bool matchRules = true;
    // A fault for tests: every gateway command answered this many milliseconds late.
    int answerDelayMs = 0;
};

// The local server in one object: storage, rules, the gateway with every typed command, the
// HTTP server on a background thread, and the match and social socket servers with the login
// tokens the gateway hands out for them. Construction opens and migrates the store and loads
// the content (throwing std::runtime_error when either is unusable); Start binds and serves.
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
    bool running() const { return http_ && http_->running(); }
    int port() const { return port_; }
    // "http://<address>:<port>/": the site's web root.
    std::string rootUrl() const;

    Gateway& gateway() { return *gateway_; }
    Storage& storage() { return *storage_; }
    const GameRules& rules() const { return rules_; }
    WebFrontend& web() { return *web_; }
    int32_t Now() const;

    // The socket servers exist from construction (handlers may be registered before Start);
    // they listen between Start and Stop when options.socketServers is set.
    SocketServer& matchServer() { return *match_; }
    SocketServer& socialServer() { return *social_; }
    SocialZone& socialZone() { return *socialZone_; }
    // Only with options.matchRules.
    MatchZone& matchZone() { return *matchZone_; }
    SocketTokens& socketTokens() { return *tokens_; }
    int matchPort() const { return match_->port(); }
    int socialPort() const { return social_->port(); }
    SocketTunnelServer& tunnelServer() { return *tunnel_; }
    int tunnelPort() const { return tunnel_->port(); }
    // The host that clients reach the socket servers at.
    std::string socketHost() const;
    // Fills SOCKET_GAME_IP/PORT, SOCKET_SOCIAL_IP/PORT and SOCKET_HTTP_TUNNEL_PORT of a defines
    // table (KEY -> value) with the live servers wherever the content leaves the port at 0, as
    // every defines section this server hands out must.
    void ApplySocketDefines(core::Table& defines) const;

    // A new account and its device token (what a login hands to the device).
    PlayerStore::NewAccount CreateAccount(const std::string& nickname);

private:
    void StartSocketServers();
    // The socket tokens, the match and social socket servers, the social zone and the HTTP
    // tunnel to the two servers.
    void MakeSocketServers();
    // The match zone over the match server, with the defines a match reads; its challenges,
    // deckless accounts and finished matches reach the social zone, the starter deck and the
    // daily quests.
    void MakeMatchZone(core::Table matchDefines);

    ServerOptions options_;
    std::unique_ptr<Storage> storage_;
    GameRules rules_;
    std::unique_ptr<Gateway> gateway_;
    std::unique_ptr<WebFrontend> web_;
    std::unique_ptr<SocketTokens> tokens_;
    std::unique_ptr<SocketServer> match_;
    std::unique_ptr<SocketServer> social_;
    std::unique_ptr<SocialZone> socialZone_;
    std::unique_ptr<MatchZone> matchZone_;
    // The content the daily quests count finished matches with (none without content).
    std::shared_ptr<const StartupContent> quests_;
    std::unique_ptr<SocketTunnelServer> tunnel_;
    std::unique_ptr<HttpServer> http_;
    std::string address_;
    int port_ = 0;
};

}  // namespace server
