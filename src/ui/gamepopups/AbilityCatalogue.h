#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// What the ability-unlock pop-ups show of an ability.
struct AbilityInfo {
    std::string name;
    std::string description_short;
    std::string slug;          // names the icon picture
    std::string trigger_type;  // "TAP" somewhere in it: the player triggers it with a tap
};

// Where the unlock pop-ups look abilities up: by default the spell catalogue (SpellsDatas);
// a lookup set here (tests) replaces it.
class AbilityCatalogue {
public:
    using Lookup = std::function<std::optional<AbilityInfo>(int32_t spellId)>;

    // Nullopt when the catalogue has no ability of that id.
    static std::optional<AbilityInfo> Get(int32_t spellId);
    // Null goes back to the spell catalogue.
    static void SetLookup(Lookup lookup);
};
