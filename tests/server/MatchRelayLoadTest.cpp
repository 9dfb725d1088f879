// The match server's relay under many matches at once on loopback: every client logs in,
// is paired, and the two sides of each match take turns sending moves that the other side
// must receive whole, once and in order. ARENA_RELAY_MATCHES sets the number of matches
// (default 200, 10 in the sanitizer builds; docs/match-server.md gives the figures).
#include <gtest/gtest.h>
#include <unistd.h>

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ServerTestSupport.h"
#include "SocketTestClient.h"
#include "server/storage/ProgressStore.h"

namespace {

using platform::SocketArray;
using platform::SocketObject;
using servertest::ServerFixture;
using sockettest::SocketTestClient;

constexpr int32_t kHeroes[] = {11, 12, 13, 14};
constexpr int kTurns = 4;
constexpr int kMovesPerTurn = 25;
constexpr double kWait = 60.0;  // seconds: a bound on each wait, not a figure

// The sanitizer builds check the relay's memory and threads, not its pace: a twentieth of the
// load keeps them clear of the slower accepts (at 40 matches some clients saw no hello reply).
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr int kDefaultMatches = 10;
#else
constexpr int kDefaultMatches = 200;
#endif

int CountFrom(const char* variable, int fallback) {
    const char* text = std::getenv(variable);
    const int n = text ? std::atoi(text) : 0;
    return n > 0 ? n : fallback;
}

int MatchCount() {
    return CountFrom("ARENA_RELAY_MATCHES", kDefaultMatches);
}

// The heap in use in bytes: every arena's chunks and the blocks mapped apart (glibc).
size_t HeapInUse() {
    const struct mallinfo2 info = ::mallinfo2();
    return info.uordblks + info.hblkhd;
}

// Threads that wait for each other, and for the test to let them on.
class Gate {
public:
    explicit Gate(int parties) : parties_(parties) {}
    // Counts the caller in, then waits until the test opens the gate (false: it never did).
    bool Pass(double seconds) {
        std::unique_lock lock(mutex_);
        ++arrived_;
        changed_.notify_all();
        return changed_.wait_for(lock, std::chrono::duration<double>(seconds),
                                 [&] { return open_; });
    }
    // Waits until every party (or one fewer for each that gave up) has come.
    bool AllCame(const std::atomic<int>& gaveUp, double seconds) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::duration<double>(seconds),
                                 [&] { return arrived_ + gaveUp.load() >= parties_; });
    }
    void Open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    void Nudge() { changed_.notify_all(); }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int parties_ = 0;
    int arrived_ = 0;
    bool open_ = false;
};

// The process's resident memory in bytes (Linux), 0 when it cannot be read.
size_t ResidentBytes() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (f == nullptr) {
        return 0;
    }
    unsigned long size = 0;
    unsigned long resident = 0;
    const int read = std::fscanf(f, "%lu %lu", &size, &resident);
    std::fclose(f);
    return read == 2 ? resident * static_cast<size_t>(::sysconf(_SC_PAGESIZE)) : 0;
}

class MatchRelayLoadTest : public ServerFixture {
protected:
    void Configure(server::ServerOptions& options) override {
        server::GameRules rules = server::GameRules::Defaults();
        for (int32_t hero : kHeroes) {
            rules.SetEntity({hero, true, {}, 1});
        }
        options.rules = rules;
        options.match.firstPlayer = 1;
        options.threads = 8;
        // The matches in a row end as their clients leave: the dropped sides are given up at
        // once rather than waited for, so that each match is over before the next begins.
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // The store is a file, so that the matches it keeps are not counted as memory.
        if (test == "MatchesInARowLeaveTheMemoryFlat") {
            options.socketResumeSeconds = 0.05;
            databaseFile_ = std::filesystem::temp_directory_path() /
                            ("arena-soak-" + std::to_string(::getpid()) + ".db");
            options.databasePath = databaseFile_.string();
        }
    }

    void TearDown() override {
        ServerFixture::TearDown();
        if (!databaseFile_.empty()) {
            std::error_code ignored;
            for (const char* suffix : {"", "-wal", "-shm"}) {
                std::filesystem::remove(databaseFile_.string() + suffix, ignored);
            }
        }
    }

    std::filesystem::path databaseFile_;

