#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Statics.h"
#include "core/Value.h"
#include "serializer/Gateway.h"

namespace frameworktest {

// A sender that keeps every call for the test to answer.
class FakeSender : public Ostrel::IRemoteObject {
public:
    struct Sent {
        std::string target;
        std::string method;
        core::Value parameter;
        Ostrel::RemoteCallback callBack;
        bool listForm = false;
    };
    std::vector<Sent> calls;
    std::string host = "https://framework.example/";

    std::string Host() const override { return host; }
    void Host(std::string h) override { host = std::move(h); }
    std::string File() const override { return "gate.php"; }
    void File(std::string) override {}
    void Call(const core::Value& target, const std::string& method, const core::Value& parameter,
              Ostrel::RemoteCallback callBack) override {
        calls.push_back(
            {target.IsText() ? target.AsText() : "?", method, parameter, callBack, false});
    }
    void Call(const core::Value& target, const std::string& method, Ostrel::RemoteCallback callBack,
              const std::vector<core::Value>&) override {
        calls.push_back({target.IsText() ? target.AsText() : "?", method, nullptr, callBack, true});
    }

    // Answers the call at that position (the last one by default).
    void Reply(const core::Value& reply, int index = -1) {
        const Sent& sent = calls.at(index < 0 ? calls.size() - 1 : static_cast<size_t>(index));
        if (sent.callBack) {
            sent.callBack(reply);
        }
    }
    const core::Table& LastTable() const { return *calls.back().parameter.AsTable(); }
};

// Installs a fresh fake sender as "Www" and resets every single instance around the test.
class SenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        core::Statics::ResetAll();
        Ostrel::Gateway::Gateways["Www"] = sender;
    }
    void TearDown() override { core::Statics::ResetAll(); }

    std::shared_ptr<FakeSender> sender = std::make_shared<FakeSender>();
};

}  // namespace frameworktest
