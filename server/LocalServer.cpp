/*
 * Assembles one game server from storage, rules, a web gateway and socket servers, and runs it.
 * Construction wires everything but opens no port; Start binds HTTP first, then the match, social
 * and tunnel listeners, and Stop takes them down again. Web requests go through the web front end,
 * which is built over the gateway, while matches and social traffic run in zones on the socket
 * servers. The parts reach each other through callbacks that capture this object, so it must stay
 * at one address and outlive them.
 */
#include "server/LocalServer.h"

#include <asio.hpp>

#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <future>
#include <limits>
#include <optional>
#include <stdexcept>

#include "core/Log.h"
#include "server/commands/Commands.h"
#include "server/commands/DailyQuests.h"
#include "server/commands/DataLoaderCommands.h"
#include "server/commands/EconomyCommands.h"
#include "server/rules/ContentSource.h"

namespace server {

LocalServer::LocalServer(ServerOptions options)
    : options_(std::move(options)),
      rules_(options_.rules ? *options_.rules : GameRules::Defaults()) {
    // The content is read once, with its overrides, for the rules and the start-up alike, on a
    // thread of its own while the database is checked and opened here. A database that cannot
    // be opened is reported before any fault of the content, as when the one came after the
    // other.
    struct ContentRead {
        // Stays empty when the options bring their own rules, which win over the content's.
        std::optional<GameRules> rules;
        std::shared_ptr<StartupContent> startup;
    };
    // A future from std::async waits for its task when destroyed. If opening the storage throws,
    // unwinding therefore waits for the reader, which still uses options_, and an error of the
    // content is dropped with the future.
    std::future<ContentRead> reading;
    if (!options_.contentDir.empty()) {
        reading = std::async(std::launch::async, [this] {
            ContentRead read;
            const content::GameContent game =
                content::LoadContent(options_.contentDir, options_.defineOverrides);
            if (!options_.rules) {
                read.rules = GameRules::FromContent(RulesTables(game));
            }
            // The start-up download with the content's sections and the static folder's
            // pictures.
            read.startup = StartupContent::Load(game, options_.staticDir);
            return read;
        });
    }
    storage_ = std::make_unique<Storage>(options_.databasePath);
    if (options_.contentDir.empty() && !options_.defineOverrides.empty()) {
        // Overrides are applied only while content is loaded, so without a folder they would be
        // silently ignored; refusing them makes the mistake visible at start-up.
        throw std::runtime_error("server: define overrides need a content folder, \"" +
                                 options_.defineOverrides.front().key + "\" has none to override");
    }
    std::shared_ptr<StartupContent> startup;
    // The future is valid only if a content folder was given. get() waits for the reader and
    // rethrows here whatever it threw, so a content error ends the construction.
    if (reading.valid()) {
        ContentRead read = reading.get();
        if (read.rules) {
            rules_ = std::move(*read.rules);
        }
        startup = std::move(read.startup);
    }
    // rules_ has its final value from here on: the gateway and the zones are handed it only after
    // the content's rules have replaced the defaults.
    gateway_ = std::make_unique<Gateway>(*storage_, rules_, [this] { return Now(); });
    RegisterTypedCommands(*gateway_);
    // Must come before the next registration, which dereferences tokens_; match_ is looked up only
    // when the player count is asked for.
    MakeSocketServers();
    RegisterSocketTokenCommands(*gateway_, *tokens_, [this] { return match_->PlayersOnline(); });
    WebFrontend::Settings settings;
    settings.gatewayPath = options_.gatewayPath;
    settings.staticDir = options_.staticDir;
    settings.answerDelay = std::chrono::milliseconds(options_.answerDelayMs);
    // The defines a match reads travel with its rosters.
    core::Table matchDefines;
    std::shared_ptr<const StartupContent> trainingContent;
    if (startup) {
        // The start-up download's defines name the live socket servers.
        startup->adjustDefines = [this](core::Table& defines) { ApplySocketDefines(defines); };
        if (const core::Value& defines = startup->sections.AsTable()->Get("gddefines");
            defines.IsTable()) {
            // Flattens each define to its bare value: an entry {"A": {"value": 5}} becomes A = 5.
            // Entries that are not tables are skipped.
            for (const auto& [key, entry] : *defines.AsTable()) {
                if (entry.IsTable()) {
                    matchDefines.Set(key, entry.AsTable()->Get("value"));
                }
            }
        }
        RegisterEconomyCommands(*gateway_, startup);
        RegisterQuestCommands(*gateway_, startup);
        quests_ = startup;
        trainingContent = startup;
        RegisterTutorialCommands(*gateway_, startup);
        // The last use of startup, which is moved away here; quests_ and trainingContent hold
        // their own shared references.
        RegisterDataLoaderCommands(*gateway_, std::move(startup));
        // The content's texts answer the texts page where the static folder has none.
        settings.textsDir = (std::filesystem::path(options_.contentDir) / "texts").string();
    }
    // Registered with or without content: the pointer is null when no content folder was given.
    RegisterTrainingCommands(*gateway_, std::move(trainingContent));
    web_ = std::make_unique<WebFrontend>(*gateway_, *storage_, settings);
    if (options_.matchRules) {
        MakeMatchZone(std::move(matchDefines));
    }
}

// Builds the servers without starting them. The token store comes first because both servers are
// built on it, and the social zone needs its server and the storage to exist.
void LocalServer::MakeSocketServers() {
    SocketTokens::Settings tokenSettings;
    tokenSettings.lifetimeSeconds = options_.socketTokenSeconds;
    tokens_ = std::make_unique<SocketTokens>(tokenSettings);
    SocketServerSettings match = MatchServerSettings();
    match.resumeSeconds = options_.socketResumeSeconds;
    match.tls = options_.socketTls;
    match_ = std::make_unique<SocketServer>(match, *tokens_);
    SocketServerSettings social = SocialServerSettings();
    social.resumeSeconds = options_.socketResumeSeconds;
    social.tls = options_.socketTls;
    social_ = std::make_unique<SocketServer>(social, *tokens_);
    socialZone_ =
        std::make_unique<SocialZone>(*social_, *storage_, rules_, [this] { return Now(); });
    // The tunnel finds its target by port at each lookup, since the ports are bound only later, in
    // Start. A port that belongs to neither server gives null.
    tunnel_ = std::make_unique<SocketTunnelServer>(
        [this](int port) -> SocketServer* {
            if (port == match_->port())
                return match_.get();
            if (port == social_->port())
                return social_.get();
            return nullptr;
        },
        options_.socketTls);
}

// Needs match_, storage_ and socialZone_ in place. The two zones know nothing of each other here:
// challenges pass between them through the callbacks below.
void LocalServer::MakeMatchZone(core::Table matchDefines) {
    matchZone_ = std::make_unique<MatchZone>(
        *match_, *storage_, rules_, [this] { return Now(); }, std::move(matchDefines),
        options_.match,
        [this](int32_t challengeId) -> std::optional<std::pair<int32_t, int32_t>> {
            // Gives the owner's id first and the opponent's second, or nothing when the social
            // zone has no such challenge ready.
            const auto ready = socialZone_->FindReadyChallenge(challengeId);
            if (!ready) {
                return std::nullopt;
            }
            return std::make_pair(ready->ownerId, ready->opponentId);
        });
    if (quests_) {
        // An account that never loaded its game data searches with the deck it would have.
        matchZone_->OnDeckless([this, content = quests_](int32_t userId) {
            startup::GiveStarterDeck(*storage_, *content, userId);
        });
    }
    matchZone_->OnChallengeEnded([this](int32_t challengeId, int64_t gameId) {
        socialZone_->OnChallengeFinished(challengeId, gameId);
    });
    // A finished match counts towards the player's daily quests; the client hears of it on its
    // next web reply (the lobby's data when it comes back).
    matchZone_->OnMatchFinished([this](const MatchZone::FinishedSide& side) {
        if (!quests_) {
            return;
        }
        quests::MatchOutcome outcome{side.userId, side.won, side.heroIds, side.destroyed};
        Transaction tx(storage_->database());
        const quests::MatchProgress made = quests::CountMatch(*storage_, *quests_, outcome, Now());
        // Commit before queueing: if counting or committing throws, no push announces progress
        // that was not stored.
        tx.Commit();
        if (!made.success.IsNull()) {
            gateway_->pushes().Queue(side.userId, "success_quest", made.success);
        }
        if (!made.progress.IsNull()) {
            gateway_->pushes().Queue(side.userId, "progress_quest", made.progress);
        }
    });
}

// Harmless if the server never started or was already stopped, since Stop returns at once without
// an HTTP server.
LocalServer::~LocalServer() {
    Stop();
}

int32_t LocalServer::Now() const {
    const core::Clock& clock = options_.clock ? *options_.clock : core::Clock::System();
    // Rounds down before the range check: 2147483647.9 still passes as 2147483647, while -0.5
    // becomes -1 and is refused.
    const double now = std::floor(clock.Now());
    // Server times travel as 32-bit seconds.
    if (now < 0 || now > std::numeric_limits<int32_t>::max()) {
        throw std::runtime_error("server: the clock is outside the 32-bit range of the wire");
    }
    return static_cast<int32_t>(now);
}

// Either everything asked for is listening on return, or the HTTP server is taken down again and
// the error is thrown. Port 0 is accepted; port_ keeps the number the HTTP server reports, not the
// one requested.
void LocalServer::Start(const std::string& address, int port) {
    if (running()) {
        throw std::runtime_error("server: already running");
    }
    if (port < 0 || port > 65535) {
        throw std::runtime_error("server: bad port " + std::to_string(port));
    }
    HttpServer::Settings settings;
    settings.threads = std::max(1, options_.threads);
    // The gateway's requests carry the session's tokens: with a certificate it speaks TLS too.
    if (options_.socketTls) {
        settings.tlsCertificateChainPem = options_.socketTls->certificateChainPem;
        settings.tlsPrivateKeyPem = options_.socketTls->privateKeyPem;
    }
    http_ = std::make_unique<HttpServer>(
        settings, [this](const HttpRequest& request) { return web_->Serve(request); });
    int bound = 0;
    try {
        // A socket handed over in the options takes precedence, and address and port are then not
        // used for binding.
        bound = options_.httpSocket >= 0 ? http_->Start(options_.httpSocket)
                                         : http_->Start(address, port);
    } catch (const std::exception&) {
        http_.reset();
        throw std::runtime_error("server: cannot listen on " + address + ":" +
                                 std::to_string(port));
    }
    // Set before the socket servers start, because they fall back on address_ when no socket
    // address is configured.
    address_ = address;
    port_ = bound;
    if (options_.socketServers) {
        try {
            StartSocketServers();
        } catch (...) {
            http_->Stop();
            http_.reset();
            throw;
        }
    }
    core::Log::Info("server", "listening on " + rootUrl());
}

// http_ doubles as the started flag, so a second call does nothing. The tunnel stops before the
// two socket servers it looks up.
void LocalServer::Stop() {
    if (!http_) {
        return;
    }
    tunnel_->Stop();
    social_->Stop();
    match_->Stop();
    http_->Stop();
    http_.reset();
    core::Log::Info("server", "stopped");
}

void LocalServer::StartSocketServers() {
    const std::string address = options_.socketAddress.empty() ? address_ : options_.socketAddress;
    asio::error_code notAnAddress;
    const auto parsed = asio::ip::make_address(address, notAnAddress);
    // Only a literal IP address can count as loopback: a host name such as "localhost" does not
    // parse and gets the warning too. It is only a warning, and the servers start regardless.
    if (!options_.socketTls && (notAnAddress || !parsed.is_loopback())) {
        // The login token travels in the socket login: clients refuse plain sockets off loopback.
        core::Log::Warning("server", "the socket servers listen on " + address +
                                         " without TLS (--tls-cert, --tls-key): clients will "
                                         "refuse to connect");
    }
    try {
        match_->Start(address, options_.matchPort);
        social_->Start(address, options_.socialPort);
        if (options_.socketTunnel) {
            tunnel_->Start(address, options_.tunnelPort);
        }
    } catch (...) {
        // Both are stopped whichever start threw; the rethrow lets Start take down HTTP as well.
        social_->Stop();
        match_->Stop();
        throw;
    }
}

std::string LocalServer::socketHost() const {
    const std::string address = options_.socketAddress.empty() ? address_ : options_.socketAddress;
    // A wildcard address is not one a client can connect to.
    return address == "0.0.0.0" || address == "::" || address.empty() ? "127.0.0.1" : address;
}

// Fills in only what the content leaves open. With a game port of 0 and the match server on 9000,
// both the game address and port are set, replacing any address given; with a port of 7000 in the
// content, both stay as they are. A server that is not running adds nothing.
void LocalServer::ApplySocketDefines(core::Table& defines) const {
    const auto unset = [&](const char* portKey) {
        const core::Value* port = defines.Find(portKey);
        // Missing, null and integer zero all mean unset; a value of another kind, even the text
        // "0", counts as set.
        return !port || port->IsNull() ||
               (port->kind() == core::ValueKind::Int32 && port->AsInt32() == 0) ||
               (port->kind() == core::ValueKind::Int64 && port->AsInt64() == 0);
    };
    const auto fill = [&](const char* ipKey, const char* portKey, const SocketServer& socket) {
        if (unset(portKey) && socket.running()) {
            defines.Set(ipKey, socketHost());
            defines.Set(portKey, socket.port());
        }
    };
    fill("SOCKET_GAME_IP", "SOCKET_GAME_PORT", *match_);
    fill("SOCKET_SOCIAL_IP", "SOCKET_SOCIAL_PORT", *social_);
    if (unset("SOCKET_HTTP_TUNNEL_PORT") && tunnel_->running()) {
        defines.Set("SOCKET_HTTP_TUNNEL_PORT", tunnel_->port());
    }
}

std::string LocalServer::rootUrl() const {
    return (options_.socketTls ? "https://" : "http://") + address_ + ":" + std::to_string(port_) +
           "/";
}

PlayerStore::NewAccount LocalServer::CreateAccount(const std::string& nickname) {
    // Declared before the transaction, so the lock is released only after the transaction object
    // is gone. One commit covers the account, its starting currency and its starter cards.
    std::lock_guard lock(storage_->database().mutex());
    Transaction tx(storage_->database());
    auto account = storage_->players().Create(nickname, Now(), rules_.startSoftCurrency,
                                              rules_.startHardCurrency);
    for (const auto& card : rules_.starterCards) {
        storage_->collection().Grant(account.id, card.entityId, card.quantity);
    }
    tx.Commit();
    return account;
}

}  // namespace server
