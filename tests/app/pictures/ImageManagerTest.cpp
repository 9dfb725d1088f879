/*
 * Tests the picture cache from request to release: an entry waits for one of a limited number of
 * loader slots, reads the device copy or downloads, and decodes its bytes when first asked for the
 * image. Entries are shared by category and file name and counted by reference; one that reaches
 * zero is destroyed at the end of the frame. Stored and server versions decide between reading and
 * downloading. Held replies, gated disk reads and a lock taken by another thread pin down the
 * order of events that would otherwise depend on timing.
 */
#include "app/pictures/ImageManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <future>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

#include "app/pictures/CachedImageThreadLoader.h"
#include "core/Log.h"
#include "tests/app/pictures/PictureCacheFixture.h"

namespace {

using picturetest::Png;
using picturetest::SameColour;

// Served pictures have one colour and stored ones another, so the first pixel shows where an
// entry's bytes came from.
const core::Color32 kServed(200, 10, 10, 255);
const core::Color32 kStored(10, 200, 10, 255);

class ImageManagerTest : public picturetest::PictureCacheFixture {
protected:
    // The request sent to that address (downloads of loaders running side by side may go out
    // in any order).
    platform::HttpRequestId SentTo(const std::string& url) {
        for (const auto& sent : transport().sent()) {
            if (sent.request.url == url) {
                return sent.id;
            }
        }
        ADD_FAILURE() << "nothing sent to " << url;
        return 0;
    }
};

TEST_F(ImageManagerTest, TwoRequestsShareOneEntryUntilBothAreFreed) {
    Serve("league", "gold.png", Png(2, 2, kServed));
    auto first = Request("league", "gold.png");
    auto second = Request("league", "gold.png");
    ASSERT_EQ(first, second);
    EXPECT_EQ(first->GetReferencesCount(), 2);
    ASSERT_TRUE(FramesUntil([&] { return first->IsLoaded(); }));

    first->Free();
    // Destruction is decided at the end of a frame, so the check only means something after one
    // has passed.
    Frame();
    EXPECT_FALSE(first->IsDestroying());
    EXPECT_EQ(cache->GetCategory("league")->Find("gold.png"), first);

    second->Free();
    Frame();
    EXPECT_TRUE(first->IsDestroying());
    EXPECT_FALSE(first->IsLoaded());
    EXPECT_EQ(cache->GetCategory("league")->Find("gold.png"), nullptr);

    first->Free();  // already at 0
    EXPECT_EQ(first->GetReferencesCount(), 0);
    // Two requests for the same file cost one download.
    EXPECT_EQ(downloads, 1);
}

TEST_F(ImageManagerTest, AnEntryReleasedAndRequestedAgainInOneFrameSurvives) {
    Serve("league", "gold.png", Png(2, 2, kServed));
    auto entry = Request("league", "gold.png");
    ASSERT_TRUE(FramesUntil([&] { return entry->IsLoaded(); }));
    // The count is now 0, but the entry lives until the frame ends. The request on the next line
    // brings it back to 1 in time.
    entry->Free();
    auto again = Request("league", "gold.png");
    Frame();
    EXPECT_EQ(again, entry);
    EXPECT_FALSE(entry->IsDestroying());
    EXPECT_TRUE(SameColour(FirstPixel(*again), kServed));
    EXPECT_EQ(downloads, 1);
}

// One row of the version table: what the server says, what the device holds, and what must follow.
// An empty optional means no version was given or nothing is stored.
struct VersionCase {
    const char* name;
    std::optional<int32_t> server;  // the server's version of the picture
    std::optional<int32_t> stored;  // the version already on the device
    bool downloads;
    int32_t storedAfter;
};

TEST_F(ImageManagerTest, TheServerVersionDecidesBetweenTheDeviceCopyAndADownload) {
    // A stored copy is read when its version is at least the server's: 3 against 3 and 5 against 2
    // are read, while 2 against 3 is downloaded and recorded as 3. A server version of 0, 1 or
    // none accepts any stored copy. With nothing stored a download always follows and records the
    // server's version, or 1 without one.
    const VersionCase cases[] = {
        {"a newer server version downloads again", 3, 2, true, 3},
        {"the stored version equal to the server's is read", 3, 3, false, 3},
        {"a stored version above the server's is read", 2, 5, false, 5},
        {"server version 1 leaves any stored copy in use", 1, 1, false, 1},
        {"server version 0 leaves any stored copy in use", 0, 1, false, 1},
        {"no server version leaves any stored copy in use", std::nullopt, 1, false, 1},
        {"nothing stored downloads and records version 1", std::nullopt, std::nullopt, true, 1},
        {"nothing stored downloads and records the server's", 4, std::nullopt, true, 4},
    };
    int file = 0;
    for (const VersionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets its own file name, so that neither the entry nor the versions of an
        // earlier row can affect it.
        const std::string name = "pic" + std::to_string(++file) + ".png";
        Serve("entity/icon", name, Png(2, 2, kServed));
        if (c.server) {
            cache->SetImageServerVersion("entity/icon", name, *c.server);
        }
        if (c.stored) {
            StoreOnDevice("entity/icon", name, *c.stored, Png(2, 2, kStored));
        }
        // The counter runs on over all rows, so only the difference belongs to this one.
        const int before = downloads;
        auto entry = Request("entity/icon", name);
        // Waits for the end of loading, not for success, so that a failed load reaches the checks
        // instead of using up the frames.
        ASSERT_TRUE(FramesUntil([&] { return !entry->IsLoading(); }));
        EXPECT_EQ(downloads - before, c.downloads ? 1 : 0);
        EXPECT_TRUE(SameColour(FirstPixel(*entry), c.downloads ? kServed : kStored));
        EXPECT_EQ(cache->GetImageVersion("entity/icon", name), c.storedAfter);
        EXPECT_EQ(cache->GetVersionManager()->GetRecord("entity/icon", name)->format, "png");
    }
}

TEST_F(ImageManagerTest, TheNinthRequestWaitsAndStartsBeforeAnyLaterOne) {
    // Replies are held back, so every loader that starts stays busy and keeps its slot until the
    // test answers it.
    transport().Hold(true);
    std::vector<std::shared_ptr<CachedImage>> entries;
    for (int i = 1; i <= 10; ++i) {
        entries.push_back(Request("ability/icon", "s" + std::to_string(i) + ".png"));
    }
    Frame();
    Frame();
    // Of the ten requests eight have a slot and two wait.
    EXPECT_EQ(cache->GetCurrentThreadsCount(), 8);
    EXPECT_EQ(cache->GetWaitingCount(), 2u);
    ASSERT_EQ(transport().sent().size(), 8u);

    // A request made now queues behind the two waiting ones.
    entries.push_back(Request("ability/icon", "s11.png"));
    Frame();
    EXPECT_EQ(cache->GetWaitingCount(), 3u);

    // Each loader that ends lets exactly the next waiting entry in.
    for (size_t round = 0; round < 3; ++round) {
        transport().Respond(transport().sent()[round].id, platform::FakeHttpTransport::Reply(404));
        // The eight first requests are already in the list, so round 0 waits for the ninth, round
        // 1 for the tenth and round 2 for the eleventh.
        ASSERT_TRUE(FramesUntil([&] { return transport().sent().size() == 9 + round; }));
        // One more frame would reveal a second entry let in by the same freed slot.
        Frame();
        EXPECT_EQ(transport().sent().size(), 9 + round);
    }
    std::vector<std::string> order;
    for (const auto& sent : transport().sent()) {
        // Keeps what follows the last slash, so an address ending in "/icon/s9.png" becomes
        // "s9.png".
        order.push_back(sent.request.url.substr(sent.request.url.rfind('/') + 1));
    }
    // The first eight run side by side (their downloads may start in any order); the waiting
    // ones got their slots strictly in request order.
    EXPECT_EQ(std::set<std::string>(order.begin(), order.begin() + 8),
              (std::set<std::string>{"s1.png", "s2.png", "s3.png", "s4.png", "s5.png", "s6.png",
                                     "s7.png", "s8.png"}));
    EXPECT_EQ(std::vector<std::string>(order.begin() + 8, order.end()),
              (std::vector<std::string>{"s9.png", "s10.png", "s11.png"}));
    // Eleven were requested and three answered, so eight are still running and the queue is empty.
    EXPECT_EQ(cache->GetCurrentThreadsCount(), 8);
    EXPECT_EQ(cache->GetWaitingCount(), 0u);
}

TEST_F(ImageManagerTest, ANegativeLoaderCountIsZeroAndEveryRequestWaits) {
    Serve("league", "gold.png", Png(2, 2, kServed));
    cache->SetMaxThreads(-3);
    EXPECT_EQ(cache->GetMaxThreads(), 0);
    auto entry = Request("league", "gold.png");
    Frame();
    Frame();
    EXPECT_TRUE(entry->IsLoading());
    EXPECT_EQ(cache->GetWaitingCount(), 1u);
    EXPECT_EQ(downloads, 0);

    // Raising the limit is enough for the waiting entry to start; it does not have to be requested
    // again.
    cache->SetMaxThreads(8);
    EXPECT_TRUE(FramesUntil([&] { return entry->IsLoaded(); }));
}

TEST_F(ImageManagerTest, AnEntryReleasedWhileWaitingLeavesTheQueueAndNeverLoads) {
    Serve("league", "a.png", Png(2, 2, kServed));
    Serve("league", "b.png", Png(2, 2, kServed));
    // With no loader allowed both entries stay in the queue, which keeps the release below from
    // racing with a load.
    cache->SetMaxThreads(0);
    auto a = Request("league", "a.png");
    auto b = Request("league", "b.png");
    Frame();
    EXPECT_EQ(cache->GetWaitingCount(), 2u);
    a->Free();
    Frame();  // destroyed at the end of this frame; it leaves from the head next frame
    Frame();
    EXPECT_EQ(cache->GetWaitingCount(), 1u);
    EXPECT_FALSE(a->IsLoading());

    cache->SetMaxThreads(8);
    ASSERT_TRUE(FramesUntil([&] { return b->IsLoaded(); }));
    // Only b was sent, so the released entry did not use the network even after slots became
    // available.
    ASSERT_EQ(transport().sent().size(), 1u);
    EXPECT_EQ(transport().sent()[0].request.url, Url("league", "b.png"));
    EXPECT_FALSE(a->IsLoaded());
}

TEST_F(ImageManagerTest, PreDownloadsAreReleasedInQueueOrder) {
    // An empty queue counts as finished, even before anything has been requested.
    EXPECT_TRUE(cache->IsDownloadingFinished());
    StoreOnDevice("league", "stored.png", 1, Png(2, 2, kStored));
    cache->DownloadImage("league", "stored.png", 1, "png");
    // The stored picture needs no download and is therefore not queued.
    EXPECT_EQ(cache->GetPreDownloadCount(), 0u);

    transport().Hold(true);
    cache->DownloadImage("league", "a.png", 1, "png");
    cache->DownloadImage("league", "b.png", 1, "png");
    Frame();
    Frame();
    ASSERT_EQ(transport().sent().size(), 2u);
    auto a = cache->GetCategory("league")->Find("a.png");
    auto b = cache->GetCategory("league")->Find("b.png");
    ASSERT_TRUE(a && b);

    // The second picture is answered first, to part the order of arrival from the order of the
    // queue.
    transport().Respond(SentTo(Url("league", "b.png")),
                        platform::FakeHttpTransport::Reply(200, Png(1, 1, kServed)));
    Frame();
    EXPECT_TRUE(b->IsLoaded());
    EXPECT_FALSE(cache->IsDownloadingFinished());  // the head is still loading
    // Finished entries are released from the head only, so b keeps its reference while a is still
    // loading.
    EXPECT_EQ(b->GetReferencesCount(), 1);

    transport().Respond(SentTo(Url("league", "a.png")),
                        platform::FakeHttpTransport::Reply(200, Png(1, 1, kServed)));
    Frame();
    EXPECT_TRUE(cache->IsDownloadingFinished());
    // Once a has arrived, the same pass releases both, as b behind it was already done.
    EXPECT_EQ(a->GetReferencesCount(), 0);
    EXPECT_EQ(b->GetReferencesCount(), 0);
    Frame();
    EXPECT_TRUE(a->IsDestroying());
    EXPECT_TRUE(cache->IsImageStored("league", "a.png", "png"));
    EXPECT_TRUE(cache->IsImageStored("league", "b.png", "png"));
}

TEST_F(ImageManagerTest, AFailedDownloadStoresNothingAndLeavesNeitherTextureNorBytes) {
    struct Case {
        const char* name;
        platform::HttpResponse response;
    };
    // The replies with status 500 and 302 carry a valid picture, so it is the status and not the
    // content that makes them fail.
    const Case cases[] = {
        {"not found", platform::FakeHttpTransport::Reply(404)},
        {"server error", platform::FakeHttpTransport::Reply(500, Png(1, 1, kServed))},
        {"no connection", platform::FakeHttpTransport::Failure("could not connect")},
        {"a redirect not followed", platform::FakeHttpTransport::Reply(302, Png(1, 1, kServed))},
        {"an empty body", platform::FakeHttpTransport::Reply(200)},
    };
    // The null images asked for below log this error, so it is announced beforehand.
    core::Log::ExpectMessage(core::LogLevel::Error, "image is null !");
    int file = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = "f" + std::to_string(++file) + ".png";
        const platform::HttpResponse response = c.response;
        // The lambda holds its own copy of the reply, so it does not depend on the loop's
        // variable.
        transport().SetHandler([response](const platform::HttpRequest&) { return response; });
        auto entry = Request("league", name);
        ASSERT_TRUE(FramesUntil([&] { return !entry->IsLoading(); }));
        EXPECT_FALSE(entry->IsLoaded());
        EXPECT_EQ(entry->GetImage(), nullptr);
        // -1 stands for a picture with no recorded version; a failed load must leave neither a
        // version nor a file.
        EXPECT_EQ(cache->GetImageVersion("league", name), -1);
        EXPECT_FALSE(std::filesystem::exists(LocalFile("league", name)));
        // Reusing the entry does not retry.
        auto again = Request("league", name);
        EXPECT_EQ(again, entry);
        EXPECT_FALSE(again->IsLoading());
    }
    EXPECT_EQ(cache->GetCurrentThreadsCount(), 0);
}