    Account PlayerWithDeck(const std::string& nickname) {
        const Account who = NewAccount(nickname);
        Store([&](server::Storage& s) {
            server::ProgressStore progress(s.database());
            for (int i = 0; i < 4; ++i) {
                s.collection().Grant(who.id, kHeroes[i], 1);
                progress.SetDeckSlot(who.id, {true, i + 1, kHeroes[i], 0});
            }
            return 0;
        });
        return who;
    }

    std::string TokenOfNewPlayer(const std::string& nickname) {
        return Call(PlayerWithDeck(nickname), "PlayerGateway", "getToken")
            .Section("token")
            .AsText();
    }

    // A move of the side: `times` sample times of `heroes` heroes (by default one of one) and
    // its gold. The first sample's x is the move's id.
    static SocketObject Move(int32_t id, int32_t side, int times = 1, int heroes = 1) {
        SocketArray zipped;
        for (int s = 0; s < 7; ++s) {
            if (s == 6) {
                SocketObject gold;
                gold.PutInt("player_id", side);
                gold.PutInt("value", 10);
                zipped.AddSocketObject(gold);
                continue;
            }
            SocketArray entries;
            for (int t = 0; s == 0 && t < times; ++t) {
                SocketArray at;
                for (int hero = 0; hero < heroes; ++hero) {
                    SocketObject sample;
                    sample.PutInt("id", (side == 1 ? 0 : 4) + hero);
                    sample.PutFloat("x", static_cast<float>(id + t));
                    sample.PutFloat("y", 2.0f + static_cast<float>(hero));
                    at.AddSocketObject(sample);
                }
                entries.AddSocketArray(at);
            }
            zipped.AddSocketArray(entries);
        }
        SocketObject m;
        m.PutSocketArray("zipped", zipped);
        m.PutInt("msgID", id);
        return m;
    }
    static SocketObject Switch(int32_t id, int32_t from) {
        SocketObject m;
        m.PutInt("player_turn", from == 1 ? 2 : 1);
        m.PutFloat("timer_bonus", 3.0f);
        m.PutInt("nblevelUp", 0);
        m.PutUtfString("turn_param", "0");
        m.PutInt(from == 1 ? "p1_gold" : "p2_gold", 12);
        m.PutInt("msgID", id);
        return m;
    }

    struct Tally {
        std::atomic<int> received{0};
        std::atomic<int> lost{0};        // a wait that ran out, or a message out of order
        std::atomic<int> unexpected{0};  // a moved sample that is not the one sent
        std::atomic<int> finished{0};
    };

    // One client: pairing, the start, then the turns (the first side sends first).
    void Play(const std::string& token, Tally& tally) {
        SocketTestClient client(server().matchPort());
        // All the clients connect at once: on a loaded machine the first answers take longer
        // than one client's.
        client.Enter(token, {}, 20.0);
        int32_t room = -1;
        if (!client.WaitResponse("5", kWait, &room)) {
            ++tally.lost;
            return;
        }
        client.Extension("10", {}, room);
        client.Extension("6", {}, room);  // the deck's line-up
        const auto rosters = client.WaitResponse("7", kWait);
        if (!rosters) {
            ++tally.lost;
            return;
        }
        const int32_t side = rosters->GetInt("player_id");
        client.Extension("4", {}, room);
        const auto start = client.WaitResponse("9", kWait);
        if (!start) {
            ++tally.lost;
            return;
        }
        int32_t onTurn = start->GetInt("first_player");
        int32_t sent = 0;
        int32_t expected = 0;
        for (int turn = 0; turn < kTurns; ++turn) {
            if (onTurn == side) {
                for (int k = 0; k < kMovesPerTurn; ++k) {
                    client.Extension("2", Move(sent++, side), room);
                }
                client.Extension("2", Switch(sent++, side), room);
            } else {
                for (;;) {
                    const auto message = client.WaitResponse("4", kWait);
                    if (!message || message->GetInt("msgID") != expected) {
                        ++tally.lost;
                        return;
                    }
                    ++expected;
                    ++tally.received;
                    if (message->ContainsKey("player_turn")) {
                        break;
                    }
                    const SocketObject sample = message->GetSocketArray("zipped")
                                                    .GetSocketArray(0)
                                                    .GetSocketArray(0)
                                                    .GetSocketObject(0);
                    if (sample.GetFloat("x") != static_cast<float>(expected - 1)) {
                        ++tally.unexpected;
                    }
                }
            }
            onTurn = onTurn == 1 ? 2 : 1;
        }
        ++tally.finished;
    }
};

