/*
 * Checks how plug-ins are registered, routed and removed, and how gateways find their senders.
 * PluginManager activates a plug-in, passes it to the handler for its type name and then lists it;
 * for gateways that handler configures the sender and files it under the plug-in's key. Gateway
 * and PluginManager keep this state in static members, so the order of Init and AddPlugin decides
 * what a sender receives. Small fake plug-ins count their calls, and error messages are compared
 * word for word.
 */
#include <string>
#include <vector>

#include "SerializerTestSupport.h"
#include "serializer/FrameworkManagers.h"
#include "serializer/Gateway.h"
#include "serializer/PluginManager.h"
#include "serializer/Serializer.h"

namespace {

using core::Value;
using Ostrel::Gateway;
using Ostrel::GatewayType;
using Ostrel::PluginManager;
using Ostrel::PluginPtr;

// Both fields start as "unset" so that a test can tell a sender that was never configured from one
// that was given an empty host.
class FakeSender : public Ostrel::IRemoteObject {
public:
    std::string Host() const override { return host; }
    void Host(std::string h) override { host = std::move(h); }
    std::string File() const override { return file; }
    void File(std::string f) override { file = std::move(f); }
    void Call(const Value&, const std::string&, const Value&, Ostrel::RemoteCallback) override {}
    void Call(const Value&, const std::string&, Ostrel::RemoteCallback,
              const std::vector<Value>&) override {}
    std::string host = "unset";
    std::string file = "unset";
};

// A plug-in of any type name that counts its lifecycle calls; a gateway when given a key.
class TestPlugin : public Ostrel::IOstrelPlugin, public Ostrel::IGatewayPlugin {
public:
    // Without a sender, Gateway() returns null, which GatewayPluginMisuse relies on to provoke its
    // error.
    TestPlugin(std::string type, std::string key = "", std::shared_ptr<FakeSender> sender = nullptr)
        : type_(std::move(type)), key_(std::move(key)), sender_(std::move(sender)) {}
    std::string PluginType() const override { return type_; }
    void Activate() override { ++activated; }
    void Added() override { ++added; }
    void Remove() override { ++removed; }
    // The manager puts this text in its error messages, so changing it breaks the literals
    // compared below.
    std::string ToString() const override { return "TestPlugin(" + type_ + ")"; }
    std::string Key() const override { return key_; }
    std::shared_ptr<Ostrel::IRemoteObject> Gateway() override { return sender_; }
    int activated = 0, added = 0, removed = 0;

private:
    std::string type_, key_;
    std::shared_ptr<FakeSender> sender_;
};

// Carries a type name but none of the service interfaces, so it is accepted for types that need no
// more and refused for "UGateway" and "UFile".
class PlainPlugin : public Ostrel::IOstrelPlugin {
public:
    explicit PlainPlugin(std::string type) : type_(std::move(type)) {}
    std::string PluginType() const override { return type_; }
    void Activate() override {}
    void Added() override {}
    void Remove() override {}

private:
    std::string type_;
};

// The file type serves as the key for both the loader and the saver, so a second plug-in with the
// same type collides.
class FilesPlugin : public PlainPlugin, public Ostrel::IFilesPlugin {
public:
    explicit FilesPlugin(std::string fileType)
        : PlainPlugin("UFile"), fileType_(std::move(fileType)) {}
    std::string FileType() const override { return fileType_; }
    Value Load(const std::string& path) override { return Value("loaded " + path); }
    bool Save(const std::string&, const Value&) override { return true; }

private:
    std::string fileType_;
};

// Gives back the text of the exception. When nothing is thrown it returns a marker, so a
// comparison with the expected message fails visibly instead of passing.
std::string MessageOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(no failure)";
}

using GatewayTest = sertest::SerializerTest;

