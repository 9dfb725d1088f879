#include "net/WebGatewayPlugin.h"

#include "net/QGWwwObject.h"

engine::GameObject* WebGatewayPlugin::gameObject() {
    if (!_gameObject) {
        engine::GameObject* go = engine::GameObject::Create(kKey);
        go->AddComponent<QGWwwObject>();
        _gameObject = go;
    }
    return _gameObject.get();
}

QGWwwObject* WebGatewayPlugin::Sender() {
    return gameObject()->GetComponent<QGWwwObject>();
}

std::shared_ptr<Ostrel::IRemoteObject> WebGatewayPlugin::Gateway() {
    QGWwwObject* sender = Sender();
    // Shares ownership with the object's own hold on the component; QGateway checks that the
    // component still lives before each call.
    auto owner = sender->shared_from_this();
    return std::shared_ptr<Ostrel::IRemoteObject>(owner,
                                                  static_cast<Ostrel::IRemoteObject*>(sender));
}
