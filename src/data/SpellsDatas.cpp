#include "data/SpellsDatas.h"

#include <exception>

#include "app/util/HashtableExtensions.h"
#include "data/RecordReaders.h"
#include "data/SingleInstance.h"

using HT = HashtableExtensions;

SpellsDatas& SpellsDatas::instance() {
    return SingleInstance<SpellsDatas>("SpellsDatas");
}

void SpellsDatas::AddValue(const std::string& key, const core::Value& value) {
    (void)key;  // records are stored under their own id
    const core::Table& entry = records::TableOf(value, "spell entry");
    auto spell = std::make_shared<SpellData>();
    try {
        spell->id = HT::getInt(entry, "id");
        spell->client_id = HT::getInt(entry, "client_id");
        spell->slug = HT::getString(entry, "slug");
        spell->name = records::ExpandedText(entry, "name");
        spell->description_short = records::ExpandedText(entry, "description_short");
        spell->trigger_type = HT::getString(entry, "trigger_type");
    } catch (const std::exception& error) {
        throw MalformedRecord("spell " + std::to_string(spell->id) + ": " + error.what());
    }
    datas->Set(core::Value(std::to_string(spell->id)), core::Value(spell));
}

std::vector<std::shared_ptr<SpellsDatas::SpellData>> SpellsDatas::GetSpells() const {
    std::vector<std::shared_ptr<SpellData>> spells;
    for (const auto& [key, value] : datas->Entries()) {
        if (auto spell = value.AsObjectOf<SpellData>()) {
            spells.push_back(std::move(spell));
        }
    }
    return spells;
}

std::shared_ptr<SpellsDatas::SpellData> SpellsDatas::GetSpell(int32_t spellId) const {
    return GetRecord<SpellData>(std::to_string(spellId));
}
