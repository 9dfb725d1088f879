/*
 * Reads the hero spell catalogue into the inherited table, keyed by server id, and serves it by
 * id, by client id or as a whole list. It also installs a lookup function in the ability
 * catalogue, so the unlock pop-ups get their texts from the same records.
 */
#include "data/SpellsDatas.h"

#include <exception>

#include "app/texts/TextManager.h"
#include "app/util/HashtableExtensions.h"
#include "data/GDDefines.h"
#include "data/RecordReaders.h"
#include "data/SingleInstance.h"
#include "ui/gamepopups/AbilityCatalogue.h"

using HT = HashtableExtensions;

namespace {

// The unlock pop-ups read the abilities they show from this catalogue.
std::optional<AbilityInfo> AbilityOf(int32_t spellId) {
    // Looked up on each call, so the function can be installed before any spell is loaded and
    // still works after the instance is reset.
    const auto spell = SpellsDatas::instance().GetSpell(spellId);
    if (!spell) {
        return std::nullopt;
    }
    AbilityInfo info;
    info.name = spell->name.value_or("");
    info.slug = spell->slug.value_or("");
    info.description_short = spell->description_short.value_or("");
    // Uses the untranslated key, because the localised trigger_type may no longer contain words
    // such as "TAP".
    info.trigger_type = spell->trigger_type_key.value_or("");
    return info;
}

// This constant exists for its initialiser, which installs the lookup during static
// initialisation.
const bool kAbilitiesInstalled = [] {
    AbilityCatalogue::SetSpellCatalogue(&AbilityOf);
    return true;
}();
// The value is a text key: its localised text (the key itself without one), expanded.
std::optional<std::string> LocalisedText(const core::Table& entry, const char* key) {
    const std::optional<std::string> textKey = HT::getString(entry, key);
    if (!textKey) {
        return std::nullopt;
    }
    // The key is passed as its own fallback: "TAP" without a translation stays "TAP", and
    // placeholders are expanded afterwards.
    return GDDefines::replaceText(TextManager::Tr(*textKey, *textKey));
}
}  // namespace

SpellsDatas& SpellsDatas::instance() {
    return SingleInstance<SpellsDatas>("SpellsDatas");
}

void SpellsDatas::AddValue(const std::string& key, const core::Value& value) {
    (void)key;  // records are stored under their own id
    const core::Table& entry = records::TableOf(value, "spell entry");
    auto spell = std::make_shared<SpellData>();
    try {
        // The id is read first so that the handler below can name the record; if the id itself is
        // unreadable, the message says spell 0.
        spell->id = HT::getInt(entry, "id");
        spell->client_id = HT::getInt(entry, "client_id");
        spell->name = records::ExpandedText(entry, "name");
        spell->description = records::ExpandedText(entry, "description");
        spell->description_short = records::ExpandedText(entry, "description_short");
        spell->description_tooltip = records::ExpandedText(entry, "description_tooltip");
        spell->txt_duration = records::ExpandedText(entry, "txt_duration");
        spell->txt_values = records::ExpandedText(entry, "txt_values");
        spell->txt_ratio = records::ExpandedText(entry, "txt_ratio");
        spell->youtube_video = HT::getString(entry, "youtube_video");
        spell->trigger_type = LocalisedText(entry, "trigger_type");
        spell->trigger_type_key = HT::getString(entry, "trigger_type");
        spell->trigger_condition = LocalisedText(entry, "trigger_condition");
        spell->trigger_condition_key = HT::getString(entry, "trigger_condition");
        spell->slug = HT::getString(entry, "slug");
    } catch (const std::exception& error) {
        // Turns any standard exception into MalformedRecord while keeping its text. The table
        // check sits outside the try, so its message gets no spell prefix.
        throw MalformedRecord("spell " + std::to_string(spell->id) + ": " + error.what());
    }
    // Reached only when every field was read, so a failed record is never stored half filled.
    datas->Set(core::Value(std::to_string(spell->id)), core::Value(spell));
}

std::vector<std::shared_ptr<SpellsDatas::SpellData>> SpellsDatas::GetSpells() const {
    std::vector<std::shared_ptr<SpellData>> spells;
    for (const auto& [key, value] : datas->Entries()) {
        if (auto spell = value.AsObjectOf<SpellData>()) {
            // The list is new but its pointers share the catalogue's records, so a change made
            // through one is seen by every other holder.
            spells.push_back(std::move(spell));
        }
    }
    return spells;
}

std::shared_ptr<SpellsDatas::SpellData> SpellsDatas::GetSpell(int32_t spellId) const {
    return GetRecord<SpellData>(std::to_string(spellId));
}

std::shared_ptr<SpellsDatas::SpellData> SpellsDatas::GetSpellByClientId(int32_t client_id) const {
    for (const auto& [key, value] : datas->Entries()) {
        // A scan is needed because the table is keyed by server id, which is a different number
        // from the client id.
        if (auto spell = value.AsObjectOf<SpellData>(); spell && spell->client_id == client_id) {
            return spell;
        }
    }
    return nullptr;
}
