#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/Clock.h"
#include "core/Value.h"
#include "server/LocalServer.h"

namespace servertest {

// One HTTP answer of the server, with the body decoded by the Serializer unless the answer
// came with the "NODECODE" header or an error status.
struct WireReply {
    int status = 0;
    std::string body;
    httplib::Headers headers;
    bool nodecode = false;
    core::Value value;

    std::string Header(const std::string& name) const;
    // The envelope's parts (empty when the reply is not an envelope).
    core::TablePtr Data() const;
    std::vector<std::string> Errors() const;
    bool IsEnvelope() const;
    // The "error" of the envelope's failure form, or "".
    std::string Failure() const;
    // The code and message of an error object; code 0 when the reply is none.
    int32_t ErrorCode() const;
    std::string ErrorMessage() const;
    // A top-level section of a table reply (null when absent).
    core::Value Section(const std::string& key) const;
};

// Posts gateway forms the way the client builds them: "u_app_param" (when the application
// name is not empty), "t", "m", "u_app_param", then the Serializer bytes as "data.dat".
class TestClient {
public:
    explicit TestClient(int port, std::string gatewayPath = "/gateway/gateway.php");

    WireReply Command(const std::string& target, const std::string& method, const core::Value& args,
                      const std::string& appName = "arena-test");
    WireReply PostItems(const httplib::MultipartFormDataItems& items);
    WireReply PostRaw(const std::string& body, const std::string& contentType);
    WireReply Get(const std::string& path);

private:
    WireReply Read(const httplib::Result& result);
    httplib::Client client_;
    std::string path_;
};

// A fresh server per test: in-memory store, built-in rules (unless the test changes the
// options first), a manual clock at kStart, HTTP on 127.0.0.1 and a free port, strict logging.
class ServerFixture : public ::testing::Test {
public:
    static constexpr double kStart = 1700000000.0;

protected:
    void SetUp() override;
    void TearDown() override;
    // Override to change the options before the server is built.
    virtual void Configure(server::ServerOptions&) {}

    struct Account {
        int32_t id = 0;
        std::string token;
    };
    Account NewAccount(const std::string& nickname);

    // A typed command with the fields every command carries.
    WireReply Call(const Account& who, const std::string& target, const std::string& method,
                   core::Value args = core::Value::Table());
    // The same, expecting a clean envelope; returns its data table.
    core::TablePtr Ok(const Account& who, const std::string& target, const std::string& method,
                      core::Value args = core::Value::Table());
    // Runs a query on the server's store and returns the first column of the first row.
    int64_t Scalar(const std::string& sql);
    // Runs f on the server's store under its lock (the server's threads share it).
    template <class F>
    auto Store(F f) {
        std::lock_guard lock(server_->storage().database().mutex());
        return f(server_->storage());
    }

    server::LocalServer& server() { return *server_; }
    TestClient& client() { return *client_; }
    core::ManualClock& clock() { return *clock_; }

private:
    std::shared_ptr<core::ManualClock> clock_;
    std::unique_ptr<server::LocalServer> server_;
    std::unique_ptr<TestClient> client_;
};

// The fixture's clock start in whole seconds, as the stores keep times.
inline constexpr int32_t kNow = static_cast<int32_t>(ServerFixture::kStart);

// Table literals for arguments.
core::Value Args(std::initializer_list<std::pair<core::Value, core::Value>> entries);

}  // namespace servertest