TEST_F(ImageManagerTest, BytesAreDecodedOnFirstUseAndKeptWhenTheyDoNotDecode) {
    Serve("league", "good.png", Png(3, 2, kServed));
    // Loading only fetches bytes, so this body counts as loaded. That it is no picture shows only
    // when the image is asked for.
    Serve("league", "bad.png", core::Bytes{'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'});
    auto good = Request("league", "good.png");
    auto bad = Request("league", "bad.png");
    ASSERT_TRUE(FramesUntil([&] { return good->IsLoaded() && bad->IsLoaded(); }));

    const auto texture = good->GetImage();
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 3);
    EXPECT_FALSE(texture->decoded());  // the pixels wait for their first reader
    EXPECT_EQ(texture->wrapMode, engine::TextureWrapMode::Clamp);
    // The second call returns the same texture instead of decoding the bytes again.
    EXPECT_EQ(good->GetImage(), texture);

    core::LogCapture log;
    EXPECT_EQ(bad->GetImage(), nullptr);
    EXPECT_TRUE(log.Contains(core::LogLevel::Error, "image is null !"));
    EXPECT_TRUE(bad->IsLoaded());  // the bytes stay for the next try
    EXPECT_EQ(bad->GetImage(), nullptr);
}

TEST_F(ImageManagerTest, AutoTrimKeepsOnlyTheVisiblePart) {
    auto picture = engine::Texture2D::Create(4, 4);
    // A single pixel is set, so trimming has to reduce 4x4 to 1x1 and move that pixel from (2, 1)
    // to (0, 0).
    picture->SetPixel32(2, 1, kServed);
    const std::vector<uint8_t> png = picture->EncodeToPNG();
    Serve("league", "trim.png", core::Bytes(png.begin(), png.end()));
    // Switched on before the request, so it is already in force when the picture is loaded and
    // decoded.
    cache->autoTrim = true;
    auto entry = Request("league", "trim.png");
    ASSERT_TRUE(FramesUntil([&] { return entry->IsLoaded(); }));
    const auto texture = entry->GetImage();
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 1);
    EXPECT_EQ(texture->height(), 1);
    EXPECT_TRUE(SameColour(texture->GetPixel32(0, 0), kServed));
}

