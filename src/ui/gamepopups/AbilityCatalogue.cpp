/*
 * Answers spell and hero queries through functions that other code installs. Get prefers the
 * lookup and turns to the spell catalogue when none is set; GetHero has just its own catalogue.
 * Without a function to ask, both return nullopt.
 */
#include "ui/gamepopups/AbilityCatalogue.h"

#include <utility>

#include "core/Statics.h"

namespace {

AbilityCatalogue::Lookup& Slot() {
    static AbilityCatalogue::Lookup lookup;
    // A local static, so the callback that clears the lookup is registered once, on first use. The
    // catalogues below have no such callback.
    static const bool registered = [] {
        core::Statics::Register("AbilityCatalogue::lookup", [] { lookup = nullptr; });
        return true;
    }();
    (void)registered;
    return lookup;
}

struct Catalogues {
    AbilityCatalogue::Lookup spells;
    AbilityCatalogue::HeroLookup heroes;
};

Catalogues& TheCatalogues() {
    static Catalogues catalogues;
    return catalogues;
}

}  // namespace

std::optional<AbilityInfo> AbilityCatalogue::Get(int32_t spellId) {
    const Lookup& lookup = Slot();
    if (lookup) {
        // A lookup that is set has the last word: its nullopt is returned as it is, without asking
        // the catalogue.
        return lookup(spellId);
    }
    const Lookup& catalogue = TheCatalogues().spells;
    return catalogue ? catalogue(spellId) : std::nullopt;
}

// Passing an empty function hands the queries back to the spell catalogue.
void AbilityCatalogue::SetLookup(Lookup lookup) {
    Slot() = std::move(lookup);
}

std::optional<HeroFace> AbilityCatalogue::GetHero(int32_t heroId) {
    const HeroLookup& catalogue = TheCatalogues().heroes;
    return catalogue ? catalogue(heroId) : std::nullopt;
}

void AbilityCatalogue::SetSpellCatalogue(Lookup catalogue) {
    TheCatalogues().spells = std::move(catalogue);
}

void AbilityCatalogue::SetHeroCatalogue(HeroLookup catalogue) {
    TheCatalogues().heroes = std::move(catalogue);
}
