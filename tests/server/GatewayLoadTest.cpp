/*
 * Puts the gateway under load from many client threads at once and checks that every reply is well
 * formed and that no payment is made twice. The accounts are made first, then each thread sends
 * its commands and records its own latencies, and after the join the main thread merges and prints
 * them. The printed figures are for reading; apart from the replies and balances only the total
 * time is tested.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

#include "ServerTestSupport.h"

namespace {

using servertest::Args;
using servertest::ServerFixture;
using servertest::TestClient;
using servertest::WireReply;

class GatewayLoadTest : public ServerFixture {
protected:
    // The default worker count, as the client's LOCAL site gets it.
    void Configure(server::ServerOptions& options) override {
        options.threads = server::ServerOptions{}.threads;
    }
};

// 200 clients, each on its own keep-alive connection, send 50 commands each (reads and writes
// mixed) at once. Every reply must be the right envelope for its caller; nothing may be lost.
TEST_F(GatewayLoadTest, TwoHundredClientsOfFiftyCommandsEach) {
    constexpr int kClients = 200;
    constexpr int kCommands = 50;
    std::vector<Account> accounts;
    // All accounts exist before the first thread starts, so the threads only read the vector and
    // their references into it stay valid.
    for (int i = 0; i < kClients; ++i) {
        accounts.push_back(NewAccount("load" + std::to_string(i)));
    }
    // One list per client, with the outer vector at its full size from the start. Each thread
    // appends to its own list only, so no lock is needed.
    std::vector<std::vector<double>> latencies(kClients);
    std::atomic<int> failures{0};
    std::atomic<int> answered{0};
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> threads;
    for (int i = 0; i < kClients; ++i) {
        threads.emplace_back([&, i] {
            TestClient client(server().port());
            const Account& me = accounts[static_cast<size_t>(i)];
            for (int n = 0; n < kCommands; ++n) {
                core::Value args =
                    Args({{"device", "Linux"}, {"device_id", me.token}, {"version", 100}});
                std::string target = "PlayerGateway";
                std::string method = "getPasswordExist";
                // Over 50 commands n % 3 is 0 and 1 seventeen times each and 2 sixteen times.
                // Every client therefore hits the same bush sixteen times, and a second payment
                // would move its balance off the 505 checked at the end.
                switch (n % 3) {
                    case 1:
                        target = "MessageGateway";
                        method = "getUnreadsCount";
                        break;
                    case 2:
                        target = "FarmGateway";
                        method = "hitBush";  // a write: the first one pays, the others are refused
                        args.AsTable()->Set("bush_id", 1);
                        break;
                }
                const auto t0 = std::chrono::steady_clock::now();
                const WireReply reply = client.Command(target, method, args);
                latencies[static_cast<size_t>(i)].push_back(
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                        .count());
                // A refused bush hit still counts as answered, since only the status and the
                // envelope are checked for it. The content is looked at for getPasswordExist
                // alone.
                const bool ok = reply.status == 200 && reply.IsEnvelope() &&
                                (n % 3 != 0 || reply.Data()->Get("exist") == core::Value(false));
                if (!ok) {
                    ++failures;
                } else {
                    ++answered;
                }
            }
        });
    }
    // The latency lists may be read only after every thread has ended.
    for (auto& t : threads) {
        t.join();
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::vector<double> all;
    for (const auto& l : latencies) {
        all.insert(all.end(), l.begin(), l.end());
    }
    std::sort(all.begin(), all.end());
    // Needs the sorted list and at least one entry. With 10000 latencies p50 reads index 4999, as
    // 0.5 * 9999 = 4999.5 is cut down.
    auto pct = [&](double p) {
        return all[static_cast<size_t>(p * static_cast<double>(all.size() - 1))];
    };
    std::printf(
        "[ load ] %d commands in %.2f s: %.0f commands/s; latency ms p50 %.2f p90 %.2f p99 %.2f "
        "max %.2f\n",
        kClients * kCommands, seconds, kClients * kCommands / seconds, pct(0.5), pct(0.9),
        pct(0.99), all.back());
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(answered.load(), kClients * kCommands);
    // Each account's bush paid exactly once.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM players WHERE soft_currency = 505"), kClients);
    // A wide bound that catches a stall, not a small slowdown.
    EXPECT_LT(seconds, 60.0);
}

}  // namespace