TEST_F(ImageManagerTest, ARequestInTheSameFrameGetsNoTextureYet) {
    Serve("league", "gold.png", Png(2, 2, kServed));
    core::LogCapture log;
    // The call starts the load and returns without waiting, so there is no image yet and the error
    // is logged.
    EXPECT_EQ(cache->GetImage("league", "gold.png", 1, "png"), nullptr);
    EXPECT_TRUE(log.Contains(core::LogLevel::Error, "image is null !"));
    ASSERT_TRUE(
        FramesUntil([&] { return cache->GetCategory("league")->Find("gold.png")->IsLoaded(); }));
    EXPECT_NE(cache->GetImage("league", "gold.png", 1, "png"), nullptr);
    // Both calls took a reference, the first even though it returned null, so a caller has to
    // balance each of them.
    EXPECT_EQ(cache->GetCategory("league")->Find("gold.png")->GetReferencesCount(), 2);
}

TEST_F(ImageManagerTest, AHigherVersionMakesANewEntryAndTheOldOneStaysValid) {
    Serve("league", "gold.png", Png(2, 2, kServed));
    auto old = Request("league", "gold.png", 1);
    ASSERT_TRUE(FramesUntil([&] { return old->IsLoaded(); }));
    // This request raises the count to 2 and the Free below lowers it to 1. The old entry
    // therefore stays alive for the pixel check further down.
    EXPECT_EQ(Request("league", "gold.png", 1), old);  // version 1 reuses any entry
    old->Free();

    auto newer = Request("league", "gold.png", 2);
    EXPECT_NE(newer, old);
    // The name now leads to the newer entry; the old one is reachable only through pointers
    // already held.
    EXPECT_EQ(cache->GetCategory("league")->Find("gold.png"), newer);
    ASSERT_TRUE(FramesUntil([&] { return newer->IsLoaded(); }));
    EXPECT_EQ(downloads, 2);  // version 2 is newer than what was stored
    EXPECT_TRUE(SameColour(FirstPixel(*old), kServed));
    EXPECT_TRUE(SameColour(FirstPixel(*newer), kServed));
    EXPECT_EQ(cache->GetImageVersion("league", "gold.png"), 2);
}

