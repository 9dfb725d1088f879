/*
 * Drives the static ResourceManager with a transport that parks requests, a timer fired by hand
 * and a recording message sender, so a test decides when a load answers, fails or times out. A
 * typical test asks for a key, checks the URL or message that went out, answers it by index, then
 * looks at the callback values, the caches and the active loaders. The manager's state is static,
 * so the main fixture resets it around each test. The last test runs on the engine fixture instead
 * and lets game time pass with Advance.
 */
#include "framework/resources/ResourceManager.h"

#include <gtest/gtest.h>

#include <map>

#include "core/Statics.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Texture2D.h"
#include "framework/FrameworkFakes.h"
#include "framework/languages/LanguageManager.h"
#include "framework/resources/ResourceLoader.h"
#include "serializer/Serializer.h"
#include "support/EngineFixture.h"

namespace Ostrel {
namespace {

using frameworktest::RecordingSender;
using frameworktest::TempFolder;

// Keeps the requests; a test answers them when it likes.
class HeldTransport : public IResourceTransport {
public:
    struct Request {
        std::string url;
        WebForm form;
        bool post = false;
        std::function<void(const WebReply&)> done;
    };
    void Get(const std::string& url, std::function<void(const WebReply&)> done) override {
        requests.push_back({url, {}, false, std::move(done)});
    }
    void Post(const std::string& url, const WebForm& form,
              std::function<void(const WebReply&)> done) override {
        requests.push_back({url, form, true, std::move(done)});
    }
    // The index counts from the start of the test, because answered requests stay in the list. An
    // empty error string stands for success, and an index past the end throws from at().
    void Answer(size_t i, core::Bytes body, std::string error = "") {
        WebReply reply;
        reply.body = std::move(body);
        reply.error = std::move(error);
        requests.at(i).done(reply);
    }
    std::vector<Request> requests;
};

class ManualTimer : public IGameTimer {
public:
    void After(double seconds, std::function<void()> fn) override {
        pending.emplace_back(seconds, std::move(fn));
    }
    // Fires regardless of the recorded delays. The list is moved out first, so a callback that
    // calls After() adds to a fresh list: it neither disturbs this loop nor runs in the same pass.
    void FireAll() {
        auto now = std::move(pending);
        for (auto& [s, fn] : now) {
            fn();
        }
    }
    std::vector<std::pair<double, std::function<void()>>> pending;
};

// Collects the values a callback receives, in order, and drops the key. The callback captures this
// object's address, so a Heard must outlive any load that may still answer it.
struct Heard {
    std::vector<core::Value> values;
    ResourceManager::OnGetResource Callback() {
        return ResourceManager::OnGetResource(
            [this](const std::string&, const core::Value& v) { values.push_back(v); });
    }
};

// Gives a real encoded image, so the loading code can decode it. A size other than 1x1 lets a test
// tell the loaded texture from the placeholder.
core::Bytes Png(int w, int h) {
    return engine::Texture2D::Create(w, h)->EncodeToPNG();
}

class ResourceManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset has to come first, so that the transport, base path and gateway set below are
        // what the test starts with.
        core::Statics::ResetAll();
        transport = std::make_shared<HeldTransport>();
        ResourceManager::SetTransport(transport);
        ResourceManager::BasePath = "/data:res";
        ResourceManager::resourceGateway(GatewayType::File);
    }
    void TearDown() override { core::Statics::ResetAll(); }

    // Shared with the manager, so a test can inspect and answer the requests the manager made.
    std::shared_ptr<HeldTransport> transport;
};

