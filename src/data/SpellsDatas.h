#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Reflectable.h"
#include "data/DatasFromServer.h"

// The hero spell catalogue ("spells" section). Each record is stored under the decimal text of
// its server id; client_id is the spell's number in the match's spell factory (0 to 38).
class SpellsDatas : public DatasFromServer {
public:
    struct SpellData : core::Reflectable {
        int32_t id = 0;
        int32_t client_id = 0;
        std::optional<std::string> slug;               // names the spell's icon picture
        std::optional<std::string> name;               // expanded
        std::optional<std::string> description_short;  // expanded
        std::optional<std::string> trigger_type;       // "TAP" in it: the player triggers it
    };

    SpellsDatas() : DatasFromServer("SpellsDatas") {}

    static SpellsDatas& instance();

    void AddValue(const std::string& key, const core::Value& value) override;

    // A new list of all records in table order.
    std::vector<std::shared_ptr<SpellData>> GetSpells() const;
    std::shared_ptr<SpellData> GetSpell(int32_t spellId) const;
};