TEST_F(GatewayTest, UnknownSenderKeyFails) {
    EXPECT_EQ(MessageOf([] { Gateway::GetSender("Nope"); }), "The key : Nope not find.");
    EXPECT_THROW(Gateway::GetSender("Nope"), Ostrel::GatewayException);
    Gateway::Init(GatewayType::File);
    // Without an argument, the lookup uses the name of the default gateway type, here "File", set
    // by the Init before it.
    EXPECT_EQ(MessageOf([] { Gateway::GetSender(); }), "The key : File not find.");
}

TEST_F(GatewayTest, RegisteredSenderGetsHostPlusPathAndFile) {
    Gateway::Init("http://h/", "api/", "gate.php", GatewayType::Www);
    auto sender = std::make_shared<FakeSender>();
    auto plugin = std::make_shared<TestPlugin>("UGateway", "Www", sender);
    PluginManager::AddPlugin(plugin);
    EXPECT_EQ(Gateway::GetSender().get(), sender.get());
    EXPECT_EQ(Gateway::GetSender(GatewayType::Www).get(), sender.get());
    EXPECT_EQ(sender->host, "http://h/api/");
    EXPECT_EQ(sender->file, "gate.php");
    EXPECT_EQ(plugin->activated, 1);
    EXPECT_EQ(plugin->added, 1);
    EXPECT_TRUE(Gateway::PluginExists("Www"));
}

TEST_F(GatewayTest, OnlyTheThreeArgumentInitRetargetsSenders) {
    auto sender = std::make_shared<FakeSender>();
    // No Init has run in this test, so registration hands over an empty host, replacing the
    // initial "unset".
    PluginManager::AddPlugin(std::make_shared<TestPlugin>("UGateway", "Www", sender));
    // With a gateway type as fourth argument, Init changes the defaults but does not touch senders
    // that are already registered.
    Gateway::Init("a/", "b/", "c", GatewayType::Socket);
    EXPECT_EQ(sender->host, "") << "untouched: still what registration gave";
    EXPECT_EQ(Gateway::DefaultGateway(), GatewayType::Socket);
    // Without the type, Init also updates the registered sender and makes Www the default again.
    Gateway::Init("a/", "b/", "c");
    EXPECT_EQ(sender->host, "a/b/");
    EXPECT_EQ(sender->file, "c");
    EXPECT_EQ(Gateway::DefaultGateway(), GatewayType::Www);
}

TEST_F(GatewayTest, InitFromDataRecord) {
    Ostrel::GatewayData data;
    data.TypeGateway = GatewayType::Socket;
    data.Host = "host";
    data.Port = 9933;
    // The Data value of the record becomes the gateway's key.
    data.Data = Value("session-1");
    Gateway::Init(data);
    EXPECT_EQ(Gateway::Key, "session-1");
    EXPECT_EQ(Gateway::port, 9933);
    EXPECT_EQ(Gateway::DefaultGateway(), GatewayType::Socket);
    data.Data = Value();
    data.TypeGateway = GatewayType::Www;
    Gateway::Init(data);
    EXPECT_EQ(Gateway::Key, "session-1") << "a null Data keeps the key";
    // A single string sets the base path for resources and makes File the default gateway.
    Gateway::Init(std::string("res/base"));
    EXPECT_EQ(Ostrel::ResourcePaths::BasePath, "res/base");
    EXPECT_EQ(Gateway::DefaultGateway(), GatewayType::File);
}

TEST_F(GatewayTest, DuplicateSenderKeyFailsAfterTargetingTheNewSender) {
    auto first = std::make_shared<FakeSender>();
    auto second = std::make_shared<FakeSender>();
    Gateway::Init("h/", "p/", "f", GatewayType::Www);
    PluginManager::AddPlugin(std::make_shared<TestPlugin>("UGateway", "Www", first));
    auto again = std::make_shared<TestPlugin>("UGateway", "Www", second);
    // The failure shows the order of the steps. The plug-in is activated and its sender configured
    // before the duplicate key is found, so those effects remain; listing it and calling Added
    // come later and never happen.
    EXPECT_EQ(MessageOf([&] { PluginManager::AddPlugin(again); }), "A duplicate key : Www.");
    EXPECT_EQ(second->host, "h/p/");
    EXPECT_EQ(Gateway::GetSender("Www").get(), first.get());
    EXPECT_FALSE(PluginManager::PluginExists(again));
    EXPECT_EQ(again->activated, 1);
    EXPECT_EQ(again->added, 0);
}

