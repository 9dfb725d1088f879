/*
 * Implements the gateway plug-in's lazily made sender, which later calls hand out again.
 */
#include "serializer/WwwGatewayPlugin.h"

namespace Ostrel {

std::shared_ptr<WwwObject> WwwGatewayPlugin::Sender() {
    if (!_gameObject) {
        // Holding it here keeps the sender alive between calls.
        _gameObject = std::make_shared<WwwObject>(transport_, timer_, "WwwGateway");
    }
    return _gameObject;
}

}  // namespace Ostrel
