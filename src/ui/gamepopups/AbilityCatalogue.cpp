#include "ui/gamepopups/AbilityCatalogue.h"

#include "core/Statics.h"
#include "data/SpellsDatas.h"

namespace {

AbilityCatalogue::Lookup& Slot() {
    static AbilityCatalogue::Lookup lookup;
    static const bool registered = [] {
        core::Statics::Register("AbilityCatalogue::lookup", [] { lookup = nullptr; });
        return true;
    }();
    (void)registered;
    return lookup;
}

std::optional<AbilityInfo> FromSpellCatalogue(int32_t spellId) {
    const auto spell = SpellsDatas::instance().GetSpell(spellId);
    if (!spell) {
        return std::nullopt;
    }
    AbilityInfo info;
    info.name = spell->name.value_or("");
    info.slug = spell->slug.value_or("");
    info.description_short = spell->description_short.value_or("");
    info.trigger_type = spell->trigger_type_key.value_or("");
    return info;
}

}  // namespace

std::optional<AbilityInfo> AbilityCatalogue::Get(int32_t spellId) {
    const Lookup& lookup = Slot();
    return lookup ? lookup(spellId) : FromSpellCatalogue(spellId);
}

void AbilityCatalogue::SetLookup(Lookup lookup) {
    Slot() = std::move(lookup);
}
