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
        std::optional<std::string> name;  // expanded, as every text below unless said
        std::optional<std::string> description;
        std::optional<std::string> description_short;
        std::optional<std::string> description_tooltip;
        std::optional<std::string> txt_duration;
        std::optional<std::string> txt_values;
        std::optional<std::string> txt_ratio;
        std::optional<std::string> youtube_video;  // as read
        // A text key, stored localised (the key itself when it has no text), then expanded.
        // "TAP" in it: the player triggers the spell with a tap.
        std::optional<std::string> trigger_type;
        // The catalogue's own word ("TAP", "AUTO", "NONE"), which the translation may not keep.
        std::optional<std::string> trigger_type_key;
        std::optional<std::string> trigger_condition;  // localised like trigger_type
        // The condition's key as read ("UPON_HITTING_AN_ENEMY" ...).
        std::optional<std::string> trigger_condition_key;
        std::optional<std::string> slug;  // as read; names the spell's icon picture
    };

    SpellsDatas() : DatasFromServer("SpellsDatas") {}

    static SpellsDatas& instance();

    void AddValue(const std::string& key, const core::Value& value) override;

    // A new list of all records in table order.
    std::vector<std::shared_ptr<SpellData>> GetSpells() const;
    std::shared_ptr<SpellData> GetSpell(int32_t spellId) const;
    // The first record in table order whose in-match spell id is client_id; null when none.
    std::shared_ptr<SpellData> GetSpellByClientId(int32_t client_id) const;
};
