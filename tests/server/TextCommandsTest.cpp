/*
 * Checks the text commands and the page that serves language files. One fixture sends addText and
 * loadText and compares the replies with what the store holds: keys reported by clients with a
 * default and a count, and numbered texts by language. A second fixture builds a temporary site
 * folder and fetches the page over HTTP, and the last tests call the page object directly on lists
 * of folders. Languages can be given by code or by name, and "us" is the code for English.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include "ServerTestSupport.h"
#include "server/http/TextPage.h"
#include "server/storage/TextStore.h"

namespace {

namespace fs = std::filesystem;
using servertest::Args;
using servertest::ServerFixture;
using servertest::WireReply;

// Binary mode keeps line ends as they are, so the result can be compared byte for byte with a
// served body. A file that cannot be opened reads as an empty string.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The parent folders are made first, because opening a stream does not create them. The temporary
// stream closes at the end of its statement, so the file is complete on return.
void WriteFile(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

class TextCommandsTest : public ServerFixture {
protected:
    // Gives an empty optional for a key that was not stored, which the tests use to show that a
    // refused report left nothing behind.
    std::optional<server::ReportedText> Reported(const std::string& key) {
        return Store(
            [&](server::Storage& s) { return server::TextStore(s.database()).Reported(key); });
    }
    void PutNumbered(const std::string& lang, int32_t id, const std::string& text) {
        Store([&](server::Storage& s) {
            server::TextStore(s.database()).PutNumbered(lang, id, text);
        });
    }
    // The rows of a numbered-texts reply as (id, text).
    static std::vector<std::pair<int32_t, std::string>> RowsOf(const WireReply& reply) {
        std::vector<std::pair<int32_t, std::string>> rows;
        const core::Value& texts = reply.value;
        // loadText answers a refusal with a table and not a list. That is recorded as a failure
        // and returned as no rows, so the code below never walks a missing list.
        if (!texts.IsList()) {
            ADD_FAILURE() << "no list of texts";
            return rows;
        }
        for (const core::Value& row : *texts.AsList()) {
            const auto& entries = row.AsTable()->Entries();
            EXPECT_EQ(entries.size(), 2u);
            // The client takes the id and the text in the row's own order.
            EXPECT_EQ(entries[0].first, core::Value("id"));
            rows.emplace_back(entries[0].second.AsInt32(), entries[1].second.AsText());
        }
        return rows;
    }
};

TEST_F(TextCommandsTest, ReportedKeysAreKeptOnceWithTheirFirstDefaultAndCounted) {
    const Account ann = NewAccount("ann");
    WireReply first =
        Call(ann, "TextManager", "addText", Args({{"key", "_TXT_NEW"}, {"value", "New {0}"}}));
    EXPECT_EQ(first.Section("success"), core::Value(true));

    clock().Advance(60);
    // A device not logged in yet reports too; a later default does not replace the first.
    first =
        Call(Account{}, "TextManager", "addText", Args({{"key", "_TXT_NEW"}, {"value", "Newer"}}));
    EXPECT_EQ(first.Section("success"), core::Value(true));

    const auto reported = Reported("_TXT_NEW");
    // Must hold before the fields are read, since an empty optional has none.
    ASSERT_TRUE(reported);
    EXPECT_EQ(reported->value, "New {0}");
    // Two reports, the clock moved by 60 between them: the first time stays at kStart, the last
    // becomes kStart + 60, and the text remains "New {0}".
    EXPECT_EQ(reported->reports, 2);
    EXPECT_EQ(reported->firstReportedAt, static_cast<int32_t>(kStart));
    EXPECT_EQ(reported->lastReportedAt, static_cast<int32_t>(kStart) + 60);
}

TEST_F(TextCommandsTest, MalformedReportsAreRefusedAndStoreNothing) {
    // Each case breaks one thing, and its label is printed on failure. The last two use a key of
    // 129 characters and a value of 4097, both of which must already be too long.
    const struct {
        const char* why;
        core::Value args;
    } cases[] = {
        {"no key", Args({{"value", "v"}})},
        {"no value", Args({{"key", "_K"}})},
        {"empty key", Args({{"key", ""}, {"value", "v"}})},
        {"empty value", Args({{"key", "_K"}, {"value", ""}})},
        {"key not a text", Args({{"key", 12}, {"value", "v"}})},
        {"key on two lines", Args({{"key", "_K\n_L"}, {"value", "v"}})},
        {"key too long", Args({{"key", std::string(129, 'K')}, {"value", "v"}})},
        {"value too long", Args({{"key", "_K"}, {"value", std::string(4097, 'v')}})},
    };
    for (const auto& c : cases) {
        const WireReply reply = Call(Account{}, "TextManager", "addText", c.args);
        EXPECT_EQ(reply.Section("success"), core::Value(false)) << c.why;
        EXPECT_TRUE(reply.Section("error").IsText()) << c.why;
    }
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM reported_texts"), 0);
    // A multi-line default is a fine text.
    Call(Account{}, "TextManager", "addText", Args({{"key", "_K"}, {"value", "line 1\nline 2"}}));
    // The same line break that is refused in a key is accepted in a value and stored unchanged.
    EXPECT_EQ(Reported("_K")->value, "line 1\nline 2");
}

TEST_F(TextCommandsTest, AFullReportTableRefusesNewKeysButStillCountsKnownOnes) {
    // Fills the table in one statement: the recursive query counts from 1 to the limit, and each
    // number becomes a key, "_K1", "_K2" and so on. Sending that many commands would do the same
    // far more slowly.
    Store([](server::Storage& s) {
        s.database().Exec(
            "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < " +
            std::to_string(server::TextStore::kMaxReportedKeys) +
            ") INSERT INTO reported_texts (key, value, first_reported_at, last_reported_at) "
            "SELECT '_K' || x, 'v', 0, 0 FROM n");
    });
    const WireReply refused =
        Call(Account{}, "TextManager", "addText", Args({{"key", "_ONE_MORE"}, {"value", "v"}}));
    EXPECT_EQ(refused.Section("success"), core::Value(false));
    EXPECT_EQ(refused.Section("error"), core::Value("Too many reported texts"));
    EXPECT_FALSE(Reported("_ONE_MORE"));

    Call(Account{}, "TextManager", "addText", Args({{"key", "_K7"}, {"value", "v"}}));
    // The filled rows leave out the report count, so it takes the column's default. One more
    // report brings it to 2, which shows that a known key is counted even when the table is full.
    EXPECT_EQ(Reported("_K7")->reports, 2);
}

TEST_F(TextCommandsTest, NumberedTextsComeAsRowsOfTheLanguageOrOfEnglish) {
    PutNumbered("fr", 12, "douze");
    PutNumbered("fr", 3, "trois");
    PutNumbered("us", 12, "twelve");
    using Rows = std::vector<std::pair<int32_t, std::string>>;
    // 12 was stored before 3, yet 3 is expected first: the rows come in id order, not in order of
    // insertion.
    const Rows french = {{3, "trois"}, {12, "douze"}};
    const Rows english = {{12, "twelve"}};

    EXPECT_EQ(RowsOf(Call(Account{}, "TextManager", "loadText", Args({{"lang", "fr"}}))), french);
    EXPECT_EQ(RowsOf(Call(Account{}, "TextManager", "loadText", Args({{"lang", "French"}}))),
              french);
    EXPECT_EQ(RowsOf(Call(Account{}, "TextManager", "loadText", Args({{"lang", "xx"}}))), english);
    // "xx" gets the English rows, but "de" gets an empty list. A language without numbered texts
    // is not replaced by English here, unlike on the page tested below.
    EXPECT_EQ(RowsOf(Call(Account{}, "TextManager", "loadText", Args({{"lang", "de"}}))), Rows{});

    const WireReply bad =
        Call(Account{}, "TextManager", "loadText", Args({{"lang", std::string(33, 'x')}}));
    EXPECT_EQ(bad.Section("success"), core::Value(false));
}

TEST_F(TextCommandsTest, TheNumberedTextsReplyIsTheBareListAndSectionsWaitForATableReply) {
    PutNumbered("us", 1, "one");
    // The flags are set before any call, so the list reply is the first that could carry them. The
    // "maintenance" section must survive until the addText reply.
    server::MaintenanceFlags flags;
    flags.game = true;
    server().web().SetMaintenance(flags);
    const WireReply reply = Call(Account{}, "TextManager", "loadText", Args({{"lang", "us"}}));
    ASSERT_TRUE(reply.value.IsList());
    EXPECT_EQ(reply.value.AsList()->Count(), 1u);
    // A list has no place for pushed sections; the next table reply carries them.
    const WireReply next =
        Call(Account{}, "TextManager", "addText", Args({{"key", "_K"}, {"value", "V"}}));
    ASSERT_TRUE(next.Section("maintenance").IsTable());
    EXPECT_EQ(next.Section("maintenance").AsTable()->Get("game"), core::Value("1"));
}

// The page over a site folder: by code or name, English for a language without texts.
class TextPageTest : public ServerFixture {
protected:
    void Configure(server::ServerOptions& options) override {
        // The process id and test name keep runs apart, and the removal clears what an earlier run
        // with the same name left behind.
        base_ = fs::temp_directory_path() /
                ("arena-texts-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(base_);
        WriteFile(base_ / "site" / "i18n" / "us.xml",
                  "<texts><string key=\"_OK\">Okay</string></texts>");
        WriteFile(base_ / "site" / "i18n" / "fr.xml",
                  "<texts><string key=\"_OK\">OK</string></texts>");
        // Lies beside the site folder, outside the directory given to the server, so its text must
        // not turn up in any reply.
        WriteFile(base_ / "secret.xml", "do not serve");
        options.staticDir = (base_ / "site").string();
    }
    // The fixture is taken down before its folder is deleted. The error code overload keeps a
    // failed removal from throwing.
    void TearDown() override {
        ServerFixture::TearDown();
        std::error_code ec;
        fs::remove_all(base_, ec);
    }
    fs::path base_;
};

TEST_F(TextPageTest, ServesTheLanguageByCodeOrNameAndEnglishForTheOthers) {
    const std::string english = ReadFile(base_ / "site" / "i18n" / "us.xml");
    const std::string french = ReadFile(base_ / "site" / "i18n" / "fr.xml");
    const struct {
        const char* lang;
        // Refers to the strings read above, which therefore have to outlive the table.
        const std::string& body;
    } cases[] = {
        {"fr", french},       {"French", french}, {"us", english},
        {"English", english}, {"de", english},    {"xx", english},
    };
    for (const auto& c : cases) {
        const WireReply reply = client().Get(std::string("/i18n/toXML.php?lang=") + c.lang);
        EXPECT_EQ(reply.status, 200) << c.lang;
        EXPECT_EQ(reply.body, c.body) << c.lang;
        EXPECT_EQ(reply.Header("Content-Type"), "text/xml; charset=utf-8") << c.lang;
    }
    // These values are not language names at all, so they get 404, whereas the unknown but
    // well-formed "xx" above gets English. A missing parameter is treated like an empty one.
    for (const char* bad : {"", "..%2fsecret", "../secret", "a%20b", "fr%00"}) {
        const WireReply reply = client().Get(std::string("/i18n/toXML.php?lang=") + bad);
        EXPECT_EQ(reply.status, 404) << bad;
        EXPECT_EQ(reply.body.find("do not serve"), std::string::npos) << bad;
    }
    EXPECT_EQ(client().Get("/i18n/toXML.php").status, 404);
}

TEST(TextPageFolders, TheFirstFolderWithTheFileWinsAndEnglishNeedsAFile) {
    const fs::path base =
        fs::temp_directory_path() / ("arena-text-folders-" + std::to_string(::getpid()));
    fs::remove_all(base);
    WriteFile(base / "site" / "fr.xml", "site fr");
    WriteFile(base / "content" / "fr.xml", "content fr");
    WriteFile(base / "content" / "us.xml", "content us");
    // The folders are tried in order and a missing one is passed over. For "fr" the site copy
    // hides the one in content; "es" has no file anywhere, so English is served, found in content.
    const server::TextPage page({base / "missing", base / "site", base / "content"});
    EXPECT_EQ(page.Serve("fr").body, "site fr");
    EXPECT_EQ(page.Serve("es").body, "content us");

    // Without a us.xml in any folder there is nothing to fall back on, so both "es" and "us"
    // itself end in 404.
    const server::TextPage noEnglish({base / "site"});
    EXPECT_EQ(noEnglish.Serve("es").status, 404);
    EXPECT_EQ(noEnglish.Serve("us").status, 404);
    fs::remove_all(base);
}

TEST(TextPageFolders, TheShippedTextsAreServedForEveryClientLanguage) {
    const fs::path texts = fs::path(ARENA_CONTENT_DIR) / "texts";
    const server::TextPage page({texts});
    EXPECT_EQ(page.Serve("fr").body, ReadFile(texts / "fr.xml"));
    EXPECT_EQ(page.Serve("us").body, ReadFile(texts / "us.xml"));
    // Asks for just a successful, non-empty answer, so a language passes with its own file or with
    // the English one.
    for (const char* lang : {"German", "es", "br"}) {
        const server::TextPage::Answer answer = page.Serve(lang);
        EXPECT_EQ(answer.status, 200) << lang;
        EXPECT_FALSE(answer.body.empty()) << lang;
    }
}

}  // namespace