TEST_F(ResourceManagerTest, ANewKeyCallsBackWithThePlaceholderThenWithTheResource) {
    Heard heard;
    // The callback has already run when this returns: both the return value and the first call
    // back are the 1x1 placeholder, before any answer exists.
    const core::Value first = ResourceManager::GetTexture("hero", heard.Callback());
    ASSERT_EQ(transport->requests.size(), 1u);
    EXPECT_EQ(transport->requests[0].url, "file:///data:res/textures/hero.png");
    auto placeholder = first.AsObjectOf<engine::Texture2D>();
    ASSERT_TRUE(placeholder);
    EXPECT_EQ(placeholder->width(), 1);
    ASSERT_EQ(heard.values.size(), 1u);
    EXPECT_EQ(heard.values[0], first);

    // Width 4 against the placeholder's 1 proves that the second value is the decoded image.
    transport->Answer(0, Png(4, 2));
    ASSERT_EQ(heard.values.size(), 2u);
    auto loaded = heard.values[1].AsObjectOf<engine::Texture2D>();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->width(), 4);
    EXPECT_TRUE(ResourceManager::ActiveLoaders().empty()) << "the loader ends with its load";

    // For a loaded key there is no placeholder step: the one call back carries the finished
    // texture, and the same value is returned.
    Heard again;
    EXPECT_EQ(ResourceManager::GetTexture("hero", again.Callback()), heard.values[1]);
    EXPECT_EQ(again.values.size(), 1u);
    EXPECT_EQ(transport->requests.size(), 1u) << "a cached key is not loaded again";
}

TEST_F(ResourceManagerTest, UrlsOfTheTypedRequests) {
    struct Case {
        std::function<void()> request;
        const char* url;
    };
    Gateway::Init(GatewayType::File);
    // The keys all differ, so no case is served from the cache of an earlier one. A texture
    // without a given extension gets png and a sound gets ogg, while an explicit wav is kept and
    // the music source changes the folder.
    const std::vector<Case> cases = {
        {[] { ResourceManager::GetTexture("hero", nullptr, false); },
         "file:///data:res/textures/hero.png"},
        {[] { ResourceManager::GetSound("click", nullptr); }, "file:///data:res/sound/click.ogg"},
        {[] { ResourceManager::GetSound("song", "wav", nullptr, false, ResourceSource::Music); },
         "file:///data:res/music/song.wav"},
        {[] {
             // An empty extension falls back to that of the type, here ogg.
             ResourceManager::GetResource("beep", "", false, ResourceType::Sounds,
                                          ResourceType::Sounds);
         },
         "file:///data:res/sound/beep.ogg"},
        {[] {
             // A png extension makes no sense for a sound and is replaced by ogg as well.
             ResourceManager::GetResource("beep2", "png", false, ResourceType::Sounds,
                                          ResourceType::Sounds);
         },
         "file:///data:res/sound/beep2.ogg"},
    };
    // Each case must add exactly one request, which is what makes index i the request of case i.
    for (size_t i = 0; i < cases.size(); ++i) {
        cases[i].request();
        ASSERT_EQ(transport->requests.size(), i + 1);
        EXPECT_EQ(transport->requests[i].url, cases[i].url);
    }
}

// These types have no placeholder to hand out, so the request throws. The empty transport and
// texture cache show that the throw comes before anything is sent or stored.
TEST_F(ResourceManagerTest, TypesWithoutPlaceholderFailBeforeTouchingTheCaches) {
    for (ResourceType t : {ResourceType::Resource, ResourceType::Assets, ResourceType::Gui,
                           ResourceType::Movies, ResourceType::Text}) {
        EXPECT_THROW(ResourceManager::GetResource("k", "", false, t, t), KeyNotFoundError);
    }
    EXPECT_TRUE(transport->requests.empty());
    EXPECT_TRUE(ResourceManager::Textures.empty());
}

// Nothing is answered here, so what the caches hold are the placeholders, each filed by its
// resource type.
TEST_F(ResourceManagerTest, EveryTypeWaitsInTheCacheOfItsKind) {
    ResourceManager::GetResource("m", "obj", false, ResourceType::Meshes, ResourceType::Meshes);
    ResourceManager::GetResource("s", "", false, ResourceType::Music, ResourceType::Music);
    ResourceManager::GetResource("g", "", false, ResourceType::SceneObjects,
                                 ResourceType::SceneObjects);
    ResourceManager::GetResource("t", "", false, ResourceType::Translations,
                                 ResourceType::Translations);
    EXPECT_TRUE(ResourceManager::Meshes.at("m").AsObjectOf<Mesh>());
    EXPECT_TRUE(ResourceManager::Sounds.at("s").AsObjectOf<engine::AudioClip>());
    EXPECT_TRUE(ResourceManager::SceneObjects.count("g"));
    // The placeholder of a translation is a plain string and therefore waits among the values of
    // no particular kind.
    EXPECT_EQ(ResourceManager::UnknowTypes.at("t"), core::Value("languages"));
    EXPECT_TRUE(ResourceManager::Textures.empty());
    EXPECT_EQ(transport->requests.size(), 4u);
}

