#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Value.h"
#include "serializer/Gateway.h"
#include "serializer/OstrelPlugins.h"
#include "serializer/WebTransport.h"

namespace frameworktest {

// A sender that keeps every call, so that a test answers it when it likes.
class RecordingSender : public Ostrel::IRemoteObject {
public:
    struct Sent {
        core::Value target;
        std::string method;
        core::Value parameter;
        Ostrel::RemoteCallback callBack;
    };
    std::string Host() const override { return "host"; }
    void Host(std::string) override {}
    std::string File() const override { return "file"; }
    void File(std::string) override {}
    void Call(const core::Value& target, const std::string& method, const core::Value& parameter,
              Ostrel::RemoteCallback callBack) override {
        calls.push_back({target, method, parameter, std::move(callBack)});
    }
    void Call(const core::Value&, const std::string&, Ostrel::RemoteCallback,
              const std::vector<core::Value>&) override {
        ADD_FAILURE() << "the parameter-list call is not used";
    }
    std::vector<Sent> calls;

    // Installs a new sender as the gateway's default.
    static std::shared_ptr<RecordingSender> Install() {
        auto sender = std::make_shared<RecordingSender>();
        Ostrel::Gateway::Gateways[Ostrel::GatewayTypeName(Ostrel::GatewayType::Www)] = sender;
        Ostrel::Gateway::Init(Ostrel::GatewayType::Www);
        return sender;
    }
};

// A fresh folder for one test, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        path_ =
            std::filesystem::temp_directory_path() /
            ("fw-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    std::string Path(const std::string& name = "") const {
        return name.empty() ? path_.string() : (path_ / name).string();
    }
    void Write(const std::string& name, const std::string& content) const {
        std::filesystem::create_directories(std::filesystem::path(Path(name)).parent_path());
        std::ofstream(Path(name), std::ios::binary) << content;
    }

private:
    std::filesystem::path path_;
};

}  // namespace frameworktest
