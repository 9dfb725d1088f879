#pragma once

#include <memory>
#include <string>

#include "serializer/Gateway.h"

namespace Ostrel {

// The sender a manager keeps once it has one: taken from the gateway at the first request
// (which throws GatewayException when none is registered for the kind, leaving it unset).
inline std::shared_ptr<IRemoteObject>& TakeSender(std::shared_ptr<IRemoteObject>& kept,
                                                  GatewayType kind) {
    if (!kept) {
        kept = Gateway::GetSender(kind);
    }
    return kept;
}

// Whether a sender may carry a password: a verified https address, or a plain one that never
// leaves this machine (the local server on loopback).
bool CarriesSecrets(const IRemoteObject& sender);

}  // namespace Ostrel
