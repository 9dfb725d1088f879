#pragma once

#include <memory>
#include <string>

#include "serializer/OstrelPlugins.h"
#include "serializer/WwwObject.h"

namespace Ostrel {

// The framework's gateway plug-in: supplies a WwwObject under the key "Www", made on first use
// (named "WwwGateway") over the given transport and timer.
class WwwGatewayPlugin : public IOstrelPlugin, public IGatewayPlugin {
public:
    WwwGatewayPlugin(std::shared_ptr<IWebTransport> transport, std::shared_ptr<IGameTimer> timer)
        : transport_(std::move(transport)), timer_(std::move(timer)) {}

    std::string Key() const override { return "Www"; }
    std::shared_ptr<IRemoteObject> Gateway() override { return Sender(); }
    std::shared_ptr<WwwObject> Sender();

    std::string PluginType() const override { return UPluginType::Gateway; }
    void Activate() override {}
    void Added() override {}
    void Remove() override {}

private:
    std::shared_ptr<IWebTransport> transport_;
    std::shared_ptr<IGameTimer> timer_;
    std::shared_ptr<WwwObject> _gameObject;
};

}  // namespace Ostrel
