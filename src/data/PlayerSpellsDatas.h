#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/Reflectable.h"
#include "data/DatasFromServer.h"

// The player spells bought with soft currency, stored under the decimal text of their id.
class PlayerSpellsDatas : public DatasFromServer {
public:
    struct PlayerSpellData : core::Reflectable {
        int32_t id = 0;
        int32_t client_id = 0;
        int32_t cost = 0;                 // soft currency
        std::optional<std::string> name;  // texts expanded
        std::optional<std::string> description;
        std::optional<std::string> description_short;
    };
    using PlayerSpellPtr = std::shared_ptr<PlayerSpellData>;

    PlayerSpellsDatas() : DatasFromServer("PlayerSpellsDatas") {}

    static PlayerSpellsDatas& instance();

    void AddValue(const std::string& key, const core::Value& value) override;
    PlayerSpellPtr GetPlayerSpell(int32_t id_spell) const;
    // The first record, in the order added, with that client id; null when none.
    PlayerSpellPtr GetSpellByClientId(int32_t client_id) const;
    int32_t GetSpellCost(int32_t client_id) const;      // 0 when none
    std::string GetSpellName(int32_t client_id) const;  // "" when none
};
