/*
 * Drives the HTTP server through its client and checks what it serves from a folder of static
 * files and what its status page reports. StaticPagesTest builds a throwaway site with a secret
 * file beside it, so a request that climbs out of the folder has something to find. StatusPollTest
 * sets no folder, which also lets it check that the file pages are then absent.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "ServerTestSupport.h"
#include "core/Json.h"
#include "server/http/StaticFiles.h"

namespace {

namespace fs = std::filesystem;
using servertest::ServerFixture;
using servertest::WireReply;

// The stream is a temporary, so the file is flushed and closed before Write returns.
void Write(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

class StaticPagesTest : public ServerFixture {
protected:
    void Configure(server::ServerOptions& options) override {
        // The process id and the test name keep runs side by side from sharing a folder.
        base_ = fs::temp_directory_path() /
                ("arena-static-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A leftover folder must go first, as create_symlink throws if the link already exists.
        fs::remove_all(base_);
        root_ = base_ / "site";
        Write(root_ / "i18n" / "en.xml", "<texts><t k=\"_OK\">Okay</t></texts>");
        Write(root_ / "pictures" / "entity" / "icon" / "hero_1.png", "\x89PNG-bytes");
        // An upper-case extension on a body that is no real picture: the content type has to come
        // from the name, whatever its case.
        Write(root_ / "pictures" / "shop" / "pack.JPG", "jpeg-bytes");
        Write(base_ / "secret.txt", "do not serve");
        // The segments of this link's path are all plain, so only a look at where it leads can
        // refuse it.
        fs::create_symlink(base_ / "secret.txt", root_ / "pictures" / "escape.png");
        options.staticDir = root_.string();
    }
    void TearDown() override {
        ServerFixture::TearDown();
        // The overload with an error code keeps a failed clean-up from throwing out of the
        // teardown.
        std::error_code ec;
        fs::remove_all(base_, ec);
    }
    fs::path base_;
    fs::path root_;
};

TEST_F(StaticPagesTest, ServesTextsAndPicturesFromTheFolder) {
    const WireReply texts = client().Get("/i18n/toXML.php?lang=en");
    EXPECT_EQ(texts.status, 200);
    EXPECT_EQ(texts.body, "<texts><t k=\"_OK\">Okay</t></texts>");
    EXPECT_EQ(texts.Header("Content-Type"), "text/xml; charset=utf-8");
    EXPECT_EQ(client().Get("/i18n/toXML.php?lang=de").status, 404);

    const WireReply png = client().Get("/pictures/entity/icon/hero_1.png");
    EXPECT_EQ(png.status, 200);
    EXPECT_EQ(png.body, "\x89PNG-bytes");
    EXPECT_EQ(png.Header("Content-Type"), "image/png");
    EXPECT_EQ(client().Get("/pictures/shop/pack.JPG").Header("Content-Type"), "image/jpeg");
}

TEST_F(StaticPagesTest, NeverServesAnythingOutsideTheFolder) {
    // From pictures/entity, two steps up reach the site and a third reaches the folder that holds
    // secret.txt; the encoded %2e%2e does the same from pictures in two.
    const std::vector<std::string> paths = {
        "/pictures/../secret.txt",
        "/pictures/%2e%2e/%2e%2e/secret.txt",
        "/pictures/entity/../../../secret.txt",
        "/pictures//etc/passwd",
        "/pictures/escape.png",  // a link that leads out
        "/pictures/entity",      // a folder
        "/pictures/entity/icon/missing.png",
        "/pictures/a%00b.png",
        "/i18n/toXML.php?lang=../../secret",
        "/i18n/toXML.php?lang=..%2f..%2fsecret",
        "/secret.txt",
    };
    for (const std::string& path : paths) {
        const WireReply reply = client().Get(path);
        // The exact refusal status is left open; the second check also catches a reply that leaks
        // the secret under another status.
        EXPECT_NE(reply.status, 200) << path;
        EXPECT_EQ(reply.body.find("do not serve"), std::string::npos) << path;
    }
}

TEST(StaticFilePaths, AcceptOnlyPlainRelativeSegments) {
    struct Case {
        const char* path;
        bool safe;
    };
    // Eight segments pass and nine do not. An empty segment is refused at the start, in the middle
    // and at the end.
    const std::vector<Case> cases = {
        {"pictures/entity/icon/a.png", true},
        {"a", true},
        {"", false},
        {"/abs", false},
        {"a//b", false},
        {"a/./b", false},
        {"a/../b", false},
        {"..", false},
        {"a\\b", false},
        {"a b", false},
        {"a/b/c/d/e/f/g/h", true},
        {"a/b/c/d/e/f/g/h/i", false},
        {"trailing/", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(server::StaticFiles::IsSafeRelativePath(c.path), c.safe) << c.path;
    }
}

class StatusPollTest : public ServerFixture {};

TEST_F(StatusPollTest, ReportsTheEventFlagsAndTheMaintenanceStatus) {
    const Account alice = NewAccount("alice");
    Store([&](server::Storage& s) { s.players().RaiseFlags(alice.id, server::EventMessage); });
    const std::string pid = std::to_string(alice.id);
    const WireReply flags = client().Get("/pullinfo.php?pid=" + pid);
    EXPECT_EQ(flags.status, 200);
    EXPECT_EQ(flags.body, "2");
    // Polling does not clear the flags: reading what they announce does.
    EXPECT_EQ(client().Get("/pullinfo.php?pid=" + pid).body, "2");

    server::MaintenanceFlags m;
    m.social = true;
    server().web().SetMaintenance(m);
    // Adding status=1 turns the bare number into a JSON object that carries the same flags under
    // "event".
    const core::Value status =
        core::ParseJson(client().Get("/pullinfo.php?pid=" + pid + "&status=1").body);
    EXPECT_EQ(status.AsTable()->Get("event").ToInt32(), 2);
    const core::Table& maintenance = *status.AsTable()->Get("maintenance").AsTable();
    EXPECT_EQ(maintenance.Get("social"), core::Value(true));
    EXPECT_EQ(maintenance.Get("all"), core::Value(false));

    EXPECT_EQ(client().Get("/pullinfo.php?pid=999999").body, "0");  // unknown players look idle
    // A missing, non-numeric or negative pid is a bad request, unlike a well-formed one that no
    // player has.
    for (const char* bad : {"/pullinfo.php", "/pullinfo.php?pid=abc", "/pullinfo.php?pid=-3"}) {
        EXPECT_EQ(client().Get(bad).status, 400) << bad;
    }
}

TEST_F(StatusPollTest, WithoutAStaticFolderTheFilePagesAreNotFound) {
    EXPECT_EQ(client().Get("/i18n/toXML.php?lang=en").status, 404);
    EXPECT_EQ(client().Get("/pictures/a.png").status, 404);
}

}  // namespace
