// libFuzzer target for the social server's request handlers: a social server (its socket server
// and its zone over an in-memory store) with four logged-in players, driven through the socket
// server's HTTP tunnel exchange, which takes the frames a connection would carry without a
// socket. Two are in one team (alice leads it, bob is a member), carol has asked to join it and
// dave leads another team. Each input is a series of requests, each one from one of the four, in
// a room of its choice, with parameters from the input. Whatever they carry, the server answers
// every exchange and keeps every connection (a bad request is refused, never a reason to close),
// a card given moves one copy and makes none, and a team never outgrows its limit.
//
// A request, in the input's bytes:
//   byte 0    sender (bits 0-1) and command (bits 2-5: the zone's nine and one unknown)
//   byte 1    room: 0 the sender's own team room, 1 the other team's, 2 none, else that number
//   byte 2    minutes the server's clock moves on before it
//   byte 3-4  length n (little-endian) of the parameters that follow
//   n bytes   the parameters: a typed object's binary form, or, after a first byte 0xFF, one
//             parameter of the command's own names: key (byte), type (byte), value (the rest)

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/Log.h"
#include "platform/socket/wire/SocketFrame.h"
#include "platform/socket/wire/SocketObject.h"
#include "platform/socket/wire/SocketTunnel.h"
#include "server/rules/GameRules.h"
#include "server/social/SocialZone.h"
#include "server/socket/SocketServer.h"
#include "server/socket/SocketTokens.h"
#include "server/storage/Storage.h"

namespace {

using platform::SocketDataError;
using platform::SocketMessage;
using platform::SocketMessageKind;
using platform::SocketObject;
using platform::SocketTunnelOp;

constexpr int32_t kCard = 201;
constexpr int32_t kCopiesEach = 5;

const char* const kCommands[] = {"CLI_SEND_MESSAGE",       "RQ_LAST_MSG_SEEN",
                                 "CREATE_CHALLENGE",       "JOIN_CHALLENGE",
                                 "CANCEL_CHALLENGE",       "RQ_ACCEPT_TEAM_REQUEST",
                                 "RQ_REJECT_TEAM_REQUEST", "RQ_REQUEST_ENTITY_CREATE",
                                 "RQ_REQUEST_ENTITY_GIVE", "NO_SUCH_COMMAND"};
const char* const kKeys[] = {
    "message",    "db",        "message_id",       "text", "challenge_owner_id",
    "request_id", "entity_id", "request_entity_id"};

[[noreturn]] void Fail(const std::string& why) {
    std::fprintf(stderr, "social fuzz: %s\n", why.c_str());
    std::abort();
}

server::SocketServerSettings Settings() {
    server::SocketServerSettings s = server::SocialServerSettings();
    // The fuzzer's pace and its pauses (merging, minimising) are no client's: no rate or idle
    // limit may end a connection here.
    s.maxFramesPerSecond = 1 << 30;
    s.idleSeconds = 1e9;
    s.tunnelIdleSeconds = 1e9;
    s.handshakeSeconds = 1e9;
    s.maxPendingOutputBytes = size_t{1} << 30;
    return s;
}

server::GameRules Rules() {
    server::GameRules rules = server::GameRules::Defaults();
    rules.SetEntity({kCard, false, {}, 1});
    rules.social.amountByRarity = {{1, 3}};
    rules.social.maxDonationPerRequest = 2;
    rules.social.minutesBetweenRequests = 1;
    rules.teamMaxMembers = 3;
    return rules;
}

struct Client {
    int32_t id = 0;
    int32_t teamId = 0;  // at the start
    std::string tunnel;
    uint32_t seq = 0;
};

class World {
public:
    World() : storage_(":memory:"), rules_(Rules()), server_(Settings(), tokens_) {
        auto& players = storage_.players();
        auto& teams = storage_.teams();
        for (const char* name : {"alice", "bob", "carol", "dave"}) {
            clients_.push_back({players.Create(name, now_).id});
            storage_.collection().Grant(clients_.back().id, kCard, kCopiesEach);
        }
        team_ = teams.Create({"Wolves", "We bite", "opened", "FR", 0}, now_);
        other_ = teams.Create({"Bears", "We hug", "opened", "FR", 0}, now_);
        teams.AddMember(team_, clients_[0].id, rules_.Strongest().id, now_);
        teams.AddMember(team_, clients_[1].id, rules_.Weakest().id, now_);
        teams.AddMember(other_, clients_[3].id, rules_.Strongest().id, now_);
        clients_[0].teamId = clients_[1].teamId = team_;
        clients_[3].teamId = other_;
        const int32_t request = teams.AddRequest(team_, clients_[2].id, "let me in", now_);
        server::SocialStore(storage_.database())
            .AddChat(team_, clients_[2].id, server::SocialStore::kChatTeamRequest, "", request,
                     now_);
        zone_ = std::make_unique<server::SocialZone>(server_, storage_, rules_,
                                                     [this] { return now_; });
        server_.Start("127.0.0.1", 0);
        for (Client& c : clients_) {
            LogIn(c);
        }
    }