TEST_F(ResourceManagerTest, AFailedLoadIsReportedAndTheKeyLoadsAgain) {
    std::vector<std::string> failed;
    ResourceManager::LoadFailed += core::Callback<const std::string&, const std::string&>(
        [&](const std::string& key, const std::string&) { failed.push_back(key); });
    Heard heard;
    ResourceManager::GetTexture("gone", heard.Callback());
    // A transport error ends the loader and raises LoadFailed. The listener still has just the
    // placeholder from the first call.
    transport->Answer(0, {}, "File not found");
    EXPECT_EQ(failed, (std::vector<std::string>{"gone"}));
    EXPECT_EQ(heard.values.size(), 1u) << "no second call back";
    EXPECT_TRUE(ResourceManager::ActiveLoaders().empty());
    // A second request goes out, so the failed key did not stay cached with its placeholder.
    ResourceManager::GetTexture("gone", nullptr);
    EXPECT_EQ(transport->requests.size(), 2u);

    // The transport succeeds this time, but the bytes do not decode as an image; that counts as a
    // failed load too.
    transport->Answer(1, core::Bytes{1, 2, 3});  // not an image
    EXPECT_EQ(failed.size(), 2u);
}

TEST_F(ResourceManagerTest, ALoadWithoutAnswerTimesOut) {
    auto timer = std::make_shared<ManualTimer>();
    // The timer must be in place before the request, because the timeout is scheduled when the
    // load starts.
    ResourceManager::SetTimer(timer);
    // With this gateway the request leaves as a message through the sender and not through the
    // transport.
    ResourceManager::resourceGateway(GatewayType::Www);
    auto sender = RecordingSender::Install();
    ResourceManager::GetTexture("slow", nullptr);
    ASSERT_EQ(sender->calls.size(), 1u);
    ASSERT_EQ(timer->pending.size(), 1u);
    EXPECT_EQ(timer->pending[0].first, 30.0);
    // Expiry ends the loader and also takes the placeholder out of the cache.
    timer->FireAll();
    EXPECT_TRUE(ResourceManager::ActiveLoaders().empty());
    EXPECT_FALSE(ResourceManager::Textures.count("slow"));
    sender->calls[0].callBack(core::Value::Table({{"result", core::Value("late")}}));
    EXPECT_FALSE(ResourceManager::Textures.count("slow")) << "a late reply changes nothing";
}

