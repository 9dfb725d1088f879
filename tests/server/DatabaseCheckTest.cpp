// The checks a database file passes before the server writes to it.

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "server/storage/DatabaseCheck.h"
#include "server/storage/Storage.h"

namespace {

namespace fs = std::filesystem;

class DatabaseCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("arena-db-check-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        fs::create_directories(dir_);
        path_ = (dir_ / "arena.db").string();
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void Write(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }
    // A plain SQLite database (rollback journal) built by `sql`.
    static void Raw(const std::string& path, const std::string& sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
            << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(db);
    }
    // A database of this server holding an account, all in the main file.
    void Ours() {
        server::Storage storage(path_);
        storage.players().Create("alice", 1000, 5, 6);
    }

    static inline int counter_ = 0;
    fs::path dir_;
    std::string path_;
};

TEST_F(DatabaseCheckTest, ANewDatabaseIsOwnerOnlyAndMarkedAsOurs) {
    {
        server::Storage storage(path_);
        struct stat info {};
        ASSERT_EQ(::stat(path_.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u);
        ASSERT_EQ(::stat((path_ + "-wal").c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u);
    }
    const std::string bytes = Read(path_);
    ASSERT_GE(bytes.size(), 72u);
    // The application id: big-endian at offset 68 of the header.
    EXPECT_EQ(bytes.substr(68, 4), "ARSV");
    // Opened again, it is accepted as it stands.
    EXPECT_NO_THROW(server::Storage again(path_));
}

TEST_F(DatabaseCheckTest, AFileItWillNotUseIsRefusedNamingItAndLeftByteForByte) {
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* reason;
    };
    const Case cases[] = {
        {"not SQLite", [this] { Write(path_, std::string(4096, 'x')); },
         "is not an SQLite database"},
        {"another program's database", [this] { Raw(path_, "CREATE TABLE notes (body TEXT)"); },
         "is not a database of this server"},
        {"another application id",
         [this] { Raw(path_, "PRAGMA application_id = 1234; CREATE TABLE notes (body TEXT)"); },
         "belongs to another application"},
        {"a later server's",
         [this] {
             Ours();
             Raw(path_,
                 "PRAGMA journal_mode = DELETE; INSERT INTO schema_migrations VALUES "
                 "(999, 'future', 0)");
         },
         "has schema version 999, newer than this server's"},
        {"damaged",
         [this] {
             Raw(path_,
                 "PRAGMA page_size = 1024; CREATE TABLE filler (id INTEGER PRIMARY KEY, body "
                 "TEXT); CREATE INDEX filler_body ON filler (body);"
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                 "INSERT INTO filler SELECT i, printf('row %08d', i) FROM n;"
                 "CREATE TABLE schema_migrations (version INTEGER PRIMARY KEY, name TEXT, "
                 "applied_at INTEGER); INSERT INTO schema_migrations VALUES (1, 'initial "
                 "schema', 0)");
             std::string bytes = Read(path_);
             // Flip bits in the middle of the file's b-tree pages.
             for (size_t at = 3 * 1024 + 8; at < bytes.size() - 1024; at += 997) {
                 bytes[at] = static_cast<char>(bytes[at] ^ 0x5A);
             }
             Write(path_, bytes);
         },
         "is damaged"},
    };
    for (const Case& c : cases) {
        fs::remove(path_);
        c.make();
        const std::string before = Read(path_);
        try {
            server::Storage storage(path_);
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const server::DatabaseRefused& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(path_), std::string::npos) << c.what << ": " << message;
            EXPECT_NE(message.find(c.reason), std::string::npos) << c.what << ": " << message;
        }
        EXPECT_EQ(Read(path_), before) << c.what;
        EXPECT_FALSE(fs::exists(path_ + "-wal")) << c.what;
        EXPECT_FALSE(fs::exists(path_ + "-journal")) << c.what;
    }
}

TEST_F(DatabaseCheckTest, ADirectoryIsRefused) {
    fs::create_directories(path_);
    EXPECT_THROW(server::Storage storage(path_), server::DatabaseRefused);
}

TEST_F(DatabaseCheckTest, AnEarlierServersDatabaseWithoutTheIdIsTakenAndMarked) {
    Ours();
    Raw(path_, "PRAGMA application_id = 0");
    ASSERT_EQ(Read(path_).substr(68, 4), std::string(4, '\0'));
    {
        server::Storage storage(path_);
        auto q = storage.database().Prepare("SELECT nickname FROM players");
        ASSERT_TRUE(q.Step());
        EXPECT_EQ(q.Text(0), "alice");
    }
    EXPECT_EQ(Read(path_).substr(68, 4), "ARSV");
}

TEST_F(DatabaseCheckTest, AnEmptyFileIsANewDatabase) {
    Write(path_, "");
    server::Storage storage(path_);
    EXPECT_GT(storage.schemaVersion(), 0);
}

// A database in write-ahead mode is checked on the connection that will use it when no log lies
// beside it, and on a read-only connection of its own when one does (a writing connection would
// take the log into the file). Refused either way, the file keeps its bytes and nothing is left
// beside it that was not there before.
TEST_F(DatabaseCheckTest, AWriteAheadDatabaseIsRefusedWithoutTakingInItsLog) {
    Ours();
    Raw(path_, "PRAGMA application_id = 1234");
    ASSERT_FALSE(fs::exists(path_ + "-wal")) << "the last connection took its log in";
    EXPECT_EQ(server::PlanDatabaseCheck(path_), server::DatabaseCheckPlan::OnConnection);
    const std::string before = Read(path_);
    EXPECT_THROW(server::Storage storage(path_), server::DatabaseRefused);
    EXPECT_EQ(Read(path_), before);
    EXPECT_FALSE(fs::exists(path_ + "-wal"));
    EXPECT_FALSE(fs::exists(path_ + "-shm"));

    // A log left with a change the file does not have yet (its connection closed without taking
    // it in, as a crash leaves it).
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder,
                           "PRAGMA wal_autocheckpoint = 0; PRAGMA application_id = 4321; "
                           "CREATE TABLE later (x)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_db_config(holder, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr), SQLITE_OK);
    sqlite3_close(holder);
    ASSERT_TRUE(fs::exists(path_ + "-wal"));
    EXPECT_EQ(server::PlanDatabaseCheck(path_), server::DatabaseCheckPlan::ReadOnlyFirst);
    const std::string held = Read(path_);
    const std::string log = Read(path_ + "-wal");
    try {
        server::Storage storage(path_);
        ADD_FAILURE() << "accepted";
    } catch (const server::DatabaseRefused& e) {
        EXPECT_NE(std::string(e.what()).find("belongs to another application"), std::string::npos)
            << e.what();
    }
    EXPECT_EQ(Read(path_), held);
    EXPECT_EQ(Read(path_ + "-wal"), log);
}

TEST_F(DatabaseCheckTest, OnlyAnExistingFileWithContentIsChecked) {
    EXPECT_EQ(server::PlanDatabaseCheck(":memory:"), server::DatabaseCheckPlan::None);
    EXPECT_EQ(server::PlanDatabaseCheck(path_), server::DatabaseCheckPlan::None);
    Write(path_, "");
    EXPECT_EQ(server::PlanDatabaseCheck(path_), server::DatabaseCheckPlan::None);
    Ours();
    EXPECT_EQ(server::PlanDatabaseCheck(path_), server::DatabaseCheckPlan::OnConnection);
    // An empty log beside it is what a run that ended without closing the database leaves.
    Write(path_ + "-wal", "");
    Write(path_ + "-journal", "");
    EXPECT_EQ(server::PlanDatabaseCheck(path_), server::DatabaseCheckPlan::OnConnection);
    Write(path_ + "-journal", std::string(512, 'j'));
    EXPECT_EQ(server::PlanDatabaseCheck(path_), server::DatabaseCheckPlan::ReadOnlyFirst);
    fs::remove(path_ + "-journal");
    Write(path_ + "-wal", std::string(512, 'w'));
    EXPECT_EQ(server::PlanDatabaseCheck(path_), server::DatabaseCheckPlan::ReadOnlyFirst);
}

}  // namespace