TEST_F(GatewayTest, GatewayPluginMisuse) {
    // This plug-in has the gateway interface but no sender, so it fails with a message of its own.
    EXPECT_EQ(
        MessageOf([] { PluginManager::AddPlugin(std::make_shared<TestPlugin>("UGateway", "K")); }),
        "Gateway is null in plugin.");
    // Here the interface itself is missing, so the cast fails instead.
    EXPECT_THROW(PluginManager::AddPlugin(std::make_shared<PlainPlugin>("UGateway")),
                 Ostrel::InvalidCastError);
    EXPECT_TRUE(Gateway::PluginHandler(nullptr));
    // The gateway has no separate debug state to look at here: the flag shows up on the
    // serializer.
    Gateway::Debug(true);
    EXPECT_TRUE(Ostrel::Serializer::debug());
}

using PluginManagerTest = sertest::SerializerTest;

TEST_F(PluginManagerTest, UnknownTypeNeedsARegisteredHandler) {
    auto odd = std::make_shared<TestPlugin>("Odd");
    // The quotes, the line break and the trailing spaces are part of the expected text.
    EXPECT_EQ(MessageOf([&] { PluginManager::AddPlugin(odd); }),
              "Not find PluginHandler for type 'TestPlugin(Odd)'. \n"
              "Please use PluginManager.RegisterPluginHandler before. ");
    EXPECT_FALSE(PluginManager::PluginExists(odd));

    std::vector<PluginPtr> handled;
    std::vector<PluginPtr> removed;
    // Both functions hold references to local vectors, so they must not be called after this test
    // has ended.
    PluginManager::RegisterPluginHandler(
        "Odd", [&](const PluginPtr& p) { handled.push_back(p); },
        [&](const PluginPtr& p) { removed.push_back(p); });
    PluginManager::AddPlugin(odd);
    ASSERT_EQ(handled.size(), 1u);
    EXPECT_EQ(handled[0], odd);
    EXPECT_TRUE(PluginManager::PluginExists(odd));
    // Removal runs the registered remover and the plug-in's own Remove, once each.
    PluginManager::RemovePlugin(odd);
    EXPECT_EQ(removed.size(), 1u);
    EXPECT_EQ(odd->removed, 1);
}

TEST_F(PluginManagerTest, FirstHandlerRegistrationWins) {
    int first = 0;
    int second = 0;
    PluginManager::RegisterPluginHandler(
        "Odd", [&](const PluginPtr&) { ++first; }, nullptr);
    // A second registration for the same type is silently ignored: it neither replaces the first
    // handler nor runs beside it.
    PluginManager::RegisterPluginHandler(
        "Odd", [&](const PluginPtr&) { ++second; }, nullptr);
    PluginManager::AddPlugin(std::make_shared<TestPlugin>("Odd"));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    // Once the handler is gone, the type is unknown again and adding fails as it did before any
    // registration.
    PluginManager::UnRegisterPluginHandler("Odd");
    EXPECT_THROW(PluginManager::AddPlugin(std::make_shared<TestPlugin>("Odd")),
                 Ostrel::PluginManagerException);
}

TEST_F(PluginManagerTest, AddingTwiceListsOnceButRoutesTwice) {
    int runs = 0;
    PluginManager::RegisterPluginHandler(
        "Odd", [&](const PluginPtr&) { ++runs; }, nullptr);
    auto plugin = std::make_shared<TestPlugin>("Odd");
    PluginManager::AddPlugin(plugin);
    // Only the list guards against duplicates; the handler and Added run again. A handler that
    // cannot bear a repeated plug-in has to check for that itself.
    PluginManager::AddPlugin(plugin);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(PluginManager::Plugins.size(), 1u);
    EXPECT_EQ(plugin->added, 2);
}