// Covers both kinds of server reply: one with a url leads to a second request that downloads the
// data, one with a result is stored as it is.
TEST_F(ResourceManagerTest, ServerRepliesStoreTheResultOrDownloadTheStream) {
    ResourceManager::resourceGateway(GatewayType::Www);
    auto sender = RecordingSender::Install();
    // The download address is put together from these parts, with the script's extension swapped
    // for that of the resource: gate.php becomes gate.ogg.
    Gateway::Init("http://h/", "p/", "gate.php", GatewayType::Www);
    Gateway::Key = "sess";
    Heard heard;
    ResourceManager::GetSound("intro", heard.Callback());
    ASSERT_EQ(sender->calls.size(), 1u);
    const auto& call = sender->calls[0];
    EXPECT_EQ(call.target, core::Value("ResourceManager"));
    EXPECT_EQ(call.method, "LoadResource");
    // The path and type arguments travel as numbers, the key and extension as strings.
    const core::Table& args = *call.parameter.AsTable();
    EXPECT_EQ(args.Get("path"), core::Value(2));
    EXPECT_EQ(args.Get("key"), core::Value("intro"));
    EXPECT_EQ(args.Get("type"), core::Value(2));
    EXPECT_EQ(args.Get("ext"), core::Value("ogg"));

    call.callBack(core::Value::Table({{"url", "intro"}, {"decode", false}}));
    ASSERT_EQ(transport->requests.size(), 1u);
    // This refers into the transport's vector, so it must be read before another request is added,
    // which could move the elements.
    const auto& stream = transport->requests[0];
    EXPECT_TRUE(stream.post);
    EXPECT_EQ(stream.url, "http://h/p/gate.ogg");
    // Collecting the fields in a map makes the comparison independent of their order in the form,
    // yet still fails on an extra or missing field.
    std::map<std::string, std::string> fields;
    for (const auto& f : stream.form.fields) {
        fields[f.name] = f.text;
    }
    EXPECT_EQ(fields, (std::map<std::string, std::string>{
                          {"r", "Sounds"}, {"n", "intro"}, {Gateway::KeyName, "sess"}}));
    transport->Answer(0, core::Bytes{1, 2});
    ASSERT_EQ(heard.values.size(), 2u);
    EXPECT_TRUE(heard.values[1].AsObjectOf<engine::AudioClip>());
    EXPECT_EQ(ResourceManager::Sounds.at("intro"), heard.values[1]);

    ResourceManager::GetTexture("direct", nullptr);
    auto texture = engine::Texture2D::Create(2, 2);
    // The texture in the reply becomes the cache entry itself, the same object and not a decoded
    // copy.
    sender->calls[1].callBack(core::Value::Table({{"result", core::Value(texture)}}));
    EXPECT_EQ(ResourceManager::Textures.at("direct").AsObjectOf<engine::Texture2D>(), texture);
    EXPECT_EQ(transport->requests.size(), 1u) << "no download for a direct result";
}

// The requested type does not settle the cache: a table asked for as a texture, with decoding on,
// ends up in UnknowTypes.
TEST_F(ResourceManagerTest, DecodedFilesGoToTheCacheOfWhatTheyHold) {
    Serializer serializer;
    const core::Bytes encoded = serializer.Encode(core::Value::Table({{"k", 1}}));
    ResourceManager::GetResource("table", "bin", true, ResourceType::Textures,
                                 ResourceType::Textures);
    transport->Answer(0, encoded);
    EXPECT_TRUE(ResourceManager::UnknowTypes.at("table").IsTable());

    ResourceManager::GetResource("icon", "", false, ResourceType::Icons, ResourceType::Icons);
    transport->Answer(1, core::Bytes{7});
    EXPECT_EQ(ResourceManager::UnknowTypes.at("icon"), core::Value(core::Bytes{7}))
        << "icons without decoding stay bytes";
}

// The path "a/../../b" goes down one folder and up two, so it ends above the start although it
// begins harmlessly. Absolute paths and backslashes are refused too.
TEST_F(ResourceManagerTest, KeysThatLeaveTheResourceFolderAreRefused) {
    for (const char* key : {"../secret", "a/../../b", "/etc/passwd", "a\\b"}) {
        EXPECT_THROW(ResourceManager::GetTexture(key, nullptr), std::invalid_argument) << key;
    }
    // The extension becomes part of the path as well, so it goes through the same kind of check as
    // the key.
    EXPECT_THROW(
        ResourceManager::GetTexture("a", "png/../../x", nullptr, false, ResourceSource::Textures),
        std::invalid_argument);
    // Refusal comes before any request is sent or any placeholder is cached.
    EXPECT_TRUE(transport->requests.empty());
    EXPECT_TRUE(ResourceManager::Textures.empty());
    ResourceManager::GetTexture("ui/button", nullptr);
    EXPECT_EQ(transport->requests.size(), 1u) << "sub-folders inside are fine";
}

TEST_F(ResourceManagerTest, RemoveForgetsTheEntry) {
    ResourceManager::GetTexture("t", nullptr);
    ResourceManager::GetSound("s", "ogg", nullptr, false, ResourceSource::Sounds);
    // Holding the texture here keeps the object alive after removal, so that IsDestroyed can still
    // be asked.
    auto texture = ResourceManager::Textures.at("t").AsObjectOf<engine::Texture2D>();
    ResourceManager::RemoveTexture("t");
    ResourceManager::RemoveSound("s");
    EXPECT_TRUE(texture->IsDestroyed());
    EXPECT_FALSE(ResourceManager::Textures.count("t"));
    EXPECT_FALSE(ResourceManager::Sounds.count("s"));
    // Removing a key that was never there must do nothing and not throw.
    ResourceManager::RemoveTexture("none");
}

