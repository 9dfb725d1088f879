/*
 * Runs a server inside the test process and talks to it over HTTP, so that a test sees the answers
 * a client would get. A call starts in the fixture, which writes the account's token into the
 * argument table; the test client encodes the table, posts it as a multipart form and turns the
 * answer into a reply. The reply's accessors check the shape of the decoded value first and give
 * back empty results when it does not fit. The clock, the server and the client are made anew in
 * SetUp, in that order, because the server needs the clock and the client needs the server's port.
 */
#include "ServerTestSupport.h"

#include <strings.h>

#include "core/Log.h"
#include "serializer/Serializer.h"
#include "serializer/UError.h"
#include "server/storage/Database.h"

namespace servertest {

// HTTP header names ignore case, so the comparison does too. The first match wins. An absent
// header and one with an empty value both give "", so a caller who must tell them apart needs
// another check.
std::string WireReply::Header(const std::string& name) const {
    for (const auto& [key, value] : headers) {
        if (strcasecmp(key.c_str(), name.c_str()) == 0) {
            return value;
        }
    }
    return {};
}

// Only the presence of "className" counts, not its value. Data and Errors walk the nested tables
// without further checks, so they must ask this first.
bool WireReply::IsEnvelope() const {
    return value.IsTable() && value.AsTable()->Contains("className") &&
           value.AsTable()->Get("GatewayMessage").IsTable();
}

core::TablePtr WireReply::Data() const {
    if (!IsEnvelope()) {
        return nullptr;
    }
    const core::Value& data = value.AsTable()->Get("GatewayMessage").AsTable()->Get("data");
    // Null also stands for a "data" that is there but is a list or a text.
    return data.IsTable() ? data.AsTable() : nullptr;
}

std::vector<std::string> WireReply::Errors() const {
    std::vector<std::string> out;
    if (!IsEnvelope()) {
        return out;
    }
    const core::Value& errors = value.AsTable()->Get("GatewayMessage").AsTable()->Get("errors");
    if (errors.IsList()) {
        for (const core::Value& e : *errors.AsList()) {
            // A non-text entry still takes its place in the list, so a check for an empty list
            // cannot miss it.
            out.push_back(e.IsText() ? e.AsText() : "<not a text>");
        }
    }
    return out;
}

std::string WireReply::Failure() const {
    if (!value.IsTable()) {
        return {};
    }
    const core::Value& e = value.AsTable()->Get("error");
    return e.IsText() ? e.AsText() : std::string();
}

int32_t WireReply::ErrorCode() const {
    auto error = Ostrel::UError::From(value);
    return error ? error->code : 0;
}

std::string WireReply::ErrorMessage() const {
    auto error = Ostrel::UError::From(value);
    return error ? error->message : std::string();
}

core::Value WireReply::Section(const std::string& key) const {
    return value.IsTable() ? value.AsTable()->Get(std::string_view(key)) : core::Value();
}

TestClient::TestClient(int port, std::string gatewayPath)
    : client_("127.0.0.1", port), path_(std::move(gatewayPath)) {
    // The time limits turn a hanging server into a failed test instead of a test run that never
    // ends.
    client_.set_connection_timeout(5, 0);
    client_.set_read_timeout(10, 0);
    client_.set_keep_alive(true);
    client_.set_tcp_nodelay(true);
}

WireReply TestClient::Read(const httplib::Result& result) {
    WireReply reply;
    if (!result) {
        // A transport failure is recorded without stopping the test; the caller gets a reply with
        // status 0 and no value.
        ADD_FAILURE() << "no HTTP answer: " << httplib::to_string(result.error());
        return reply;
    }
    reply.status = result->status;
    reply.body = result->body;
    reply.headers = result->headers;
    // Header() cannot see a "NODECODE" header with an empty value, has_header can.
    reply.nodecode = !reply.Header("NODECODE").empty() || result->has_header("NODECODE");
    // The content type must match exactly. In all other cases the value stays null and the raw
    // body is still there to check.
    if (reply.status == 200 && !reply.nodecode &&
        result->get_header_value("Content-Type") == "application/octet-stream") {
        Ostrel::Serializer serializer;
        const core::Bytes bytes(reply.body.begin(), reply.body.end());
        reply.value = serializer.Decode(bytes);
    }
    return reply;
}

WireReply TestClient::Command(const std::string& target, const std::string& method,
                              const core::Value& args, const std::string& appName) {
    Ostrel::Serializer serializer;
    const core::Bytes bytes = serializer.Encode(args);
    httplib::MultipartFormDataItems items;
    const std::string text = "text/plain; charset=utf-8";
    if (!appName.empty()) {
        items.push_back({"u_app_param", appName, "", text});
    }
    items.push_back({"t", target, "", text});
    items.push_back({"m", method, "", text});
    items.push_back({"u_app_param", appName, "", text});
    items.push_back(
        {"data", std::string(bytes.begin(), bytes.end()), "data.dat", "application/octet-stream"});
    return PostItems(items);
}

WireReply TestClient::PostItems(const httplib::MultipartFormDataItems& items) {
    return Read(client_.Post(path_, items));
}

WireReply TestClient::PostRaw(const std::string& body, const std::string& contentType) {
    return Read(client_.Post(path_, body, contentType));
}

WireReply TestClient::Get(const std::string& path) {
    return Read(client_.Get(path));
}

void ServerFixture::SetUp() {
    core::Log::Reset();
    core::Log::SetStrict(true);
    clock_ = std::make_shared<core::ManualClock>(kStart);
    server::ServerOptions options;
    options.clock = clock_;
    options.threads = 8;
    // Runs after the defaults, so an override can replace them. A test that swaps the clock here
    // loses the link to clock(), which keeps returning the fixture's own.
    Configure(options);
    server_ = std::make_unique<server::LocalServer>(options);
    // Port 0 lets the system pick a free port, so port() is asked only after Start.
    server_->Start("127.0.0.1", 0);
    client_ = std::make_unique<TestClient>(server_->port(), options.gatewayPath);
}

void ServerFixture::TearDown() {
    // The client goes first, which ends its kept-alive connection before the server stops. Strict
    // logging is lifted last, so that shutdown still runs under it.
    client_.reset();
    if (server_) {
        server_->Stop();
    }
    server_.reset();
    core::Log::SetStrict(false);
    core::Log::ClearExpectations();
}

ServerFixture::Account ServerFixture::NewAccount(const std::string& nickname) {
    auto created = server_->CreateAccount(nickname);
    return Account{created.id, created.token};
}

WireReply ServerFixture::Call(const Account& who, const std::string& target,
                              const std::string& method, core::Value args) {
    if (!args.IsTable()) {
        ADD_FAILURE() << "arguments must be a table";
        return {};
    }
    args.AsTable()->Set("device", "Linux");
    // An account without a token is sent as "-1". Both device fields overwrite what the caller
    // passed, while a "version" of the caller's is kept.
    args.AsTable()->Set("device_id", who.token.empty() ? std::string("-1") : who.token);
    if (!args.AsTable()->Contains("version")) {
        args.AsTable()->Set("version", 100);
    }
    return client_->Command(target, method, args);
}

core::TablePtr ServerFixture::Ok(const Account& who, const std::string& target,
                                 const std::string& method, core::Value args) {
    WireReply reply = Call(who, target, method, std::move(args));
    // ASSERT macros need a void function, so failures are only recorded here and the caller gets
    // an empty table instead of null.
    EXPECT_TRUE(reply.IsEnvelope()) << target << "_" << method << ": " << reply.Failure()
                                    << reply.ErrorMessage() << reply.body.substr(0, 80);
    EXPECT_TRUE(reply.Errors().empty())
        << target << "_" << method << ": " << (reply.Errors().empty() ? "" : reply.Errors()[0]);
    auto data = reply.Data();
    return data ? data : core::Table::Make();
}

int64_t ServerFixture::Scalar(const std::string& sql) {
    auto& db = server_->storage().database();
    std::lock_guard lock(db.mutex());
    auto q = db.Prepare(sql);
    // -1 means that the query gave no row.
    return q.Step() ? q.Int64(0) : -1;
}

core::Value Args(std::initializer_list<std::pair<core::Value, core::Value>> entries) {
    return core::Value::Table(entries);
}

}  // namespace servertest
