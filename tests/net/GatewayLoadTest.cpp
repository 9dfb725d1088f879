// 200 clients of 50 commands each, all at once, through the client's own HTTP layer (one game
// sender and one libcurl transport per client, driven by the frame loop on the main thread).
// Against the local server on loopback, bounded in count and time. Prints the throughput and
// latency percentiles.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "net/GatewayMessage.h"
#include "net/GatewayTestSupport.h"
#include "net/QGWwwObject.h"
#include "platform/http/CurlTransport.h"

#include "server/LocalServer.h"

namespace {

constexpr int kClients = 200;
constexpr int kCommands = 50;
// The frame loop gives up after this long. The test also demands less than 60 s, so a run that
// takes between 60 and 120 s still prints its figures before it fails.
constexpr double kTimeLimitSeconds = 120.0;

using Clock = std::chrono::steady_clock;

struct Command {
    const char* target;
    const char* method;
};
// Reads and a write, as a lobby mixes them.
const Command kMix[] = {{"PlayerGateway", "getPasswordExist"},
                        {"MessageGateway", "getUnreadsCount"},
                        {"FarmGateway", "hitBush"}};

// Where the clients post, and the device tokens they send.
class Peer {
public:
    virtual ~Peer() = default;
    virtual std::string Root() const = 0;
    virtual std::string Path() const = 0;
    virtual std::string Token(int client) = 0;
    virtual const char* Name() const = 0;
};

class LocalServerPeer : public Peer {
public:
    LocalServerPeer() : server_(server::ServerOptions{}) { server_.Start("127.0.0.1", 0); }
    ~LocalServerPeer() override { server_.Stop(); }
    std::string Root() const override { return server_.rootUrl(); }
    std::string Path() const override { return "gateway/gateway.php"; }
    // Each client gets an account of its own, load0 to load199, so the clients do not share a
    // token.
    std::string Token(int client) override {
        return server_.CreateAccount("load" + std::to_string(client)).token;
    }
    const char* Name() const override { return "the local server"; }

private:
    server::LocalServer server_;
};
using DefaultPeer = LocalServerPeer;

class GatewayLoadTest : public testsupport::EngineFixture {};

TEST_F(GatewayLoadTest, TwoHundredClientsOfFiftyCommandsEach) {
    DefaultPeer peer;
    // The state of one simulated client. It has one command in flight at a time, since the next is
    // sent from the answer to the last, so a single postedAt is enough to time it.
    struct Client {
        QGWwwObject* sender = nullptr;
        std::shared_ptr<platform::CurlTransport> transport;
        std::string token;
        int sent = 0;
        int answered = 0;
        int failures = 0;
        Clock::time_point postedAt;
    };
    // Sized once and never grown, so the references and indexes used by the hook and the callbacks
    // stay valid.
    std::vector<Client> clients(kClients);
    std::vector<double> latencies;
    latencies.reserve(kClients * kCommands);
    for (int i = 0; i < kClients; ++i) {
        Client& c = clients[static_cast<size_t>(i)];
        c.transport = std::make_shared<platform::CurlTransport>();
        c.sender = engine::GameObject::Create("QGWwwObject")->AddComponent<QGWwwObject>();
        c.sender->SetTransport(c.transport);
        c.sender->Host(peer.Root());
        c.sender->File(peer.Path());
        c.token = peer.Token(i);
    }
    // The transports were given to the senders directly and not installed as the platform's, so
    // the test polls them itself at the start of each frame.
    runtime().AddHook(engine::Hook::BeginFrame, [&clients] {
        for (Client& c : clients) {
            c.transport->Poll();
        }
    });

    // Sends the next command of one client. It is a std::function so that the answer callback can
    // call it again by name, which makes each client a chain of send, answer, send, until its 50
    // commands are out.
    std::function<void(size_t)> sendNext = [&](size_t index) {
        Client& c = clients[index];
        // sent counts from 0, so 50 commands cycle through the mix as 17, 17 and 16 of its three
        // entries.
        const Command& command = kMix[c.sent % 3];
        core::Value args =
            core::Value::Table({{"device", "Linux"}, {"device_id", c.token}, {"version", 1000000}});
        if (std::string(command.method) == "hitBush") {
            args.AsTable()->Set("bush_id", 1);
        }
        ++c.sent;
        c.postedAt = Clock::now();
        c.sender->Call(
            core::Value(command.target), command.method, args,
            Ostrel::RemoteCallback([&, index](const core::Value& result) {
                // The index is captured by value because this runs after sendNext has returned;
                // the client is looked up again through it.
                Client& me = clients[index];
                latencies.push_back(
                    std::chrono::duration<double, std::milli>(Clock::now() - me.postedAt).count());
                ++me.answered;
                bool envelope = false;
                if (result.IsTable()) {
                    // UnserializeNewInstance throws on a malformed envelope, which counts as a
                    // failure here. It accepts a plain error table too, so the GatewayMessage key
                    // is checked as well. Errors listed inside an envelope do not count as
                    // failures.
                    try {
                        GatewayMessage::UnserializeNewInstance(result.AsTable());
                        envelope = result.AsTable()->Contains("GatewayMessage");
                    } catch (const std::exception&) {
                    }
                }
                if (!envelope) {
                    ++me.failures;
                }
                if (me.sent < kCommands) {
                    sendNext(index);
                }
            }));
    };

    const auto start = Clock::now();
    for (size_t i = 0; i < clients.size(); ++i) {
        sendNext(i);
    }
    int answered = 0;
    int frames = 0;
    while (answered < kClients * kCommands &&
           std::chrono::duration<double>(Clock::now() - start).count() < kTimeLimitSeconds) {
        Step(1.0 / 60);
        ++frames;
        // Waits on the first client's transport only; the others get their turn in the poll of the
        // next Step.
        clients[0].transport->Wait(1);
        answered = 0;
        for (const Client& c : clients) {
            answered += c.answered;
        }
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();

    int failures = 0;
    for (const Client& c : clients) {
        failures += c.failures;
        EXPECT_EQ(c.sender->ActivedRequestsCount(), 0);
    }
    EXPECT_EQ(answered, kClients * kCommands) << "every command answered";
    EXPECT_EQ(failures, 0);
    ASSERT_FALSE(latencies.empty());
    std::sort(latencies.begin(), latencies.end());
    // Takes the sample at index p * (n - 1), rounded down, from the sorted list. With 10000
    // samples p50 reads index 4999 and p99 index 9899. The list must not be empty, or n - 1 would
    // wrap around, hence the ASSERT above.
    const auto pct = [&](double p) {
        return latencies[static_cast<size_t>(p * static_cast<double>(latencies.size() - 1))];
    };
    std::printf(
        "[ load ] against %s: %d clients x %d commands in %.2f s: %.0f commands/s; "
        "latency ms p50 %.2f p90 %.2f p99 %.2f max %.2f; %d frames (%.2f ms each)\n",
        peer.Name(), kClients, kCommands, seconds, answered / seconds, pct(0.5), pct(0.9),
        pct(0.99), latencies.back(), frames, 1000.0 * seconds / std::max(frames, 1));
    EXPECT_LT(seconds, 60.0);
}

}  // namespace