TEST_F(ImageManagerTest, NamesThatWouldLeaveTheCacheFolderAreRefused) {
    // Each pair is refused either for its category or for its file name, the other half being
    // acceptable.
    struct Case {
        std::string category;
        std::string file;
    };
    // The two names with a zero character give their length, 7 and 6, because a string built from
    // the literal alone would end at the zero and test a harmless name.
    const Case cases[] = {
        {"../outside", "a.png"},
        {"entity/../..", "a.png"},
        {"/absolute", "a.png"},
        {"entity//icon", "a.png"},
        {"entity\\icon", "a.png"},
        {std::string("ent\0ity", 7), "a.png"},
        {"entity/icon", "../a.png"},
        {"entity/icon", "a/b.png"},
        {"entity/icon", "a\\b.png"},
        {"entity/icon", ".."},
        {"entity/icon", std::string("a\0.png", 6)},
    };
    core::LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category + " | " + c.file);
        // A refused name still gives an entry, not null, so callers need no special case. It has
        // no addresses and does not load.
        auto entry = cache->GetCategory(c.category)->GetCachedImage(c.file, 1, "png");
        EXPECT_FALSE(entry->IsLoading());
        EXPECT_FALSE(entry->IsLoaded());
        EXPECT_EQ(entry->GetNetworkURL(), "");
        EXPECT_EQ(entry->GetLocalURL(), "");
        entry->Free();
    }
    Frame();
    Frame();
    EXPECT_TRUE(transport().sent().empty());
    // At least one warning per case, since other messages may be logged too.
    EXPECT_GE(log.Count(core::LogLevel::Warning), std::size(cases));
    // Nothing was made outside the pictures folder.
    std::set<std::string> top;
    for (const auto& item : std::filesystem::directory_iterator(dataDir())) {
        top.insert(item.path().filename().string());
    }
    EXPECT_EQ(top, (std::set<std::string>{"pictures"}));
}