TEST_F(MatchRelayLoadTest, ManyMatchesAtOnceRelayEveryMoveOnceAndInOrder) {
    const int matches = MatchCount();
    std::vector<std::string> tokens;
    for (int i = 0; i < 2 * matches; ++i) {
        tokens.push_back(TokenOfNewPlayer("load" + std::to_string(i)));
    }
    Tally tally;
    const auto began = std::chrono::steady_clock::now();
    {
        std::vector<std::thread> clients;
        for (const std::string& token : tokens) {
            clients.emplace_back([this, &token, &tally] { Play(token, tally); });
        }
        for (std::thread& t : clients) {
            t.join();
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    // Each match relays kTurns turns of kMovesPerTurn moves and a switch.
    const int relayed = matches * kTurns * (kMovesPerTurn + 1);
    std::printf("relay: %d matches, %d clients, %d messages relayed in %.2f s (%.0f /s)\n", matches,
                2 * matches, tally.received.load(), seconds, tally.received.load() / seconds);
    EXPECT_EQ(tally.lost.load(), 0);
    EXPECT_EQ(tally.unexpected.load(), 0);
    EXPECT_EQ(tally.finished.load(), 2 * matches);
    EXPECT_EQ(tally.received.load(), relayed);
}

// Many matches in flight at once (ARENA_FLIGHT_MATCHES, default 400): what the server took for
// them while they relayed their moves stays within twice the byte forms of those moves, which it
// keeps for their replays (docs/match-server.md). The sanitizer builds' allocators keep memory
// on purpose: they play a few matches unmeasured.
TEST_F(MatchRelayLoadTest, MatchesInFlightHoldTheirStreamsAsTheBytesRelayed) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    const int matches = CountFrom("ARENA_FLIGHT_MATCHES", 10);
    const bool measured = false;
#else
    const int matches = CountFrom("ARENA_FLIGHT_MATCHES", 400);
    const bool measured = true;
#endif
    constexpr int kMoves = 20;
    std::vector<std::string> tokens;
    for (int i = 0; i < 2 * matches; ++i) {
        tokens.push_back(TokenOfNewPlayer("flight" + std::to_string(i)));
    }
    Gate started(2 * matches);
    Gate relayed(2 * matches);
    std::atomic<int> gaveUp{0};
    std::atomic<int> lost{0};
    std::atomic<int> ended{0};
    std::atomic<size_t> bytes{0};
    const auto play = [&](const std::string& token) {
        SocketTestClient client(server().matchPort());
        const auto giveUp = [&] {
            ++gaveUp;
            ++lost;
            started.Nudge();
            relayed.Nudge();
        };
        client.Enter(token, {}, 20.0);
        int32_t room = -1;
        if (!client.WaitResponse("5", kWait, &room)) {
            return giveUp();
        }
        client.Extension("10", {}, room);
        client.Extension("6", {}, room);
        const auto rosters = client.WaitResponse("7", kWait);
        client.Extension("4", {}, room);
        if (!rosters || !client.WaitResponse("9", kWait)) {
            return giveUp();
        }
        const int32_t side = rosters->GetInt("player_id");
        if (!started.Pass(kWait)) {
            return giveUp();
        }
        if (side == 1) {
            for (int32_t id = 0; id < kMoves; ++id) {
                // As a real move is built: 80 sample times of the four heroes, about 9 kB.
                const SocketObject move = Move(id, side, 80, 4);
                bytes += move.ToBinary().size();
                client.Extension("2", move, room);
            }
            client.Sync(kWait);
        } else {
            for (int32_t id = 0; id < kMoves; ++id) {
                const auto message = client.WaitResponse("4", kWait);
                if (!message || message->GetInt("msgID") != id) {
                    return giveUp();
                }
            }
        }
        if (!relayed.Pass(kWait)) {
            return giveUp();
        }
        if (side == 2) {
            client.Extension("7", {}, room);  // gives up: the match ends for both
        }
        if (client.WaitResponse("10", kWait)) {
            ++ended;
        }
    };
    std::vector<std::thread> clients;
    for (const std::string& token : tokens) {
        clients.emplace_back([&play, &token] { play(token); });
    }
    const bool allStarted = started.AllCame(gaveUp, 3 * kWait);
    const size_t before = HeapInUse();
    started.Open();
    const bool allRelayed = relayed.AllCame(gaveUp, 3 * kWait);
    const size_t during = HeapInUse();
    relayed.Open();
    for (std::thread& t : clients) {
        t.join();
    }
    const double grown = static_cast<double>(during) - static_cast<double>(before);
    std::printf(
        "in flight: %d matches, %.1f MB of moves relayed; the heap grew by %.1f MB while they "
        "were relayed (%.2f times)\n",
        matches, bytes.load() / 1e6, grown / 1e6, grown / static_cast<double>(bytes.load()));
    ASSERT_TRUE(allStarted);
    ASSERT_TRUE(allRelayed);
    EXPECT_EQ(lost.load(), 0);
    EXPECT_EQ(ended.load(), 2 * matches);
    if (measured) {
        EXPECT_LE(grown, 2.0 * static_cast<double>(bytes.load()));
    }
}

// Matches one after another: what a match held is given back when it ends, so that the
// server's memory stays where the first match left it (ARENA_SOAK_MATCHES, default 200; 20 in
// the sanitizer builds, whose allocators keep freed memory on purpose and are not measured).
TEST_F(MatchRelayLoadTest, MatchesInARowLeaveTheMemoryFlat) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    const int matches = CountFrom("ARENA_SOAK_MATCHES", 20);
    const bool measured = false;
#else
    const int matches = CountFrom("ARENA_SOAK_MATCHES", 200);
    const bool measured = true;
#endif
    size_t afterFirst = 0;
    size_t peak = 0;
    // The same two players, each match with fresh tokens.
    const Account one = PlayerWithDeck("soak1");
    const Account two = PlayerWithDeck("soak2");
    for (int m = 0; m < matches; ++m) {
        const std::string first = Call(one, "PlayerGateway", "getToken").Section("token").AsText();
        const std::string second = Call(two, "PlayerGateway", "getToken").Section("token").AsText();
        Tally tally;
        std::thread one([&] { Play(first, tally); });
        std::thread two([&] { Play(second, tally); });
        one.join();
        two.join();
        ASSERT_EQ(tally.finished.load(), 2) << "match " << m;
        ASSERT_EQ(tally.lost.load(), 0) << "match " << m;
        const size_t now = ResidentBytes();
        if (m == 0) {
            afterFirst = now;
        }
        peak = std::max(peak, now);
    }
    const size_t last = ResidentBytes();
    // Then many at once: what they held goes back once they are over.
    constexpr int kAtOnce = 25;
    std::vector<std::string> tokens;
    for (int i = 0; i < 2 * kAtOnce; ++i) {
        tokens.push_back(TokenOfNewPlayer("burst" + std::to_string(i)));
    }
    Tally burst;
    {
        std::vector<std::thread> clients;
        for (const std::string& token : tokens) {
            clients.emplace_back([this, &token, &burst] { Play(token, burst); });
        }
        for (std::thread& t : clients) {
            t.join();
        }
    }
    EXPECT_EQ(burst.finished.load(), 2 * kAtOnce);
    // The dropped sides are given up after the resume window.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // One more match, whose end comes after every match of the burst ended.
    {
        Tally tally;
        const std::string first = Call(one, "PlayerGateway", "getToken").Section("token").AsText();
        const std::string second = Call(two, "PlayerGateway", "getToken").Section("token").AsText();
        std::thread a([&] { Play(first, tally); });
        std::thread b([&] { Play(second, tally); });
        a.join();
        b.join();
        EXPECT_EQ(tally.finished.load(), 2);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const size_t afterBurst = ResidentBytes();
    std::printf(
        "soak: %d matches in a row; resident %.1f MB after the first, %.1f MB after the "
        "last, %.1f MB at most; %.1f MB after %d more at once had ended\n",
        matches, afterFirst / 1e6, last / 1e6, peak / 1e6, afterBurst / 1e6, kAtOnce);
    if (measured && afterFirst > 0) {
        EXPECT_LE(static_cast<double>(last), 1.10 * static_cast<double>(afterFirst));
    }
}

}  // namespace
