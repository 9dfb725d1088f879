/*
 * Gives the gateway tests their helpers and fixtures: values are turned into the framework's wire
 * bytes and back, and engine, data folder and gateway are set up around each test. GatewayFixture
 * prepares the folder and a configured GameManager; FakeGatewayFixture builds on it and answers
 * requests in memory. A test sets the reply, sends through the code it checks, steps a frame and
 * can then read the last request back.
 */
#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/shell/GameManager.h"
#include "core/Value.h"
#include "engine/GameObject.h"
#include "net/LoopbackHttpServer.h"
#include "net/QGateway.h"
#include "platform/Device.h"
#include "platform/Files.h"
#include "platform/Http.h"
#include "serializer/Serializer.h"
#include "support/EngineFixture.h"
#include "support/HttpPump.h"
#include "testing/FakeHttpTransport.h"

namespace nettest {

inline std::string Encode(const core::Value& value) {
    Ostrel::Serializer serializer;
    const core::Bytes bytes = serializer.Encode(value);
    return std::string(bytes.begin(), bytes.end());
}

inline core::Value Decode(const std::string& bytes) {
    Ostrel::Serializer serializer;
    return serializer.Decode(core::Bytes(bytes.begin(), bytes.end()));
}

inline core::Bytes ToBytes(const std::string& s) {
    return core::Bytes(s.begin(), s.end());
}

// An envelope reply of the typed commands.
inline core::Value Envelope(core::Value data, std::vector<std::string> errors = {}) {
    core::Value list = core::Value::List();
    for (const auto& e : errors) {
        list.AsList()->Add(e);
    }
    core::Value body = core::Value::Table({{"errors", list}});
    // Null data leaves the key out altogether, so the message reads as one without data; errors is
    // written even when the list is empty.
    if (!data.IsNull()) {
        body.AsTable()->Set("data", data);
    }
    return core::Value::Table({{"className", "GatewayMessage"}, {"GatewayMessage", body}});
}

// A temporary data folder (the device id lives in the preferences there), a GameManager with a
// site configuration of version "1.2.3" and a release-build device key.
class GatewayFixture : public testsupport::EngineFixture {
protected:
    // Agrees with the "1.2.3" set in SetUp: 1 * 1000000 + 2 * 1000 + 3 = 1002003. Change the two
    // together.
    static constexpr int32_t kVersion = 1002003;

    void SetUp() override {
        EngineFixture::SetUp();
        // mkdtemp writes the chosen name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/arena-net-test-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dataDir_ = pattern;
        platform::Files::SetPersistentDataPath(dataDir_);
        platform::Device::OverrideDevelopmentBuild(false);
        engine::GameObject* go = engine::GameObject::Create("GameManager");
        manager_ = go->AddComponent<GameManager>();
        auto site = std::make_shared<ConfigSite>();
        site->androidProdVersion = "1.2.3";
        manager_->config = site;
    }

    void TearDown() override {
        // The engine goes down while the folder still exists. With an error_code, remove_all
        // reports a failed removal there instead of throwing, and the test does not fail over it.
        EngineFixture::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }

    // Frames until the condition holds; fails after 10 s of wall time.
    bool PumpUntil(const std::function<bool()>& done) {
        return testsupport::PumpHttpUntil([this] { Step(1.0 / 60); }, done);
    }

    GameManager* manager_ = nullptr;
    std::filesystem::path dataDir_;
};

// Installs a fake transport as the platform's and answers from a settable reply.
class FakeGatewayFixture : public GatewayFixture {
protected:
    void SetUp() override {
        GatewayFixture::SetUp();
        fake_ = std::make_shared<platform::FakeHttpTransport>();
        // The handler looks up reply_ for each request, so a test changes the answer by assigning
        // reply_ alone. It is filled below before the gateway is initialised, as calling an empty
        // std::function throws.
        fake_->SetHandler([this](const platform::HttpRequest& request) { return reply_(request); });
        platform::Http::SetTransport(fake_);
        // This default is not an envelope, so a typed command gets an error from it unless the
        // test calls ReplyWith first.
        reply_ = [](const platform::HttpRequest&) {
            return platform::FakeHttpTransport::Reply(
                200, ToBytes(Encode(core::Value::Table({{"success", true}}))));
        };
        QGateway::InitGateway("127.0.0.1/", "gw/", "gateway.php", "");
    }

    void ReplyWith(const core::Value& value, platform::HttpHeaders headers = {}) {
        const std::string body = Encode(value);
        reply_ = [body, headers](const platform::HttpRequest&) {
            return platform::FakeHttpTransport::Reply(200, ToBytes(body), headers);
        };
    }

    // The arguments table the last request carried, decoded from its "data" part.
    core::Value LastArguments() const {
        // At least one request must have been sent, since back() on an empty list is undefined.
        const auto& form = fake_->sent().back().request.form;
        for (const auto& part : form.parts()) {
            if (part.name == "data") {
                return Decode(std::string(part.data.begin(), part.data.end()));
            }
        }
        return core::Value();
    }
    // Gives the first text part of that name in the last request. Binary parts are passed over,
    // and a missing field gives a marker text, so it is not mistaken for an empty one.
    std::string LastField(const std::string& name) const {
        for (const auto& part : fake_->sent().back().request.form.parts()) {
            if (part.name == name && !part.binary) {
                return part.text;
            }
        }
        return "<none>";
    }

    std::shared_ptr<platform::FakeHttpTransport> fake_;
    std::function<platform::HttpResponse(const platform::HttpRequest&)> reply_;
};

}  // namespace nettest
