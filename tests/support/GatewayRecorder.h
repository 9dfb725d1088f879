#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/TextForm.h"
#include "core/Value.h"
#include "net/QGateway.h"

namespace testsupport {

// Stands in for the web sender behind QGateway: records each call the gateway makes and answers
// it at once with `answer`.
class RecordingSender : public Ostrel::IRemoteObject {
public:
    struct Call {
        std::string target, method;
        core::Value parameter;
    };
    std::string Host() const override { return ""; }
    void Host(std::string) override {}
    std::string File() const override { return ""; }
    void File(std::string) override {}
    void Call(const core::Value& target, const std::string& method, const core::Value& parameter,
              Ostrel::RemoteCallback callBack) override {
        calls.push_back({core::ToText(target), method, parameter});
        callBack(answer);
    }
    void Call(const core::Value&, const std::string&, Ostrel::RemoteCallback,
              const std::vector<core::Value>&) override {}
    std::vector<struct Call> calls;
    core::Value answer = core::Value::Table({{"success", true}});

    // The typed gateways' clean answer: an envelope without errors.
    static core::Value Envelope() {
        return core::Value::Table(
            {{"className", "GatewayMessage"},
             {"GatewayMessage", core::Value::Table({{"data", core::Value::Table()},
                                                    {"errors", core::Value::List()}})}});
    }

    // The calls as "Target_method {args}" lines, without the fields every command carries.
    std::vector<std::string> Lines(const std::vector<std::string>& keys) const {
        std::vector<std::string> lines;
        for (const auto& call : calls) {
            std::string line = call.target + "_" + call.method;
            for (const std::string& key : keys) {
                if (call.parameter.IsTable() &&
                    call.parameter.AsTable()->Contains(std::string_view(key))) {
                    line += " " + key + "=" +
                            core::ToText(call.parameter.AsTable()->Get(std::string_view(key)));
                }
            }
            lines.push_back(line);
        }
        return lines;
    }

    // A new sender behind the gateway, with the fields a device sends.
    static std::shared_ptr<RecordingSender> Install() {
        QGateway& gateway = QGateway::Instance();
        gateway.device = "Linux";
        gateway.deviceID = "-1";
        QGateway::appVersionSource = [] { return 1000000; };
        auto sender = std::make_shared<RecordingSender>();
        gateway._www = sender;
        return sender;
    }
};

}  // namespace testsupport