TEST_F(ImageManagerTest, ServerVersionRowsAreCheckedAndLaterRowsWin) {
    core::LogCapture log;
    // Four of the seven rows are refused: the category leaving the folder, the name with a slash,
    // the value that is no table, and the version that is no number. The two rows for gold.png are
    // both accepted, and 5 replaces 2.
    cache->LoadServerVersion(core::Value::List({
        core::Value::Table({{"category", "league"}, {"name", "gold.png"}, {"version", 2}}),
        core::Value::Table({{"category", "league"}, {"name", "gold.png"}, {"version", 5}}),
        core::Value::Table({{"category", "league"}, {"name", "silver.png"}}),
        core::Value::Table({{"category", "../up"}, {"name", "x.png"}, {"version", 9}}),
        core::Value::Table({{"category", "league"}, {"name", "a/b.png"}, {"version", 9}}),
        core::Value("not a row"),
        core::Value::Table({{"category", "league"}, {"name", "bronze.png"}, {"version", "many"}}),
    }));
    EXPECT_EQ(cache->GetImageServerVersion("league", "gold.png"), 5);
    // A row without a version is accepted and counts as 0, whereas a name with no accepted row
    // reads as 1.
    EXPECT_EQ(cache->GetImageServerVersion("league", "silver.png"), 0);
    EXPECT_EQ(cache->GetImageServerVersion("league", "bronze.png"), 1);  // refused: none given
    EXPECT_EQ(cache->GetImageServerVersion("../up", "x.png"), 1);
    EXPECT_TRUE(log.Contains(core::LogLevel::Warning, "4 picture version rows refused"));

    cache->LoadServerVersion(core::Value::Table());  // not a list: nothing changes
    EXPECT_EQ(cache->GetImageServerVersion("league", "gold.png"), 5);
}

