/*
 * Static commands for the farm, each answering through its callback. A fetch hands over newly made
 * records; FarmMonsterInstance and FarmBushInstance copy them into the objects the scene already
 * holds.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/Callback.h"
#include "core/Value.h"
#include "economy/FarmMonsterInstance.h"
#include "net/GatewayAccessor.h"

// The menu farm's monsters and bushes. The monster commands take the callback first, the bush
// commands last.
class FarmGateway : public GatewayAccessor {
public:
    static constexpr const char* GATEWAY_NAME = "FarmGateway";

    using OnGetMonsterInstance =
        core::Callback<bool, const ErrorText&, const std::shared_ptr<FarmMonsterInstance>&>;
    using MonsterList = std::optional<std::vector<std::shared_ptr<FarmMonsterInstance>>>;
    using OnGetMonsterInstances = core::Callback<bool, const ErrorText&, const MonsterList&>;
    using OnHitMonster = core::Callback<bool, const ErrorText&>;
    using OnHitBush = core::Callback<bool, const ErrorText&>;
    using OnResyncBush =
        core::Callback<bool, const ErrorText&, const std::shared_ptr<FarmBushInstance>&>;
    using OnGetMonsterTypeInfo = core::Callback<bool, const ErrorText&, const core::TablePtr&>;

    // Success may come with a null monster, when the reply holds no record.
    static void GetMonsterInstance(OnGetMonsterInstance callback, int32_t monsterTypeID);
    // On success the list is nullopt if the reply had none, and an empty vector if it had no
    // entries.
    static void GetMonsterInstances(OnGetMonsterInstances callback);
    static void HitMonster(OnHitMonster callback, int32_t monsterTypeID);
    static void HitBush(int32_t bushID, OnHitBush callback);
    // The bush is non-null on success and null on failure.
    static void ResyncBush(int32_t bushID, OnResyncBush callback);
    // Declared, not supported: throws Ostrel::NotImplementedError and sends nothing.
    static void GetMonsterTypeInfo(OnGetMonsterTypeInfo callback, int32_t monsterTypeID);
};
