// Two clients against the server, each as its own process, as two people would run them: both
// log in, meet through the match server and play a whole match, each printing one line for
// every turn (its own as it hands the turn over, the opponent's once it played back); the
// lines agree, and the replay the server keeps, played back, prints them again.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "server/storage/Database.h"
#include "server/storage/TeamStore.h"
#include "support/ChildProcess.h"
#include "support/NoTutorial.h"
#include "support/ServerProcess.h"
#include "support/TestCertificates.h"

namespace {

using Child = testsupport::ChildProcess;

// What two clients agree on: every turn's line whole (the purses as of the switch included)
// and the result without the times.
std::vector<std::string> Agreed(const std::string& out) {
    std::vector<std::string> lines;
    const std::regex line(R"((turn [^\n]+|match over: [^\n]+ after))");
    for (auto it = std::sregex_iterator(out.begin(), out.end(), line); it != std::sregex_iterator();
         ++it) {
        lines.push_back(it->str());
    }
    return lines;
}

// What a replay agrees on with the match: the same lines without the gold (a replay earns
// nothing).
std::vector<std::string> WithoutGold(std::vector<std::string> lines) {
    const std::regex gold(R"( gold [0-9]+/[0-9]+)");
    for (std::string& l : lines) {
        l = std::regex_replace(l, gold, "");
    }
    return lines;
}

// A server and two clients as processes; `serverFault` adds the server's fault options. The
// clients' outputs, the server's log and, when asked, the stored match watched again.
struct OnlineRun {
    std::vector<std::string> clients;
    std::vector<int> statuses;  // the clients' exit statuses
    std::string serverLog;
    // Each client's log (its standard error), read back for a failure's account.
    std::vector<std::string> clientLogs;
    // Options both clients are given.
    std::vector<std::string> clientArgs;
    // The clients' seeds (their scripts' and computer players' draws).
    std::string seeds[2] = {"1", "2"};
    // With watchStored: the first client's account watching the stored match by its number,
    // and the file that watch downloaded played again with no server at all.
    bool watchStored = false;
    std::string watched;
    std::string watchedOffline;
};

// Run against the running server (its address and database) before the match's clients start.
using BeforeMatch = std::function<void(const std::string& url, const std::string& db)>;

void PlayOnline(const std::filesystem::path& work, const std::vector<std::string>& serverFault,
                OnlineRun& run, const std::vector<std::string>& secondClient = {},
                const BeforeMatch& beforeMatch = nullptr) {
    std::filesystem::remove_all(work);
    std::filesystem::create_directories(work / "a");
    std::filesystem::create_directories(work / "b");
    const std::string db = (work / "server.db").string();

    testsupport::ServerProcess server;
    const std::filesystem::path serverLog = work / "server.log";
    ASSERT_TRUE(
        server.Start(ARENA_SERVER_PATH, db, serverLog, testsupport::NoTutorialAnd(serverFault)))
        << server.Log();
    const std::string url = server.url;
    if (beforeMatch) {
        beforeMatch(url, db);
        if (::testing::Test::HasFatalFailure()) {
            return;
        }
    }

    // A match lasts at most its round limit (some 500 s of game time, seconds in real time);
    // the guard only bounds a run that goes wrong.
    {
        Child a, b;
        for (auto [child, dir, seed] :
             {std::tuple{&a, "a", run.seeds[0]}, std::tuple{&b, "b", run.seeds[1]}}) {
            std::vector<std::string> args = {ARENA_CLIENT_PATH,
                                             "--match",
                                             "pvp",
                                             "--headless",
                                             "--fast",
                                             "--seed",
                                             seed,
                                             "--seconds",
                                             "900",
                                             "--server-url",
                                             url,
                                             "--data-dir",
                                             (work / dir).string()};
            args.insert(args.end(), run.clientArgs.begin(), run.clientArgs.end());
            if (child == &b) {
                args.insert(args.end(), secondClient.begin(), secondClient.end());
            }
            ASSERT_TRUE(child->Start(args, (work / (std::string(dir) + ".log")).string()));
        }
        run.clients = {a.Rest(), b.Rest()};
        run.statuses = {a.Wait(), b.Wait()};
    }
    for (const char* dir : {"a", "b"}) {
        std::ifstream clientLog(work / (std::string(dir) + ".log"));
        run.clientLogs.emplace_back(std::istreambuf_iterator<char>(clientLog),
                                    std::istreambuf_iterator<char>());
    }
    if (run.watchStored) {
        int64_t stored = 0;
        {
            auto store = server::Database::Open(db);
            auto q = store->Prepare("SELECT id FROM games WHERE replay IS NOT NULL");
            if (q.Step()) {
                stored = q.Int64(0);
            }
        }
        EXPECT_GT(stored, 0);
        Child watcher;
        ASSERT_TRUE(watcher.Start({ARENA_CLIENT_PATH, "--replay", std::to_string(stored), "--until",
                                   "match-end", "--headless", "--fast", "--server-url", url,
                                   "--data-dir", (work / "a").string()}));
        run.watched = watcher.Rest();
        const std::filesystem::path file =
            work / "a" / ("replay-" + std::to_string(stored) + ".bin");
        EXPECT_TRUE(std::filesystem::exists(file)) << file;
        std::filesystem::create_directories(work / "c");
        Child offline;
        ASSERT_TRUE(
            offline.Start({ARENA_CLIENT_PATH, "--replay", file.string(), "--until", "match-end",
                           "--headless", "--fast", "--data-dir", (work / "c").string()}));
        run.watchedOffline = offline.Rest();
    }
    server.Stop();
    std::ifstream log(serverLog);
    run.serverLog.assign(std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>());
}

// The lines of a log about connections and the match's end: what a failed run is read by.
std::string SessionLines(const std::string& log) {
    static const std::regex about(
        "drop|resum|left|lost|retry|restor|reconnect|session|expired|match over|leave|timed out|"
        "closing|refused|error",
        std::regex::icase);
    std::string lines;
    size_t start = 0;
    while (start < log.size()) {
        size_t end = log.find('\n', start);
        if (end == std::string::npos) {
            end = log.size();
        }
        const std::string line = log.substr(start, end - start);
        if (std::regex_search(line, about)) {
            lines += line + "\n";
        }
        start = end + 1;
    }
    return lines;
}

std::string SessionAccount(const OnlineRun& run) {
    std::string account = "server:\n" + SessionLines(run.serverLog);
    for (size_t k = 0; k < run.clientLogs.size(); ++k) {
        account += "client " + std::to_string(k + 1) + ":\n" + SessionLines(run.clientLogs[k]);
    }
    return account;
}

// Both clients printed a whole match, one line for every turn numbered from 1 without a gap,
// alike; the first client's lines.
std::vector<std::string> ExpectAgreement(const OnlineRun& run) {
    for (const std::string& out : run.clients) {
        EXPECT_NE(out.find("lobby ready"), std::string::npos) << out;
        EXPECT_NE(out.find("arena: online match"), std::string::npos) << out;
    }
    const std::vector<std::string> first = Agreed(run.clients.at(0));
    const std::vector<std::string> second = Agreed(run.clients.at(1));
    EXPECT_GE(first.size(), 3u) << run.clients[0];
    if (first.empty()) {
        return first;
    }
    EXPECT_EQ(first.back().rfind("match over: ", 0), 0u) << run.clients[0];
    for (size_t k = 0; k + 1 < first.size(); ++k) {
        EXPECT_EQ(first[k].rfind("turn " + std::to_string(k + 1) + " PLAYER_", 0), 0u) << first[k];
    }
    EXPECT_EQ(first, second) << SessionAccount(run);
    return first;
}

// The content's leading team role (content/team_roles.json).
constexpr int32_t kLeaderRole = 1;

std::filesystem::path WorkDir(const char* name) {
    return std::filesystem::temp_directory_path() /
           (std::string("arena-") + name + "-" + std::to_string(::getpid()));
}

TEST(OnlineMatchEndToEndTest, TwoClientsPlayAWholeMatchAlikeAndTheStoredReplayAgrees) {
    const std::filesystem::path work = WorkDir("online");
    OnlineRun run;
    run.watchStored = true;
    PlayOnline(work, {}, run);
    if (HasFatalFailure()) {
        return;
    }
    const std::vector<std::string> first = ExpectAgreement(run);
    // `arena --replay ID` logs in, fetches the stored match and prints the same lines.
    EXPECT_NE(run.watched.find("arena: replay "), std::string::npos) << run.watched;
    EXPECT_EQ(WithoutGold(Agreed(run.watched)), WithoutGold(first));
    // The file alone, with no server to read the defines from, plays with those the match
    // carries: the same lines again (on the test arena's defines its towers had other lives).
    EXPECT_EQ(WithoutGold(Agreed(run.watchedOffline)), WithoutGold(first));
    std::filesystem::remove_all(work);
}

TEST(OnlineMatchEndToEndTest, AClientWhoseConnectionDropsMidMatchResumesAndStillAgrees) {
    const std::filesystem::path work = WorkDir("online-drop");
    OnlineRun run;
    PlayOnline(work, {"--drop-after-moves", "9"}, run);
    if (HasFatalFailure()) {
        return;
    }
    EXPECT_NE(run.serverLog.find("(fault for tests)"), std::string::npos);
    EXPECT_NE(run.serverLog.find("resumed its session"), std::string::npos);
    EXPECT_NE(run.serverLog.find("retrieves the messages after"), std::string::npos);
    ExpectAgreement(run);
    std::filesystem::remove_all(work);
}

// A server whose certificate a private authority signed (made for the test): the gateway, the
// match and the social server speak TLS only. Clients told to trust the authority
// (--tls-authority) play a whole match alike, one of them in a team and so connected to the
// social server as well; one that is not told is refused at once and says why.
// The PEM files of a throw-away authority and of a server certificate it signed.
struct PemFiles {
    std::string cert, key, authority;
};
PemFiles WritePemFiles(const std::filesystem::path& folder) {
    const testsupport::TestCertificates certificates = testsupport::MakeTestCertificates();
    std::filesystem::create_directories(folder);
    const auto write = [&](const char* name, const std::string& text) {
        std::ofstream(folder / name) << text;
        return (folder / name).string();
    };
    return {write("cert.pem", certificates.serverCertificatePem),
            write("key.pem", certificates.serverKeyPem),
            write("authority.pem", certificates.authorityPem)};
}

TEST(OnlineMatchEndToEndTest, ClientsThatTrustAPrivateAuthorityPlayAMatchOverTls) {
    const std::filesystem::path work = WorkDir("online-tls");
    const std::filesystem::path pem = work.string() + "-pem";
    const PemFiles files = WritePemFiles(pem);
    OnlineRun run;
    run.clientArgs = {"--tls-authority", files.authority};
    // The first client's account, made by a first boot, leads a team: its lobby then opens the
    // social connection beside the gateway's and the match's.
    const auto teamUp = [&](const std::string& url, const std::string& db) {
        ASSERT_EQ(url.rfind("https://", 0), 0u) << url;
        Child client;
        ASSERT_TRUE(client.Start({ARENA_CLIENT_PATH, "--until", "lobby", "--headless", "--seconds",
                                  "120", "--server-url", url, "--data-dir", (work / "a").string(),
                                  "--tls-authority", files.authority},
                                 (work / "a-lobby.log").string()));
        const std::string out = client.Rest();
        ASSERT_NE(out.find("lobby ready"), std::string::npos) << out;
        auto store = server::Database::Open(db);
        auto players = store->Prepare("SELECT id FROM players");
        ASSERT_TRUE(players.Step());
        const auto player = static_cast<int32_t>(players.Int64(0));
        ASSERT_FALSE(players.Step());
        server::TeamStore teams(*store);
        const int32_t team = teams.Create({"Wolves", "Over TLS", "opened", "FR", 0}, 0);
        teams.AddMember(team, player, kLeaderRole, 0);
    };
    PlayOnline(work, {"--tls-cert", files.cert, "--tls-key", files.key}, run, {}, teamUp);
    if (HasFatalFailure()) {
        return;
    }
    ExpectAgreement(run);
    // The match and the social server took TLS logins on their sockets (they speak nothing
    // else), the team member's on the social server among them.
    for (const std::string& log : run.clientLogs) {
        EXPECT_EQ(log.find("certificate verification failed"), std::string::npos) << log;
        EXPECT_EQ(log.find("trying the HTTP tunnel"), std::string::npos) << log;
    }
    EXPECT_EQ(run.serverLog.find("TLS handshake with"), std::string::npos) << run.serverLog;
    EXPECT_NE(run.serverLog.find("logged into KarvendoRT_Game"), std::string::npos)
        << run.serverLog;
    EXPECT_NE(run.serverLog.find("logged into KarvendoRT_Social"), std::string::npos)
        << run.serverLog;
    std::filesystem::remove_all(work);
    std::filesystem::remove_all(pem);
}

// The last line a client printed.
std::string LastLine(const std::string& out) {
    std::string text = out;
    while (!text.empty() && text.back() == '\n') {
        text.pop_back();
    }
    return text.substr(text.rfind('\n') + 1);
}

// The server's record of the match's end, as the stored games hold it: its condition and
// winner ("PLAYER_1", "PLAYER_2", or "draw" for none), after the server's next start (which
// closes a match it stopped in, "interrupted").
std::pair<std::string, std::string> StoredEnd(const std::filesystem::path& work) {
    testsupport::ServerProcess again;
    EXPECT_TRUE(again.Start(ARENA_SERVER_PATH, (work / "server.db").string(),
                            work / "server-again.log", testsupport::kNoTutorial))
        << again.Log();
    again.Stop();
    auto store = server::Database::Open((work / "server.db").string());
    auto q = store->Prepare("SELECT condition, p1_win, p2_win FROM games");
    if (!q.Step()) {
        ADD_FAILURE() << "no game stored";
        return {};
    }
    std::pair<std::string, std::string> end{q.Text(0), q.Int(1)   ? "PLAYER_1"
                                                       : q.Int(2) ? "PLAYER_2"
                                                                  : "draw"};
    EXPECT_FALSE(q.Step()) << "a second game";
    return end;
}

// The server killed or its end lost at the match's last turn: the match's end is one fact for
// the server and both clients. Killed before anything is stored (its first end report or
// surrender), the match has no result anywhere: the next start closes it "interrupted", and
// both clients print the same last line and exit alike, whatever one's board had shown. Killed
// once the result is stored, before its end goes out, no client claims a result either, and the
// stored one stands. An end lost with the connection that carried it is told again when that
// client resumes: both clients print the server's result.
TEST(OnlineMatchEndToEndTest, AMatchsEndIsOneFactForTheServerAndBothClientsWhatEverBefallsIt) {
    struct Case {
        const char* fault;
        bool stored;  // the server stored the result
        bool told;    // both clients were told it
    };
    const Case cases[] = {
        {"--exit-at-end", false, false},
        {"--exit-after-store", true, false},
        {"--drop-at-end", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        const std::filesystem::path work = WorkDir("online-end");
        OnlineRun run;
        PlayOnline(work, {c.fault}, run);
        if (HasFatalFailure()) {
            return;
        }
        EXPECT_NE(run.serverLog.find("(fault for tests)"), std::string::npos) << run.serverLog;
        ASSERT_EQ(run.clients.size(), 2u);
        const auto [condition, winner] = StoredEnd(work);
        if (!c.told) {
            for (const std::string& out : run.clients) {
                EXPECT_NE(out.find("arena: online match"), std::string::npos) << out;
                EXPECT_EQ(out.find("match over: "), std::string::npos) << out;
                EXPECT_EQ(LastLine(out),
                          "arena: the match stopped before its end: the server "
                          "did not close the match")
                    << out << SessionAccount(run);
            }
            EXPECT_EQ(run.statuses, (std::vector<int>{1, 1}));
        } else {
            const std::vector<std::string> lines = ExpectAgreement(run);
            EXPECT_EQ(run.statuses, (std::vector<int>{0, 0})) << SessionAccount(run);
            EXPECT_NE(run.serverLog.find("its end again"), std::string::npos) << run.serverLog;
            ASSERT_FALSE(lines.empty());
            EXPECT_EQ(
                lines.back().rfind(
                    winner == "draw" ? "match over: draw" : "match over: " + winner + " won", 0),
                0u)
                << lines.back() << " against the stored " << winner;
        }
        if (c.stored) {
            EXPECT_NE(condition, "interrupted");
            EXPECT_NE(condition, "playing");
        } else {
            EXPECT_EQ(condition, "interrupted");
            EXPECT_EQ(winner, "draw");
        }
        if (!HasFailure()) {
            std::filesystem::remove_all(work);
        }
    }
}

// Without the authority the same server is refused at once, and the player reads why.
TEST(OnlineMatchEndToEndTest, AClientThatDoesNotTrustTheServersAuthorityIsRefusedAndSaysWhy) {
    const std::filesystem::path work = WorkDir("online-untrusted");
    std::filesystem::remove_all(work);
    const PemFiles files = WritePemFiles(work / "pem");
    testsupport::ServerProcess server;
    ASSERT_TRUE(server.Start(
        ARENA_SERVER_PATH, (work / "server.db").string(), work / "server.log",
        testsupport::NoTutorialAnd({"--tls-cert", files.cert, "--tls-key", files.key})))
        << server.Log();
    ASSERT_EQ(server.url.rfind("https://", 0), 0u) << server.url;
    Child client;
    ASSERT_TRUE(
        client.Start({ARENA_CLIENT_PATH, "--until", "lobby", "--headless", "--seconds", "3",
                      "--server-url", server.url, "--data-dir", (work / "client").string()}));
    const std::string out = client.Rest();
    server.Stop();
    EXPECT_EQ(out.find("lobby ready"), std::string::npos) << out;
    EXPECT_NE(out.find("pop-up \"Connection failed\": Failed to connect GameManager: SSL "
                       "certificate problem: unable to get local issuer certificate"),
              std::string::npos)
        << out;
    std::filesystem::remove_all(work);
}

TEST(OnlineMatchEndToEndTest, ABotClientPlaysAWholeMatchAgainstAPersonAlike) {
    const std::filesystem::path work = WorkDir("online-bot");
    OnlineRun run;
    PlayOnline(work, {}, run, {"--bot"});
    if (HasFatalFailure()) {
        return;
    }
    EXPECT_NE(run.clients.at(1).find("arena: online match (bot client)"), std::string::npos)
        << run.clients[1];
    ExpectAgreement(run);
    std::filesystem::remove_all(work);
}

// Each side's turn lines as hero levels: for every line, each hero's level in id order.
std::vector<std::vector<int>> Levels(const std::vector<std::string>& lines) {
    std::vector<std::vector<int>> levels;
    const std::regex hero(R"( ([0-9]+):[^/ ]+/([0-9]+)@)");
    for (const std::string& l : lines) {
        std::vector<int> line;
        for (auto it = std::sregex_iterator(l.begin(), l.end(), hero); it != std::sregex_iterator();
             ++it) {
            line.push_back(std::stoi((*it)[2]));
        }
        levels.push_back(std::move(line));
    }
    return levels;
}

// The two sides' decks of powers, one pair a match: the resurrection power first on every side
// (the cheapest slot, bought at once and active until a hero of the side dies, so that a saved
// hero comes back in most matches). The scripted client (the first), which buys its deck in
// slot order one a turn, holds the other powers: heroes' stats, attacks, structures, extra
// moves, heals, gold, the arena's spawn points (the teleportation needs a recall, which only the
// scripted client makes). The bot client buys by its own rules, few beyond the cheap ones: life
// and heal.
constexpr int kDecks[][2][4] = {
    {{236, 203, 205, 208}, {236, 218, 204, 209}}, {{236, 218, 206, 202}, {236, 218, 204, 209}},
    {{236, 221, 207, 201}, {236, 218, 204, 209}}, {{236, 210, 213, 235}, {236, 218, 204, 209}},
    {{236, 204, 209, 211}, {236, 218, 204, 209}}, {{236, 220, 228, 218}, {236, 218, 204, 209}}};

// Both clients' accounts first come to the lobby once (which makes them); then their four
// starter heroes are upgraded to tier 3, so that deaths from round 4 take levels the team
// level-ups buy back, their decks hold powers of every kind (heroes' stats, attacks, structures,
// extra moves, heals, the saving of a hero; at the shop's costs 2, 4, 6 and 8: kDecks), and
// their scores let the bot client buy.
void UpgradeAccounts(const std::filesystem::path& work, const std::string& url,
                     const std::string& db, const int (&decks)[2][4]) {
    for (const char* dir : {"a", "b"}) {
        Child client;
        ASSERT_TRUE(client.Start({ARENA_CLIENT_PATH, "--until", "lobby", "--headless", "--seconds",
                                  "120", "--server-url", url, "--data-dir", (work / dir).string()},
                                 (work / (std::string(dir) + "-lobby.log")).string()));
        const std::string out = client.Rest();
        ASSERT_NE(out.find("lobby ready"), std::string::npos) << out;
    }
    auto store = server::Database::Open(db);
    store->Exec(
        "INSERT OR IGNORE INTO collection (player_id, entity_id, tier, quantity) "
        "SELECT p.id, h.id, 3, 1 FROM players p, (SELECT 111 AS id UNION SELECT 112 UNION "
        "SELECT 113 UNION SELECT 114) h");
    store->Exec("UPDATE collection SET tier = 3 WHERE entity_id BETWEEN 111 AND 114");
    // The opponent's score is the bot client's player power: from 200 on, it buys.
    store->Exec("UPDATE players SET score = 300");
    auto players = store->Prepare("SELECT id FROM players ORDER BY id");
    std::vector<int64_t> ids;
    while (players.Step()) {
        ids.push_back(players.Int64(0));
    }
    ASSERT_EQ(ids.size(), 2u);
    for (size_t side = 0; side < 2; ++side) {
        for (int slot = 1; slot <= 4; ++slot) {
            store->Exec(
                "INSERT OR REPLACE INTO deck_slots "
                "(player_id, kind, slot, entity_id, cost_category) VALUES (" +
                std::to_string(ids[side]) + ", 'item', " + std::to_string(slot) + ", " +
                std::to_string(decks[side][slot - 1]) + ", " + std::to_string(2 * slot) + ")");
        }
    }
}

// Whether some hero's level rises from one turn line to the next.
bool SomeLevelRises(const std::vector<std::vector<int>>& levels) {
    for (size_t k = 0; k + 1 < levels.size(); ++k) {
        for (size_t h = 0; h < levels[k].size() && h < levels[k + 1].size(); ++h) {
            if (levels[k + 1][h] > levels[k][h]) {
                return true;
            }
        }
    }
    return false;
}

// The lines of a client's log that match `pattern`, in order, without their times: what the
// two clients must show alike.
std::vector<std::string> LogLines(const std::string& log, const std::regex& pattern) {
    std::vector<std::string> lines;
    for (auto it = std::sregex_iterator(log.begin(), log.end(), pattern);
         it != std::sregex_iterator(); ++it) {
        lines.push_back(it->str(1));
    }
    return lines;
}

// Two scripted clients whose upgraded heroes die and level up again, whose saved heroes come
// back, and whose decks' powers and per-turn items are bought and play, through the real match
// server: every turn line, gold and levels included, and the result agree, and so do the
// board's lines of the saved heroes. Whether a hero dies and is raised again before the end
// depends on the match, which the clients' timing changes (a loaded machine plays shorter
// ones): up to eight matches are played, each of which must agree, every deck pair once at
// least, until one holds a level-up, a saved hero came back on both clients, every power of the
// decks and both sides' life and resurrection powers have started on both clients, and so has
// every one of the nine per-turn items (the scripted client moves each slot on to its next item
// every turn of its own).
TEST(OnlineMatchEndToEndTest, UpgradedSidesThatLevelUpAndBuyTheirPowersAgreeLineForLine) {
    const std::filesystem::path work = WorkDir("online-levels");
    bool raised = false;
    bool saved = false;
    std::set<std::string> savers;
    std::set<int> deckPowers;     // every power of the scripted client's decks
    std::set<int> startedPowers;  // those started on both clients
    std::set<int> items;          // per-turn items started on both clients
    std::set<int> upgradedItems;  // those started above the shop's first level
    std::set<int> shown;          // powers whose effect some client's board showed
    for (const auto& pair : kDecks) {
        for (int card : pair[0]) {
            deckPowers.insert(card - 200);  // a power's card is 200 + its id
        }
    }
    std::set<std::string> bought;  // "client side": a power of the side started on the client
    const auto allStarted = [&] {
        return std::includes(startedPowers.begin(), startedPowers.end(), deckPowers.begin(),
                             deckPowers.end());
    };
    const std::regex savedLine(R"( I \[board\] (saved: hero [0-9]+ of side [12] back))");
    const std::regex powerLine(R"( I \[[a-z]+\] power ([0-9]+) of side [12] active)");
    const std::regex shownLine(R"( I \[board\] power ([0-9]+): )");
    const std::regex itemLine(R"( I \[[a-z]+\] item ([0-9]+) level [0-9]+ active in slot)");
    const std::regex upgradedItemLine(R"( I \[[a-z]+\] item ([0-9]+) level [12] active in slot)");
    constexpr size_t kItems = 9;  // the shop's nine per-turn items
    const auto onBoth = [](const OnlineRun& run, const std::regex& pattern) {
        std::set<int> both;
        if (run.clientLogs.size() != 2) {
            return both;
        }
        std::set<int> first;
        for (const std::string& id : LogLines(run.clientLogs[0], pattern)) {
            first.insert(std::stoi(id));
        }
        for (const std::string& id : LogLines(run.clientLogs[1], pattern)) {
            if (first.count(std::stoi(id)) != 0) {
                both.insert(std::stoi(id));
            }
        }
        return both;
    };
    // Every deck is played once at least, each side with its powers in turn, until a level-up,
    // a saved hero back and the start of every power of the decks are seen.
    for (int attempt = 0;
         attempt < 12 &&
         (!raised || !saved || savers.size() < 4 || !allStarted() || bought.size() < 4 ||
          items.size() < kItems || attempt < static_cast<int>(std::size(kDecks))) &&
         !HasFailure();
         ++attempt) {
        OnlineRun run;
        // Each match its own seeds, the same from one run of the test to the next.
        run.seeds[0] = std::to_string(attempt + 1);
        run.seeds[1] = std::to_string(attempt + 2);
        const auto& decks = kDecks[attempt % std::size(kDecks)];
        // Deaths take a level from the first round on, so that a short match has some to buy
        // back.
        PlayOnline(work, {"--define", "HERO_DEATH_NB_LEVEL_LOST_1=1"}, run, {"--bot"},
                   [&work, &decks](const std::string& url, const std::string& db) {
                       UpgradeAccounts(work, url, db, decks);
                   });
        if (HasFatalFailure()) {
            return;
        }
        const std::vector<std::string> first = ExpectAgreement(run);
        const std::vector<std::vector<int>> levels = Levels(first);
        // The heroes play at their tier, which no level-up passes.
        ASSERT_FALSE(levels.empty());
        int highest = 0;
        for (const std::vector<int>& line : levels) {
            for (int level : line) {
                highest = std::max(highest, level);
            }
        }
        EXPECT_EQ(highest, 3) << first.front();
        raised = raised || SomeLevelRises(levels);
        ASSERT_EQ(run.clientLogs.size(), 2u);
        // A hero saved by the resurrection power came back on both clients: the one that
        // decided the move and the one that played it back, the same heroes in the same order.
        const std::vector<std::string> savedA = LogLines(run.clientLogs[0], savedLine);
        const std::vector<std::string> savedB = LogLines(run.clientLogs[1], savedLine);
        EXPECT_EQ(savedA, savedB) << "the saved heroes of the two clients";
        saved = saved || (!savedA.empty() && savedA == savedB);
        // Every move closed by itself on both clients: the one that recorded it and the one
        // that played it back.
        for (const std::string& log : run.clientLogs) {
            EXPECT_EQ(log.find("forcing the move's end"), std::string::npos)
                << "a move closed by the watchdog";
        }
        // Both sides buy deck powers, and each client plays the other's back. The computer
        // saves for one goal at a time (a level-up, or one power) and buys during the other
        // side's turn only once 3 s of it have passed, so a short match may see none of its
        // powers: the purchases are counted over the matches.
        for (size_t client = 0; client < run.clientLogs.size(); ++client) {
            for (const char* side : {"of side 1 active", "of side 2 active"}) {
                if (run.clientLogs[client].find(side) != std::string::npos) {
                    bought.insert(std::to_string(client) + " " + side);
                }
            }
        }
        for (int power : onBoth(run, powerLine)) {
            startedPowers.insert(power);
        }
        for (int item : onBoth(run, itemLine)) {
            items.insert(item);
        }
        for (int item : onBoth(run, upgradedItemLine)) {
            upgradedItems.insert(item);
        }
        for (const std::string& log : run.clientLogs) {
            for (const std::string& id : LogLines(log, shownLine)) {
                shown.insert(std::stoi(id));
            }
        }
        // The hero savers, on both clients alike.
        for (const char* power : {"power 18 of side ", "power 36 of side "}) {
            for (const char* side : {"1 active", "2 active"}) {
                const std::string line = std::string(power) + side;
                if (run.clientLogs[0].find(line) != std::string::npos &&
                    run.clientLogs[1].find(line) != std::string::npos) {
                    savers.insert(line);
                }
            }
        }
    }
    EXPECT_TRUE(raised) << "no level-up in twelve matches";
    EXPECT_TRUE(saved) << "no saved hero came back on both clients in twelve matches";
    EXPECT_EQ(savers.size(), 4u) << "the life and resurrection powers of both sides started";
    EXPECT_EQ(bought.size(), 4u) << "each client saw both sides' powers start";
    for (int power : deckPowers) {
        EXPECT_EQ(startedPowers.count(power), 1u) << "power " << power << " on both clients";
    }
    // Both clients pick per-turn items, the scripted one every item in turn and the shop's
    // levels as its gold allows: all nine start on both clients, some above the first level.
    for (int item = 0; item < static_cast<int>(kItems); ++item) {
        EXPECT_EQ(items.count(item), 1u) << "item " << item << " on both clients";
    }
    EXPECT_FALSE(upgradedItems.empty()) << "no upgraded item started on both clients";
    // What the boards showed of the powers (docs/census.md's "power N" lines), for the reader.
    std::string effects;
    for (int power : shown) {
        effects += " " + std::to_string(power);
    }
    std::string started;
    for (int item : items) {
        started += " " + std::to_string(item);
    }
    std::cout << "powers whose effect a board showed:" << effects
              << "; per-turn items started on both clients:" << started << "\n";
    // A failed run's outputs and logs stay for reading.
    if (!HasFailure()) {
        std::filesystem::remove_all(work);
    }
}

// A training match: the client logs in to the server, plays the computer through the session
// of the game against it, and the server stores the game and takes its end once. The same
// seed plays the same match again.
TEST(OnlineMatchEndToEndTest, ATrainingMatchIsStoredAndEndedOnceAndASecondOneIsAGameOfItsOwn) {
    const std::filesystem::path work = WorkDir("training");
    std::filesystem::remove_all(work);
    std::filesystem::create_directories(work / "a");
    const std::string db = (work / "server.db").string();
    testsupport::ServerProcess server;
    ASSERT_TRUE(server.Start(ARENA_SERVER_PATH, db, work / "server.log", testsupport::kNoTutorial))
        << server.Log();
    const std::string url = server.url;
    const auto play = [&] {
        Child client;
        EXPECT_TRUE(client.Start({ARENA_CLIENT_PATH, "--match", "ai", "--headless", "--fast",
                                  "--seed", "3", "--seconds", "600", "--server-url", url,
                                  "--data-dir", (work / "a").string()}));
        return client.Rest();
    };
    const std::string first = play();
    EXPECT_NE(first.find("lobby ready"), std::string::npos) << first;
    EXPECT_NE(first.find("arena: training match, seed 3"), std::string::npos) << first;
    const std::vector<std::string> lines = Agreed(first);
    ASSERT_GE(lines.size(), 3u) << first;
    EXPECT_EQ(lines.back().rfind("match over: ", 0), 0u) << first;
    for (size_t k = 0; k + 1 < lines.size(); ++k) {
        EXPECT_EQ(lines[k].rfind("turn " + std::to_string(k + 1) + " PLAYER_", 0), 0u) << lines[k];
    }
    const std::regex ended(R"(training game ([0-9]+) ended, chest ([0-9]+))");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(first, m, ended)) << first;
    const int64_t gameId = std::stoll(m[1]);
    const int64_t chest = std::stoll(m[2]);
    const bool won = first.find("match over: PLAYER_2 won") != std::string::npos;
    EXPECT_EQ(chest, won ? 1 : 0) << first;
    {
        auto store = server::Database::Open(db);
        auto q = store->Prepare(
            "SELECT g.id, g.pid2 IS NULL, g.p1_win, g.condition, r.reported, r.chest_reward "
            "FROM games g JOIN match_results r ON r.game_id = g.id WHERE g.type = 'ia'");
        ASSERT_TRUE(q.Step());
        EXPECT_EQ(q.Int64(0), gameId);
        EXPECT_EQ(q.Int(1), 1);
        EXPECT_EQ(q.Int(2) != 0, won);
        EXPECT_EQ(q.Text(3), won ? "victory" : "defeat");
        EXPECT_EQ(q.Int(4), 1);
        EXPECT_EQ(q.Int64(5), chest);
        EXPECT_FALSE(q.Step());  // one game, ended once
    }
    // A second game of the account's, played to its end and stored apart. (Through the session
    // the same seed does not always give the same match yet: docs/computer-player.md.)
    const std::string second = play();
    const std::vector<std::string> secondLines = Agreed(second);
    ASSERT_GE(secondLines.size(), 3u) << second;
    EXPECT_EQ(secondLines.back().rfind("match over: ", 0), 0u) << second;
    std::smatch secondEnd;
    ASSERT_TRUE(std::regex_search(second, secondEnd, ended)) << second;
    EXPECT_NE(std::stoll(secondEnd[1]), gameId);
    {
        auto store = server::Database::Open(db);
        auto q = store->Prepare(
            "SELECT COUNT(*) FROM games WHERE type = 'ia' AND condition <> 'playing'");
        ASSERT_TRUE(q.Step());
        EXPECT_EQ(q.Int(0), 2);
    }
    server.Stop();
    std::filesystem::remove_all(work);
}

// A server that answers every gateway command late (as a loaded one would) sees the same training
// match as a prompt one, its length in game time included, and still takes its end: the client
// waits for the end report whatever the frames' pace, and counts the match up to its end screen.
// A second late is longer than the whole match takes with --fast, and the start's answer waits
// behind the lobby's last commands besides: the match is over before it knows its id, and still
// reports its end with it.
TEST(OnlineMatchEndToEndTest, ATrainingMatchAnsweredLatePlaysAlikeAndIsStillEnded) {
    const std::filesystem::path work = WorkDir("training-late");
    const auto play = [&](const std::vector<std::string>& fault) {
        std::filesystem::remove_all(work);
        std::filesystem::create_directories(work / "a");
        testsupport::ServerProcess server;
        EXPECT_TRUE(server.Start(ARENA_SERVER_PATH, (work / "server.db").string(),
                                 work / "server.log", testsupport::NoTutorialAnd(fault)))
            << server.Log();
        Child client;
        EXPECT_TRUE(client.Start({ARENA_CLIENT_PATH, "--match", "ai", "--headless", "--fast",
                                  "--seed", "3", "--seconds", "600", "--server-url", server.url,
                                  "--data-dir", (work / "a").string()}));
        std::string out = client.Rest();
        server.Stop();
        return out;
    };
    const std::regex kept(R"((turn [^\n]+|match over: [^\n]+ game time|training game [^\n]+))");
    const auto lines = [&](const std::string& out) {
        std::vector<std::string> found;
        for (auto it = std::sregex_iterator(out.begin(), out.end(), kept);
             it != std::sregex_iterator(); ++it) {
            found.push_back(it->str());
        }
        return found;
    };
    const std::string prompt = play({});
    const std::string late = play({"--answer-late", "1000"});
    const std::vector<std::string> promptLines = lines(prompt);
    ASSERT_GE(promptLines.size(), 4u) << prompt;
    EXPECT_NE(prompt.find("training game 1 ended, chest "), std::string::npos) << prompt;
    EXPECT_EQ(lines(late), promptLines) << late;
    std::filesystem::remove_all(work);
}

}  // namespace