    void Run(std::span<const uint8_t> data) {
        size_t at = 0;
        while (at + 5 <= data.size()) {
            const uint8_t head = data[at];
            const uint8_t room = data[at + 1];
            now_ += 60 * data[at + 2];
            const size_t length =
                std::min<size_t>(data[at + 3] | (data[at + 4] << 8), data.size() - at - 5);
            const auto params = Params(data.subspan(at + 5, length));
            at += 5 + length;
            if (!params) {
                continue;
            }
            Client& sender = clients_[head & 3];
            SocketObject body;
            body.PutUtfString("cmd", kCommands[(head >> 2) % std::size(kCommands)]);
            body.PutSocketObject("params", *params);
            if (const int32_t id = RoomId(sender, room); id >= 0) {
                body.PutInt("room", id);
            }
            Exchange(sender, {{SocketMessageKind::Extension, body}});
        }
        // Every connection takes what was sent to it: nothing waits into the next input.
        for (Client& c : clients_) {
            Exchange(c, {});
        }
        CheckTheStore();
    }

private:
    // What one exchange brought back, read as a client reads it.
    std::vector<SocketMessage> Exchange(Client& c, const std::vector<SocketMessage>& messages) {
        std::vector<std::vector<uint8_t>> frames;
        for (const SocketMessage& m : messages) {
            try {
                frames.push_back(platform::EncodeFrame(m));
            } catch (const SocketDataError&) {
                return {};  // more than a frame may carry: no client could send it
            }
        }
        const auto op = c.tunnel.empty() ? SocketTunnelOp::Open : SocketTunnelOp::Exchange;
        const auto request = platform::EncodeSocketTunnelRequest(op, c.tunnel, c.seq, frames);
        const auto answer = server_.TunnelExchange(request, "fuzz");
        if (answer.status != 200) {
            Fail("an exchange was answered " + std::to_string(answer.status) + ": " + answer.body);
        }
        const auto response = platform::DecodeSocketTunnelResponse(std::span<const uint8_t>(
            reinterpret_cast<const uint8_t*>(answer.body.data()), answer.body.size()));
        if (response.closed) {
            Fail("the server closed player " + std::to_string(c.id) + "'s connection");
        }
        c.tunnel = response.id;
        ++c.seq;
        platform::SocketFrameReader reader;
        reader.Feed(response.frames);
        std::vector<SocketMessage> out;
        while (auto m = reader.Next()) {
            out.push_back(std::move(*m));
        }
        return out;
    }

    void LogIn(Client& c) {
        SocketObject hello;
        hello.PutInt("version", platform::kSocketProtocolVersion);
        Exchange(c, {{SocketMessageKind::Hello, hello}});
        SocketObject params;
        params.PutUtfString("target_zone", "KarvendoRT_Social");
        params.PutUtfString("token", tokens_.Issue(c.id, "player"));
        SocketObject login;
        login.PutUtfString("user", "");
        login.PutUtfString("password", "");
        login.PutUtfString("zone", "KarvendoLobby");
        login.PutSocketObject("params", params);
        int replies = 0;
        for (const SocketMessage& m : Exchange(c, {{SocketMessageKind::Login, login}})) {
            replies += m.kind == SocketMessageKind::LoginReply && m.body.GetBool("ok");
        }
        if (replies != 2) {
            Fail("player " + std::to_string(c.id) + " could not log in");
        }
    }

    int32_t RoomId(const Client& c, uint8_t choice) const {
        if (choice == 0 || choice == 1) {
            const int32_t team = choice == 0 ? c.teamId : (c.teamId == team_ ? other_ : team_);
            const auto room = server_.RoomByName(server::SocialZone::TeamRoomName(team));
            return room ? room->id : -1;
        }
        return choice == 2 ? -1 : choice;
    }

    static std::optional<SocketObject> Params(std::span<const uint8_t> bytes) {
        if (!bytes.empty() && bytes[0] == 0xFF) {
            SocketObject p;
            if (bytes.size() < 3) {
                return p;
            }
            const std::string key = kKeys[bytes[1] % std::size(kKeys)];
            const auto value = bytes.subspan(3);
            int64_t number = 0;
            for (size_t i = 0; i < std::min<size_t>(value.size(), 8); ++i) {
                number |= static_cast<int64_t>(value[i]) << (8 * i);
            }
            switch (bytes[2] % 4) {
                case 0:
                    p.PutInt(key, static_cast<int32_t>(number));
                    break;
                case 1:
                    p.PutLong(key, number);
                    break;
                case 2:
                    p.PutBool(key, number & 1);
                    break;
                default:
                    p.PutUtfString(key, std::string(value.begin(), value.end()));
                    break;
            }
            return p;
        }
        try {
            return SocketObject::FromBinary(bytes);
        } catch (const SocketDataError&) {
            return std::nullopt;
        }
    }

    void CheckTheStore() {
        std::lock_guard lock(storage_.database().mutex());
        int32_t copies = 0;
        for (const Client& c : clients_) {
            const auto card = storage_.collection().Find(c.id, kCard);
            const int32_t held = card ? card->quantity : 0;
            if (held < 0) {
                Fail("player " + std::to_string(c.id) + " holds " + std::to_string(held));
            }
            copies += held;
        }
        if (copies != kCopiesEach * static_cast<int32_t>(clients_.size())) {
            Fail("the players hold " + std::to_string(copies) + " copies of the card, not " +
                 std::to_string(kCopiesEach * clients_.size()));
        }
        for (int32_t team : {team_, other_}) {
            if (static_cast<int32_t>(storage_.teams().Members(team).size()) >
                rules_.teamMaxMembers) {
                Fail("team " + std::to_string(team) + " outgrew its limit");
            }
        }
    }

    int32_t now_ = 1'000'000;
    server::Storage storage_;
    server::GameRules rules_;
    server::SocketTokens tokens_;
    server::SocketServer server_;
    std::unique_ptr<server::SocialZone> zone_;
    std::vector<Client> clients_;
    int32_t team_ = 0;
    int32_t other_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static World* world = [] {
        core::Log::SetStderrEnabled(false);
        return new World();
    }();
    world->Run(std::span<const uint8_t>(data, size));
    return 0;
}