TEST_F(ResourceManagerTest, LoadTexturesReadsAWholeFolder) {
    TempFolder folder;
    // Empty files are enough: just their names are read from disk, while the contents come from
    // the transport.
    folder.Write("textures/a.png", "");
    folder.Write("textures/b.png", "");
    ResourceManager::BasePath = folder.Path();
    Heard heard;
    ResourceManager::LoadTextures("", heard.Callback(), false, ResourceSource::Textures);
    ASSERT_EQ(transport->requests.size(), 2u);
    std::vector<std::string> urls{transport->requests[0].url, transport->requests[1].url};
    // Sorted because the order in which a folder lists its files is not fixed.
    std::sort(urls.begin(), urls.end());
    EXPECT_EQ(urls, (std::vector<std::string>{"file://" + folder.Path("textures/a.png"),
                                              "file://" + folder.Path("textures/b.png")}));
    // Unlike a single request, a folder load gives no placeholder call back; each file calls back
    // once, when its data arrives.
    EXPECT_TRUE(heard.values.empty());
    transport->Answer(0, Png(1, 1));
    transport->Answer(1, Png(1, 1));
    EXPECT_EQ(heard.values.size(), 2u);
}

TEST(ResourceMeshesTest, PlanesAreExact) {
    auto plane = ResourceManager::CreatePlane();
    EXPECT_EQ(plane->triangles, (std::vector<int32_t>{3, 2, 0, 0, 2, 1}));
    EXPECT_EQ(plane->vertices[1], (core::Vector3{-0.5f, 0.5f, 0}));
    // A grid of 4 by 4 points makes 16 vertices and 9 cells; two triangles of three indices per
    // cell give 54. At vertex 6 the uv is the position plus 0.5 on each axis: (0.2, -0.2) becomes
    // (0.7, 0.3).
    auto nine = ResourceManager::CreatePlane9();
    ASSERT_EQ(nine->vertices.size(), 16u);
    EXPECT_EQ(nine->uv.size(), 16u);
    EXPECT_EQ(nine->triangles.size(), 54u);
    EXPECT_EQ(nine->vertices[6], (core::Vector3{0.2f, -0.2f, 0}));
    EXPECT_EQ(nine->uv[6], (core::Vector2{0.7f, 0.3f}));
    EXPECT_EQ(std::vector<int32_t>(nine->triangles.end() - 3, nine->triangles.end()),
              (std::vector<int32_t>{1, 6, 2}));
    EXPECT_TRUE(nine->normals.empty());
}

}  // namespace
}  // namespace Ostrel

namespace Ostrel {
namespace {

// Installs no timer of its own, so the test below meets the manager's default one, which has to
// follow the engine's game time.
class ResourceTimeoutTest : public testsupport::EngineFixture {};

TEST_F(ResourceTimeoutTest, ByDefaultAnUnansweredLoadFailsAfterItsTimeoutInGameTime) {
    ResourceManager::resourceGateway(GatewayType::Www);
    auto sender = frameworktest::RecordingSender::Install();
    std::vector<std::string> failed;
    ResourceManager::LoadFailed += core::Callback<const std::string&, const std::string&>(
        [&](const std::string& key, const std::string&) { failed.push_back(key); });
    ResourceManager::GetTexture("slow", nullptr);
    // One second short of the timeout nothing may have failed; the next two seconds carry the
    // clock one second past it.
    Advance(ResourceManager::LoadTimeout - 1);
    EXPECT_TRUE(failed.empty());
    Advance(2);
    EXPECT_EQ(failed, (std::vector<std::string>{"slow"}));
    EXPECT_TRUE(ResourceManager::ActiveLoaders().empty());
}

}  // namespace
}  // namespace Ostrel
