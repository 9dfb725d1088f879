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

// What the unlock pop-ups show of a hero: its name and the picture name of its face.
struct HeroFace {
    std::string name;
    std::string image_name;
};

// Where the unlock pop-ups look abilities and heroes up: in the spell and hero catalogues,
// which the data tables install (SetSpellCatalogue, SetHeroCatalogue); a lookup set with
// SetLookup (tests) replaces the spell catalogue.
class AbilityCatalogue {
public:
    using Lookup = std::function<std::optional<AbilityInfo>(int32_t spellId)>;
    using HeroLookup = std::function<std::optional<HeroFace>(int32_t heroId)>;

    // Nullopt when the catalogue has no ability of that id.
    static std::optional<AbilityInfo> Get(int32_t spellId);
    // Null goes back to the spell catalogue.
    static void SetLookup(Lookup lookup);

    // Nullopt when the catalogue has no hero of that id.
    static std::optional<HeroFace> GetHero(int32_t heroId);

    // The tables' own lookups, kept across resets of the statics.
    static void SetSpellCatalogue(Lookup catalogue);
    static void SetHeroCatalogue(HeroLookup catalogue);
};
