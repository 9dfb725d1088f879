#pragma once

#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "serializer/OstrelPlugins.h"

class QGWwwObject;

// The plug-in through which the framework's registry creates the game's web sender and files it
// under "QGWwwObject".
class WebGatewayPlugin : public Ostrel::IOstrelPlugin, public Ostrel::IGatewayPlugin {
public:
    static constexpr const char* kKey = "QGWwwObject";

    std::string PluginType() const override { return Ostrel::UPluginType::Gateway; }
    std::string Key() const override { return kKey; }
    // The object "QGWwwObject" with its sender, made when there is none (or it was destroyed).
    engine::GameObject* gameObject();
    // The sender component, as the registry holds senders.
    std::shared_ptr<Ostrel::IRemoteObject> Gateway() override;
    QGWwwObject* Sender();

    void Activate() override {}
    void Added() override {}
    void Remove() override {}
    std::string ToString() const override { return "WebGatewayPlugin"; }

private:
    engine::Ref<engine::GameObject> _gameObject;
};
