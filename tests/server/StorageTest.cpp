/*
 * Tests the SQLite storage layer: the migration steps and what they do to rows already stored,
 * then accounts, wallets, statements, transactions and write failures. The tests of single
 * migrations apply the steps up to a chosen point, insert rows as plain SQL in the schema of that
 * time, apply the full list and read the rows back. A ":memory:" database lives only as long as
 * its connection, so the test of persistence uses a real file in a TempDir.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include "server/storage/Migrations.h"
#include "server/storage/Storage.h"

namespace {

namespace fs = std::filesystem;

// A folder of its own for one test, removed with all its contents at the end of the scope. Declare
// it before any storage that opens a file in it, so that the storage is destroyed, and its file
// closed, first.
class TempDir {
public:
    TempDir()
        : path_(fs::temp_directory_path() / ("arena-server-test-" + std::to_string(::getpid()) +
                                             "-" + std::to_string(counter_++))) {
        fs::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    fs::path operator/(const std::string& name) const { return path_ / name; }

private:
    // Shared by all instances, so two folders in the same process get different names; the process
    // id separates parallel runs.
    static inline int counter_ = 0;
    fs::path path_;
};

TEST(Storage, MigratesOnceAndKeepsTheRecordOfItsSteps) {
    auto db = server::Database::Open(":memory:");
    EXPECT_EQ(server::SchemaVersion(*db), 0);
    const int latest = server::SchemaMigrations().back().version;
    EXPECT_EQ(server::ApplyMigrations(*db), latest);
    EXPECT_EQ(server::ApplyMigrations(*db), latest);  // nothing applied twice
    auto q = db->Prepare("SELECT COUNT(*) FROM schema_migrations");
    ASSERT_TRUE(q.Step());
    // The table holds one row per step, so a step applied or recorded a second time would make the
    // count too high.
    EXPECT_EQ(q.Int(0), static_cast<int>(server::SchemaMigrations().size()));
}

TEST(Storage, ALaterStepExtendsTheSchemaAndAFailingStepChangesNothing) {
    auto db = server::Database::Open(":memory:");
    std::vector<server::Migration> steps = server::SchemaMigrations();
    server::ApplyMigrations(*db, steps);
    const int base = steps.back().version;

    // This step is good and must survive the failure of the next one: steps commit one by one, not
    // as a whole list.
    steps.push_back(
        {base + 1, "chests", "CREATE TABLE chests (id INTEGER PRIMARY KEY, kind TEXT)"});
    // Fails at its second statement, because the step before has already created chests; by then
    // the first statement has created half.
    steps.push_back({base + 2, "broken", "CREATE TABLE half (x INTEGER); CREATE TABLE chests (y)"});
    EXPECT_THROW(server::ApplyMigrations(*db, steps), server::StorageError);
    EXPECT_EQ(server::SchemaVersion(*db), base + 1);
    auto half = db->Prepare("SELECT COUNT(*) FROM sqlite_master WHERE name = 'half'");
    ASSERT_TRUE(half.Step());
    EXPECT_EQ(half.Int(0), 0);  // the failed step's first table was rolled back with it

    // A version 1 after the latest one breaks the ascending order, and the list is refused for
    // that although the SQL itself is harmless.
    std::vector<server::Migration> unordered = server::SchemaMigrations();
    unordered.push_back({1, "again", "SELECT 1"});
    EXPECT_THROW(server::ApplyMigrations(*db, unordered), server::StorageError);
}

TEST(Storage, RefusesADatabaseOfALaterServer) {
    auto db = server::Database::Open(":memory:");
    server::ApplyMigrations(*db);
    // Stands for a step that this server's list does not have, with a version above its latest.
    db->Exec("INSERT INTO schema_migrations (version, name, applied_at) VALUES (999, 'future', 0)");
    try {
        server::ApplyMigrations(*db);
        // FAIL returns from the test and throws no StorageError, so the handler below sees only
        // the server's own refusal.
        FAIL() << "accepted a newer schema";
    } catch (const server::StorageError& e) {
        EXPECT_NE(std::string(e.what()).find("newer"), std::string::npos);
    }
}

TEST(Storage, AFileDatabaseKeepsAccountsAndNeverTheirTokens) {
    TempDir dir;
    const std::string path = (dir / "arena.db").string();
    std::string token;
    {
        // The inner scope closes the first storage, so what the second one finds must have come
        // from the file.
        server::Storage storage(path);
        token = storage.players().Create("alice", 1000, 5, 6).token;
    }
    server::Storage reopened(path);
    const auto alice = reopened.players().FindByToken(token);
    ASSERT_TRUE(alice.has_value());
    EXPECT_EQ(alice->nickname, "alice");
    EXPECT_EQ(alice->softCurrency, 5);
    EXPECT_FALSE(reopened.players().FindByToken(token + "x").has_value());
    // In write-ahead mode fresh rows may still sit in the separate log file. The checkpoint moves
    // them into the main file, the only one scanned below.
    reopened.database().Exec("PRAGMA wal_checkpoint(TRUNCATE)");

    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Finding the nickname proves that the scan reaches the account's row; without it, the absence
    // of the token would prove nothing.
    EXPECT_NE(bytes.find("alice"), std::string::npos);
    EXPECT_EQ(bytes.find(token), std::string::npos);
}

TEST(Storage, WalletsNeverGoBelowZeroNorPast32Bits) {
    server::Storage storage(":memory:");
    const int32_t id = storage.players().Create("alice", 0, 10, 0).id;
    // 10 - 11 would be -1, so the change is refused and the wallet keeps its 10, which the next
    // call spends exactly. The other currency is then filled to the 32-bit maximum, where adding 1
    // is refused too.
    EXPECT_FALSE(storage.players().ChangeCurrencies(id, -11, 0));
    EXPECT_TRUE(storage.players().ChangeCurrencies(id, -10, 0));
    EXPECT_TRUE(storage.players().ChangeCurrencies(id, 0, 2147483647));
    EXPECT_FALSE(storage.players().ChangeCurrencies(id, 0, 1));
    const auto p = storage.players().Find(id);
    EXPECT_EQ(p->softCurrency, 0);
    EXPECT_EQ(p->hardCurrency, 2147483647);
}

TEST(Storage, AStatementInUseIsNotReusedUnderneathItsCaller) {
    server::Storage storage(":memory:");
    storage.players().Create("a", 0);
    storage.players().Create("b", 0);
    auto outer = storage.database().Prepare("SELECT id FROM players ORDER BY id");
    std::vector<int32_t> seen;
    while (outer.Step()) {
        seen.push_back(outer.Int(0));
        // The same text again while the outer one still steps.
        auto inner = storage.database().Prepare("SELECT id FROM players ORDER BY id");
        ASSERT_TRUE(inner.Step());
        // The inner query must start at the first row in both rounds. Were it handed the outer's
        // statement, its Step would move the outer cursor on, and the ids and the number of rounds
        // would come out wrong.
        EXPECT_EQ(inner.Int(0), seen.front());
    }
    EXPECT_EQ(seen.size(), 2u);
}

}  // namespace

namespace {

int64_t Count(server::Database& db, const std::string& sql) {
    auto q = db.Prepare(sql);
    return q.Step() ? q.Int64(0) : -1;
}

// A store as the server before games against the computer left it: two accounts, their
// finished match with its results, and a later game since deleted (its id must not come back).
std::unique_ptr<server::Database> StoreBeforeComputerGames() {
    auto db = server::Database::Open(":memory:");
    std::vector<server::Migration> steps;
    for (const server::Migration& step : server::SchemaMigrations()) {
        // Versions up to 11 make the older schema; the steps after it are left for the test to
        // apply.
        if (step.version <= 11) {
            steps.push_back(step);
        }
    }
    server::ApplyMigrations(*db, steps);
    // Game 9 is inserted and deleted again, so the highest id ever used (9) differs from the
    // highest one still stored (5). That lets the test tell whether the id counter survives the
    // migration.
    db->Exec(
        "INSERT INTO players (id, token_hash, nickname, created_at) VALUES (1, 'a', 'alice', 0), "
        "(2, 'b', 'bob', 0);"
        "INSERT INTO games (id, type, date, pid1, pid2, p1_win, p2_win, condition, replay) "
        "VALUES (5, 'classic', 10, 1, 2, 1, 0, 'victory', x'0102'), "
        "(9, 'classic', 20, 2, 1, 0, 0, 'draw', NULL);"
        "INSERT INTO match_results (game_id, player_id, side, win, reported) VALUES "
        "(5, 1, 1, 1, 1), (5, 2, 2, 0, 0);"
        "DELETE FROM games WHERE id = 9;");
    return db;
}

}  // namespace

TEST(Storage, ComputerGamesNeedNoSecondAccountAndTheStoredMatchesStayAsTheyWere) {
    auto db = StoreBeforeComputerGames();
    EXPECT_EQ(server::ApplyMigrations(*db), server::SchemaMigrations().back().version);

    // The stored match, its replay and its results are all still there, under the same id.
    EXPECT_EQ(Count(*db,
                    "SELECT COUNT(*) FROM games WHERE id = 5 AND pid2 = 2 AND p1_win = 1 "
                    "AND condition = 'victory' AND replay = x'0102'"),
              1);
    // Both results must survive: rebuilding the games table with cascading deletes active could
    // empty this one.
    EXPECT_EQ(Count(*db, "SELECT COUNT(*) FROM match_results WHERE game_id = 5"), 2);
    EXPECT_EQ(Count(*db, "SELECT COUNT(*) FROM match_results WHERE reported = 1"), 1);
    // Three names are searched and two must be found; a leftover games_rebuilt beside the other
    // two would make it three.
    EXPECT_EQ(Count(*db,
                    "SELECT COUNT(*) FROM sqlite_master WHERE name IN "
                    "('games_by_pid1', 'games_by_pid2', 'games_rebuilt')"),
              2);
    // Ids keep counting past the deleted game.
    db->Exec(
        "INSERT INTO games (type, date, pid1, pid2, p1_win, p2_win, condition) "
        "VALUES ('ia', 30, 1, NULL, 0, 0, 'playing')");
    // Counting on from the highest stored id would give 6 and hand out ids that were used before;
    // 10 follows the deleted 9.
    EXPECT_EQ(db->LastInsertId(), 10);
    // Only a game against the computer goes without a second account.
    EXPECT_THROW(db->Exec("INSERT INTO games (type, date, pid1, pid2, p1_win, p2_win, condition) "
                          "VALUES ('classic', 30, 1, NULL, 0, 0, 'playing')"),
                 server::StorageError);
    // The references hold both ways: to an account, and from the results to their game.
    EXPECT_THROW(db->Exec("INSERT INTO games (type, date, pid1, pid2, p1_win, p2_win, condition) "
                          "VALUES ('classic', 30, 1, 77, 0, 0, 'playing')"),
                 server::StorageError);
    EXPECT_THROW(db->Exec("INSERT INTO match_results (game_id, player_id, side) VALUES (77, 1, 1)"),
                 server::StorageError);
    // This setting belongs to the connection. If a migration switched it off and not on again,
    // later statements on the connection would go unchecked.
    EXPECT_EQ(Count(*db, "PRAGMA foreign_keys"), 1);
    // Deleting the game takes its two results with it, and no others were stored, so the table
    // ends up empty.
    db->Exec("DELETE FROM games WHERE id = 5");
    EXPECT_EQ(Count(*db, "SELECT COUNT(*) FROM match_results"), 0);
}

TEST(Storage, TheTutorialStepMovesAccountsStillAtTheOldStartToTheFirstStep) {
    auto db = server::Database::Open(":memory:");
    std::vector<server::Migration> steps = server::SchemaMigrations();
    std::vector<server::Migration> before;
    for (const server::Migration& step : steps) {
        // The step is found by its name, so the test stays right when its place in the list
        // changes.
        if (std::string(step.name) == "tutorial state") {
            break;
        }
        before.push_back(step);
    }
    // If the name were not found, all the steps would be in the first batch and the second run
    // would have nothing to do.
    ASSERT_LT(before.size(), steps.size());
    server::ApplyMigrations(*db, before);
    for (int id : {1, 2}) {
        db->Prepare(
              "INSERT INTO players (id, token_hash, nickname, created_at) VALUES (?, ?, '', 0)")
            .Bind(id, "t" + std::to_string(id))
            .Run();
    }
    // Account 1 is at step 0 with the default mode and is moved to step 1; account 2, at mode 2
    // and step 3, must stay as it is.
    db->Exec("INSERT INTO player_progress (player_id, tutorial_step, started_at) VALUES (1, 0, 0)");
    db->Exec(
        "INSERT INTO player_progress (player_id, tutorial_mode, tutorial_step, started_at) "
        "VALUES (2, 2, 3, 0)");
    server::ApplyMigrations(*db, steps);
    auto q = db->Prepare(
        "SELECT player_id, tutorial_mode, tutorial_step, tutorial_skipped FROM player_progress "
        "ORDER BY player_id");
    std::vector<std::string> rows;
    while (q.Step()) {
        rows.push_back(std::to_string(q.Int(0)) + ":" + std::to_string(q.Int(1)) + "/" +
                       std::to_string(q.Int(2)) + "/" + std::to_string(q.Int(3)));
    }
    // Each text reads player:mode/step/skipped.
    EXPECT_EQ(rows, (std::vector<std::string>{"1:0/1/0", "2:2/3/0"}));
}

// The deck powers' step: an account's item slots, set up with the per-turn items' cost
// categories (1, 1, 2, 3), take the shop's four costs and the starter's powers of those costs;
// the cards it held stay, and the starter's powers are added to them.
TEST(Storage, TheDeckPowersStepGivesItemSlotsTheShopsCostsAndTheStartersPowers) {
    auto db = server::Database::Open(":memory:");
    std::vector<server::Migration> before;
    for (const server::Migration& step : server::SchemaMigrations()) {
        if (std::string(step.name) == "deck powers") {
            break;
        }
        before.push_back(step);
    }
    server::ApplyMigrations(*db, before);
    // Slots 2 and 3 hold 206 and 202, which the collection lacks, and slot 4 holds 0. So the step
    // meets owned, unowned and empty item slots, next to a hero slot that it must leave alone.
    db->Exec(
        "INSERT INTO players (id, token_hash, nickname, created_at) VALUES (1, 'a', 'alice', 0);"
        "INSERT INTO collection (player_id, entity_id, tier, quantity, seen) VALUES "
        "(1, 111, 1, 1, 1), (1, 201, 2, 4, 1), (1, 204, 3, 9, 1);"
        "INSERT INTO deck_slots (player_id, kind, slot, entity_id, cost_category) VALUES "
        "(1, 'hero', 1, 111, 0), (1, 'item', 1, 201, 1), (1, 'item', 2, 206, 1), "
        "(1, 'item', 3, 202, 2), (1, 'item', 4, 0, 3);");
    // Runs all the remaining steps, so the rows expected below are those after the whole list and
    // not just after this one step.
    server::ApplyMigrations(*db);
    auto q = db->Prepare(
        "SELECT kind, slot, entity_id, cost_category FROM deck_slots ORDER BY kind, slot");
    std::vector<std::string> slots;
    while (q.Step()) {
        slots.push_back(q.Text(0) + std::to_string(q.Int(1)) + ":" + std::to_string(q.Int(2)) +
                        "/" + std::to_string(q.Int(3)));
    }
    // Each text reads kind, slot:entity/cost. The four item slots end at costs 2, 4, 6 and 8.
    EXPECT_EQ(slots, (std::vector<std::string>{"hero1:111/0", "item1:204/2", "item2:207/4",
                                               "item3:208/6", "item4:203/8"}));
    auto c = db->Prepare(
        "SELECT entity_id, tier, quantity FROM collection WHERE player_id = 1 ORDER BY entity_id");
    std::vector<std::string> cards;
    while (c.Step()) {
        cards.push_back(std::to_string(c.Int(0)) + ":" + std::to_string(c.Int(1)) + "x" +
                        std::to_string(c.Int(2)));
    }
    // The owned heal keeps its tier and copies.
    EXPECT_EQ(cards, (std::vector<std::string>{"111:1x1", "201:2x4", "203:1x1", "204:3x9",
                                               "207:1x1", "208:1x1"}));
}

namespace {

// A transaction opened inside another is a savepoint of it: its rollback undoes its own rows
// only, and what it commits is kept or undone with the outer one.
TEST(Storage, ATransactionInsideAnotherRollsBackOnlyItsOwnRows) {
    auto db = server::Database::Open(":memory:");
    db->Exec("CREATE TABLE t (v INTEGER)");
    const auto count = [&] {
        auto q = db->Prepare("SELECT COUNT(*) FROM t");
        return q.Step() ? q.Int64(0) : -1;
    };
    {
        server::Transaction outer(*db);
        db->Exec("INSERT INTO t VALUES (1)");
        try {
            server::Transaction inner(*db);
            db->Exec("INSERT INTO t VALUES (2)");
            // Leaving the block by an exception destroys inner without a Commit, which takes back
            // row 2 and leaves row 1 in the outer transaction.
            throw std::runtime_error("inner fails");
        } catch (const std::runtime_error&) {
        }
        {
            server::Transaction kept(*db);
            db->Exec("INSERT INTO t VALUES (3)");
            kept.Commit();
        }
        // Committing the inner one only ends its savepoint; the outer transaction stays open and
        // still decides about row 3.
        EXPECT_TRUE(db->InTransaction());
        outer.Commit();
    }
    EXPECT_FALSE(db->InTransaction());
    // Rows 1 and 3 remain.
    EXPECT_EQ(count(), 2);
    {
        server::Transaction outer(*db);
        // Declared after outer and so destroyed before it: a savepoint has to end before the
        // transaction around it.
        server::Transaction inner(*db);
        db->Exec("INSERT INTO t VALUES (4)");
        inner.Commit();
    }  // the outer one goes without its commit: both undone
    EXPECT_EQ(count(), 2);
}

}  // namespace

namespace {

// A full disk or a store that cannot be written is a failure of its own: the gateway says so
// and the client stops retrying. Any other failure stays a plain storage error.
TEST(Storage, AFullOrReadOnlyDatabaseIsUnwritable) {
    auto full = server::Database::Open(":memory:");
    full->Exec("CREATE TABLE t (b BLOB)");
    int64_t pages = 0;
    {
        // The scope ends the query before the limit is changed below.
        auto q = full->Prepare("PRAGMA page_count");
        ASSERT_TRUE(q.Step());
        pages = q.Int64(0);
    }
    // Caps the database at its present size. The 100000-byte blob is larger than the biggest page
    // SQLite allows (65536 bytes), so it needs new pages and the insert fails as on a full disk.
    full->Exec("PRAGMA max_page_count = " + std::to_string(pages));
    EXPECT_THROW(full->Prepare("INSERT INTO t VALUES (?)").Bind(core::Bytes(100000, 1)).Run(),
                 server::StorageUnwritable);

    auto readOnly = server::Database::Open(":memory:");
    readOnly->Exec("CREATE TABLE t (x INTEGER)");
    // From here on SQLite refuses writes on this connection, while reads still run. Exec and a
    // prepared statement are both tried, as each has to report the refusal as the same error type.
    readOnly->Exec("PRAGMA query_only = 1");
    EXPECT_THROW(readOnly->Exec("INSERT INTO t VALUES (1)"), server::StorageUnwritable);
    EXPECT_THROW(readOnly->Prepare("INSERT INTO t VALUES (?)").Bind(1).Run(),
                 server::StorageUnwritable);

    // EXPECT_THROW with StorageError would also accept a type derived from it, so a flag set in
    // the handler for StorageUnwritable tells the two apart. A missing table is an error in the
    // query, not in writing.
    bool unwritable = false;
    try {
        readOnly->Exec("SELECT * FROM nowhere");
    } catch (const server::StorageUnwritable&) {
        unwritable = true;
    } catch (const server::StorageError&) {
    }
    EXPECT_FALSE(unwritable);
}

}  // namespace
