#pragma once

#include <cstdint>

#include "core/Callback.h"
#include "net/GatewayAccessor.h"

// Card upgrades and the mark that a card was seen. The callbacks may be null.
class PlayerEntityCollectionGateway : public GatewayAccessor {
public:
    static constexpr const char* GATEWAY_NAME = "PlayerEntityCollectionGateway";

    using OnIncrementEntityTier = core::Callback<bool, const ErrorText&>;
    using OnSetEntityAsSeen = core::Callback<bool, const ErrorText&>;

    static void IncrementEntityTier(int32_t entityID, OnIncrementEntityTier callback);
    static void SetEntityAsSeen(int32_t entityID, OnSetEntityAsSeen callback);
};