TEST_F(ImageManagerTest, IsImageStoredComparesTheServerVersionWithTheStoredOne) {
    struct Case {
        const char* file;
        const char* format;
        const char* looksUp;  // the name the versions are read under
    };
    // A name with exactly one dot is used as it stands and the format is ignored. Otherwise the
    // format is appended, so "gold" becomes "gold.png" and "a.b.png", with two dots, becomes
    // "a.b.png.png".
    const Case cases[] = {
        {"gold", "png", "gold.png"},
        {"gold.png", "jpg", "gold.png"},
        {"a.b.png", "png", "a.b.png.png"},
        {"photo.jpg", "png", "photo.jpg"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // gold.png is looked up by two of the cases, so each case gets its own category to start
        // without versions.
        const std::string category = "league" + std::to_string(++n);
        EXPECT_FALSE(cache->IsImageStored(category, c.file, c.format));  // -1 against 1
        cache->SetImageVersion(category, c.looksUp, 1, "png");
        EXPECT_TRUE(cache->IsImageStored(category, c.file, c.format));
        cache->SetImageServerVersion(category, c.looksUp, 3);
        EXPECT_FALSE(cache->IsImageStored(category, c.file, c.format));
        cache->SetImageVersion(category, c.looksUp, 4, "png");
        // Stored 4 against server 3 is not counted as stored here, although a load would read such
        // a copy from the device.
        EXPECT_FALSE(cache->IsImageStored(category, c.file, c.format));  // equal only
        cache->SetImageVersion(category, c.looksUp, 3, "png");
        EXPECT_TRUE(cache->IsImageStored(category, c.file, c.format));
    }
}

TEST_F(ImageManagerTest, NetworkAddressesAreBuiltFromTheTrimmedRootAndEncoded) {
    // Unescaped, the "#" would start a fragment and the "?" a query, and the server would see a
    // shorter name. The slashes of the category stay as path separators.
    auto plain = Request("shop/chest_packs/open", "Runes pack#1?.png");
    EXPECT_EQ(plain->GetNetworkURL(),
              "http://pictures.test/root/shop/chest_packs/open/Runes%20pack%231%3F.png");
    // The last argument replaces the configured root for this entry. The accented letter is two
    // bytes in UTF-8, C3 and A9, and each is escaped by itself.
    auto custom =
        cache->GetCategory("entity/icon")->GetCachedImage("é.png", 1, "png", "https://cdn.test/x");
    EXPECT_EQ(custom->GetNetworkURL(), "https://cdn.test/x/entity/icon/%C3%A9.png");

    game->config.reset();  // no site: nothing to fetch from, the load fails without a request
    auto none = Request("league", "gold.png");
    EXPECT_EQ(none->GetNetworkURL(), "");
    transport().Hold(true);
    ASSERT_TRUE(FramesUntil([&] { return !none->IsLoading(); }));
    EXPECT_FALSE(none->IsLoaded());
    // The earlier entries may still send their requests, so the test looks for this file's name
    // instead of expecting an empty list.
    for (const auto& sent : transport().sent()) {
        EXPECT_EQ(sent.request.url.find("gold"), std::string::npos);
    }
}

// Holds the workers' device reads of chosen files until released.
class GatedReads {
public:
    // The reader is set for the loader class as a whole and holds a pointer to this object, so it
    // has to be replaced before the object goes. A read of a gated file blocks in its worker until
    // the name is released.
    explicit GatedReads(std::set<std::string> gated) : gated_(std::move(gated)) {
        CachedImageThreadLoader::SetDiskReader([this](const std::string& path) {
            const std::string file = std::filesystem::path(path).filename().string();
            std::unique_lock lock(mutex_);
            ++started_;
            startedChanged_.notify_all();
            // Waiting gives up the mutex, so other workers can enter their reads and the test can
            // call Open meanwhile.
            open_.wait(lock, [&] { return !gated_.contains(file); });
            ++finished_;
            startedChanged_.notify_all();
            // Every path gets the same one-pixel picture; the file itself is not read.
            return std::optional<core::Bytes>(Png(1, 1, kStored));
        });
    }
    ~GatedReads() {
        // Everything is released first, so that no worker stays blocked on this object's
        // condition.
        Open("");
        CachedImageThreadLoader::SetDiskReader(nullptr);
    }
    // Blocks until that many reads have begun since construction, counted over all files,
    // including reads that have ended.
    void WaitStarted(int count) {
        std::unique_lock lock(mutex_);
        startedChanged_.wait(lock, [&] { return started_ >= count; });
    }
    void WaitFinished(int count) {
        std::unique_lock lock(mutex_);
        startedChanged_.wait(lock, [&] { return finished_ >= count; });
    }
    // Releases one file ("" releases all).
    void Open(const std::string& file) {
        // The set changes under the mutex the workers wait with, so a release cannot slip between
        // a worker's check and its sleep.
        std::lock_guard lock(mutex_);
        if (file.empty()) {
            gated_.clear();
        } else {
            gated_.erase(file);
        }
        // All are woken because each waits for its own file; waking just one might pick a worker
        // whose file is still gated.
        open_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable open_;
    // Signals both counters, so WaitStarted and WaitFinished each recheck their own condition on
    // waking.
    std::condition_variable startedChanged_;
    std::set<std::string> gated_;
    int started_ = 0;
    int finished_ = 0;
};

TEST_F(ImageManagerTest, AnAbortWhileTheWorkerReadsGivesItsSlotBackOnce) {
    StoreOnDevice("league", "a.png", 1, Png(1, 1, kStored));
    StoreOnDevice("league", "b.png", 1, Png(1, 1, kStored));
    GatedReads reads({"a.png", "b.png"});
    auto a = Request("league", "a.png");
    auto b = Request("league", "b.png");
    // From here both workers are known to be inside their reads, so the abort cannot come too
    // early or too late.
    reads.WaitStarted(2);
    EXPECT_EQ(cache->GetCurrentThreadsCount(), 2);

    core::LogCapture log;
    a->Free();
    Step(1.0 / 60.0);  // a's worker is still in its read when a is destroyed
    EXPECT_TRUE(a->IsDestroying());
    EXPECT_FALSE(a->IsLoading());
    // The slot comes back when the entry is destroyed, without waiting for the blocked read.
    EXPECT_EQ(cache->GetCurrentThreadsCount(), 1);
    EXPECT_TRUE(
        log.Contains(core::LogLevel::Info, "ImageManager : Aborting, new thread count : 1 / 8"));

    reads.Open("a.png");  // the abandoned worker ends; its result is ignored
    reads.WaitFinished(1);
    Step(1.0 / 60.0);
    Step(1.0 / 60.0);
    // Still 1, for b. If the abandoned worker gave a's slot back a second time, this would read 0
    // while b is loading.
    EXPECT_EQ(cache->GetCurrentThreadsCount(), 1);
    EXPECT_FALSE(a->IsLoaded());
    EXPECT_TRUE(b->IsLoading());

    reads.Open("b.png");
    ASSERT_TRUE(FramesUntil([&] { return b->IsLoaded(); }));
    EXPECT_EQ(cache->GetCurrentThreadsCount(), 0);
}

// Holds the cache's slot lock from another thread.
class BusyLock {
public:
    // Returns only when the other thread holds the lock, so whatever follows in the test is
    // certain to find it taken.
    explicit BusyLock(TimedLock& lock)
        : thread_([&lock, this] {
              std::lock_guard held(lock);
              locked_.set_value();
              release_.get_future().wait();
          }) {
        locked_.get_future().wait();
    }
    ~BusyLock() { Release(); }
    void Release() {
        // A promise can be set only once, so this check lets Release be called by hand and again
        // by the destructor.
        if (thread_.joinable()) {
            release_.set_value();
            thread_.join();
        }
    }

private:
    std::promise<void> locked_;
    std::promise<void> release_;
    // Declared last so that both promises exist before the thread starts, as members are built in
    // the order of their declaration.
    std::thread thread_;
};

TEST_F(ImageManagerTest, ALoaderSlotIsGivenBackEvenWhenTheLockIsBusy) {
    Serve("league", "a.png", Png(1, 1, kServed));
    Serve("league", "b.png", Png(1, 1, kServed));
    // With a single slot, b can start only if the slot of a really comes back.
    cache->SetMaxThreads(1);
    transport().Hold(true);
    auto a = Request("league", "a.png");
    auto b = Request("league", "b.png");
    Frame();
    Frame();
    ASSERT_EQ(transport().sent().size(), 1u);
    transport().Respond(transport().sent()[0].id,
                        platform::FakeHttpTransport::Reply(200, Png(1, 1, kServed)));
    {
        core::LogCapture log;
        // The lock is held until the end of this block, so the frame inside it cannot adjust the
        // count of loaders.
        BusyLock busy(cache->ThreadCounterLockForTests());
        Step(1.0 / 60.0);  // a ends while the lock cannot be had
        EXPECT_TRUE(a->IsLoaded());
        EXPECT_TRUE(
            log.Contains(core::LogLevel::Warning, "didn't achieved to remove image thread count"));
    }
    transport().Hold(false);
    // The load of a succeeded without the lock, and its slot has to be returned in a later frame.
    // A lost slot would leave b waiting here.
    ASSERT_TRUE(FramesUntil([&] { return b->IsLoaded(); }));
    EXPECT_EQ(cache->GetCurrentThreadsCount(), 0);
}

TEST_F(ImageManagerTest, AnAbortGivesItsSlotBackEvenWhenTheLockIsBusy) {
    StoreOnDevice("league", "a.png", 1, Png(1, 1, kStored));
    Serve("league", "b.png", Png(1, 1, kServed));
    cache->SetMaxThreads(1);
    GatedReads reads({"a.png"});
    auto a = Request("league", "a.png");
    auto b = Request("league", "b.png");
    reads.WaitStarted(1);
    // This only drops the reference; the abort happens in the frame below, while the lock is
    // taken.
    a->Free();
    {
        core::LogCapture log;
        BusyLock busy(cache->ThreadCounterLockForTests());
        Step(1.0 / 60.0);
        EXPECT_TRUE(a->IsDestroying());
        EXPECT_TRUE(
            log.Contains(core::LogLevel::Warning,
                         "ImageManager : Aborting, didn't achieved to remove image thread count"));
    }
    // Lets the abandoned worker leave its read; b needs only the slot of a.
    reads.Open("");
    ASSERT_TRUE(FramesUntil([&] { return b->IsLoaded(); }));
    EXPECT_EQ(cache->GetCurrentThreadsCount(), 0);
}

TEST_F(ImageManagerTest, ASecondRunStartsFromTheStoredCacheWithoutDownloading) {
    const std::vector<std::pair<std::string, std::string>> pictures = {
        {"league", "league_1.png"},
        {"entity_hero/face_v2", "B_brutus.png"},
        {"ability/icon", "fireball.png"}};
    for (const auto& [category, file] : pictures) {
        Serve(category, file, Png(2, 2, kServed));
        cache->DownloadImage(category, file, 1, "png");
    }
    ASSERT_TRUE(FramesUntil([&] { return cache->IsDownloadingFinished(); }));
    EXPECT_EQ(downloads, 3);
    Settle();

    // The next run: a new cache reads the versions file and the stored pictures.
    engine::DestroyImmediate(cache->gameObject());
    cache = MakeCache();
    ASSERT_EQ(ImageManager::GetInstance(), cache);
    for (const auto& [category, file] : pictures) {
        EXPECT_TRUE(cache->IsImageStored(category, file, "png")) << file;
        cache->DownloadImage(category, file, 1, "png");
    }
    // All three were found on the device, so none was queued.
    EXPECT_EQ(cache->GetPreDownloadCount(), 0u);
    for (const auto& [category, file] : pictures) {
        auto entry = Request(category, file);
        ASSERT_TRUE(FramesUntil([&] { return !entry->IsLoading(); }));
        EXPECT_TRUE(SameColour(FirstPixel(*entry), kServed)) << file;
    }
    // Still the three downloads of the first run, so the second one read everything from the
    // device.
    EXPECT_EQ(downloads, 3);
}

TEST_F(ImageManagerTest, CleanCacheDeletesOnlyUnlistedFiles) {
    StoreOnDevice("entity", "keep.png", 1, Png(1, 1, kStored));
    StoreOnDevice("entity", "drop.png", 1, Png(1, 1, kStored));
    StoreOnDevice("entity/icon", "nested.png", 1, Png(1, 1, kStored));
    const std::filesystem::path outside = dataDir() / "outside.png";
    std::ofstream(outside) << "x";
    // The link lies inside the category folder and points outside it, to show that deleting works
    // on the entry and not on its target.
    std::filesystem::create_symlink(outside, LocalFile("entity", "link.png"));

    const std::vector<std::string> keep = {"keep.png"};
    // The list holds bare file names. Only files directly in this folder are looked at, so the
    // picture in entity/icon stays although it is not listed.
    cache->GetCategory("entity")->CleanCache(&keep);
    EXPECT_TRUE(std::filesystem::exists(LocalFile("entity", "keep.png")));
    EXPECT_FALSE(std::filesystem::exists(LocalFile("entity", "drop.png")));
    // Tested with is_symlink because exists would follow the link and report on the file outside,
    // which is still there.
    EXPECT_FALSE(std::filesystem::is_symlink(LocalFile("entity", "link.png")));
    EXPECT_TRUE(std::filesystem::exists(outside));  // the link went, not what it named
    EXPECT_TRUE(std::filesystem::exists(LocalFile("entity/icon", "nested.png")));
    EXPECT_EQ(cache->GetImageVersion("entity", "drop.png"), 1);  // the table is not changed

    // Without a list nothing is kept, so the file spared above goes too.
    cache->GetCategory("entity")->CleanCache(nullptr);
    EXPECT_FALSE(std::filesystem::exists(LocalFile("entity", "keep.png")));
}

TEST_F(ImageManagerTest, TheOtherLoaderDecodesAtOnceAndRecordsWithoutWriting) {
    Serve("league", "gold.png", Png(3, 3, kServed));
    cache->SetMaxThreads(0);  // the cache's own loader never runs here
    auto entry = Request("league", "gold.png");
    auto* host = engine::GameObject::Create("Host")->AddComponent<engine::Behaviour>();
    // The entry's own request runs as a coroutine on another object and so needs no loader slot,
    // of which there are none.
    engine::Coroutine load = host->StartCoroutine(entry->StartLoadRequest());
    ASSERT_TRUE(FramesUntil([&] { return !load.isRunning(); }));
    EXPECT_FALSE(entry->IsLoading());
    EXPECT_EQ(entry->GetFormat(), "png");
    EXPECT_EQ(cache->GetImageVersion("league", "gold.png"), 1);
    // The version is recorded but no file is written; that is left to ForceSave below.
    EXPECT_FALSE(std::filesystem::exists(LocalFile("league", "gold.png")));

    const auto copy = entry->GetImageReadable();
    ASSERT_TRUE(copy);
    // The readable image is a separate texture, so changing it would not alter the shared one.
    EXPECT_NE(copy, entry->GetImage());
    EXPECT_TRUE(SameColour(copy->GetPixel32(2, 2), kServed));

    entry->ForceSave(Png(1, 1, kStored));
    EXPECT_TRUE(std::filesystem::exists(LocalFile("league", "gold.png")));
    EXPECT_EQ(cache->GetImageVersion("league", "gold.png"), 1);
}

TEST_F(ImageManagerTest, ALaterCacheDestroysItselfAndTheFirstStaysTheInstance) {
    // Held through a Ref, which turns false once the object is destroyed; a plain pointer could
    // not be checked afterwards.
    engine::Ref<ImageManager> copy = MakeCache();
    Frame();
    EXPECT_FALSE(copy);
    EXPECT_EQ(ImageManager::GetInstance(), cache);
    EXPECT_TRUE(cache->gameObject()->scene()->isPersistent());
}

}  // namespace

namespace {

TEST_F(ImageManagerTest, PreDownloadsCountThePicturesThatArrivedAndThoseThatDidNot) {
    // Only this picture has a body to be served, so the other two requests fail.
    served[Url("league", "a.png")] = Png(1, 1, kServed);
    core::LogCapture log;
    for (const char* name : {"a.png", "missing1.png", "missing2.png"}) {
        cache->DownloadImage("league", name, 1, "png");
    }
    ASSERT_TRUE(FramesUntil([&] { return cache->IsDownloadingFinished(); }));
    // A failed picture leaves the queue as well, so finished does not mean that everything
    // arrived. The two counts tell them apart: one loaded, two failed.
    EXPECT_EQ(cache->GetPreDownloadCounts().loaded, 1);
    EXPECT_EQ(cache->GetPreDownloadCounts().failed, 2);
}

TEST_F(ImageManagerTest, DownloadsInFlightStayWithinTheirBudgetAndALargePictureGetsTheWholeCap) {
    constexpr size_t kShare = CachedImageThreadLoader::kDownloadShareBytes;
    constexpr size_t kWhole = CachedImageThreadLoader::kMaxPictureBytes;
    // With replies held, all eight reservations are open at the same time, which is when the
    // budget matters.
    transport().Hold(true);
    for (int i = 0; i < 8; ++i) {
        cache->DownloadImage("league", "p" + std::to_string(i) + ".png", 1, "png");
    }
    Frame();
    Frame();
    ASSERT_EQ(transport().sent().size(), 8u);
    for (const auto& sent : transport().sent()) {
        // A first attempt is allowed only its share, not the full size a picture may have.
        EXPECT_EQ(sent.request.maxBodyBytes, kShare);
    }
    EXPECT_LE(cache->GetDownloadBytesReserved(), ImageManager::kMaxDownloadBytesInFlight);

    // Larger than its share: fetched again with the whole cap, once that fits beside the others.
    transport().Respond(SentTo(Url("league", "p0.png")),
                        platform::FakeHttpTransport::Failure("Reply larger than " +
                                                             std::to_string(kShare) + " bytes"));
    Frame();
    Frame();
    // Still eight: the second attempt for p0 waits while the seven others hold their reservations.
    EXPECT_EQ(transport().sent().size(), 8u);
    for (int i = 1; i < 8; ++i) {
        transport().Respond(SentTo(Url("league", "p" + std::to_string(i) + ".png")),
                            platform::FakeHttpTransport::Reply(200, Png(1, 1, kServed)));
    }
    Frame();
    Frame();
    ASSERT_EQ(transport().sent().size(), 9u);
    // Taken from the end of the list because SentTo would return the first request for p0.
    EXPECT_EQ(transport().sent().back().request.url, Url("league", "p0.png"));
    EXPECT_EQ(transport().sent().back().request.maxBodyBytes, kWhole);
    // The seven others have given their shares back, and so has the first attempt, leaving only
    // the reservation for the whole picture.
    EXPECT_EQ(cache->GetDownloadBytesReserved(), kWhole);
    transport().Respond(transport().sent().back().id,
                        platform::FakeHttpTransport::Reply(200, Png(1, 1, kServed)));
    ASSERT_TRUE(FramesUntil([&] { return cache->IsDownloadingFinished(); }));
    // The retry counts as one loaded picture, not as a failure followed by a success.
    EXPECT_EQ(cache->GetPreDownloadCounts().loaded, 8);
    EXPECT_EQ(cache->GetDownloadBytesReserved(), 0u);
}

}  // namespace