// Removing a gateway also takes its key out of Gateway, so the sender can no longer be found by
// it.
TEST_F(PluginManagerTest, RemovalRoutesByType) {
    auto sender = std::make_shared<FakeSender>();
    auto gateway = std::make_shared<TestPlugin>("UGateway", "Www", sender);
    PluginManager::AddPlugin(gateway);
    PluginManager::RemovePlugin(gateway);
    EXPECT_FALSE(Gateway::PluginExists("Www"));
    EXPECT_EQ(gateway->removed, 1);
    EXPECT_FALSE(PluginManager::PluginExists(gateway));
    PluginManager::RemovePlugin(gateway);  // no longer listed: ignored
    EXPECT_EQ(gateway->removed, 1);

    auto odd = std::make_shared<TestPlugin>("Odd");
    // A null remover is accepted at registration. The error appears only when a plug-in of that
    // type is removed, so a type whose plug-ins are ever removed needs both functions.
    PluginManager::RegisterPluginHandler(
        "Odd", [](const PluginPtr&) {}, nullptr);
    PluginManager::AddPlugin(odd);
    EXPECT_EQ(MessageOf([&] { PluginManager::RemovePlugin(odd); }),
              "Not find Removers for type .TestPlugin(Odd). \n"
              "Please use PluginManager.RegisterPluginHandler before. ");
}

TEST_F(PluginManagerTest, PluginExistsLogsTheTypesOfTheAddedPlugins) {
    PluginManager::AddPlugin(std::make_shared<PlainPlugin>("UPlugin"));
    PluginManager::AddPlugin(std::make_shared<PlainPlugin>("UQuality"));
    {
        sertest::FrameworkLog log;
        // The search goes by object, not by type: a new "UPlugin" is not found although another
        // one is listed. It logs one message for each of the two listed plug-ins.
        EXPECT_FALSE(PluginManager::PluginExists(std::make_shared<PlainPlugin>("UPlugin")));
        EXPECT_EQ(log.capture.Messages().size(), 2u);
        EXPECT_TRUE(log.Has("UQuality"));
    }
    // The framework log ended with the block above, so its logger is off again and only a plain
    // capture is listening.
    core::LogCapture quiet;
    EXPECT_FALSE(PluginManager::PluginExists(nullptr));
    EXPECT_TRUE(quiet.Messages().empty()) << "nothing visible while the logger is off";
}

TEST_F(PluginManagerTest, ServicesOfTheOtherTypes) {
    // This type needs no service interface, so the plain plug-in is accepted without an error.
    PluginManager::AddPlugin(std::make_shared<PlainPlugin>("ULanguage"));
    PluginManager::AddPlugin(std::make_shared<FilesPlugin>("json"));
    ASSERT_TRUE(Ostrel::FilePlugins::Loaders.contains("json"));
    EXPECT_EQ(Ostrel::FilePlugins::Loaders.at("json")("a.json"), Value("loaded a.json"));
    EXPECT_TRUE(Ostrel::FilePlugins::Savers.contains("json"));
    // The key "json" is already taken, so a second loader is refused and does not replace the
    // first.
    EXPECT_THROW(PluginManager::AddPlugin(std::make_shared<FilesPlugin>("json")),
                 Ostrel::DuplicateKeyError);
    EXPECT_THROW(PluginManager::AddPlugin(std::make_shared<PlainPlugin>("UFile")),
                 Ostrel::InvalidCastError);
    // The order of the names is compared as well. The extra parentheses keep the commas inside the
    // braces from being read as separators between macro arguments.
    EXPECT_EQ(PluginManager::GetOstrelPluginTypes(),
              (std::vector<std::string>{"UPlugin", "USerialize", "ULanguage", "UGateway", "UFile",
                                        "UQuality"}));
}

}  // namespace
