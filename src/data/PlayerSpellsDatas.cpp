/*
 * Reads player spell records into the inherited table and looks them up by server id or by client
 * id. The cost and name queries take the client id, not the server id.
 */
#include "data/PlayerSpellsDatas.h"

#include "app/util/HashtableExtensions.h"
#include "data/RecordReaders.h"
#include "data/SingleInstance.h"

using HT = HashtableExtensions;

PlayerSpellsDatas& PlayerSpellsDatas::instance() {
    return SingleInstance<PlayerSpellsDatas>("PlayerSpellsDatas");
}

void PlayerSpellsDatas::AddValue(const std::string& key, const core::Value& value) {
    (void)key;
    // A value that is not a table throws here, before anything is stored.
    const core::Table& entry = records::TableOf(value, "player spell entry");
    auto spell = std::make_shared<PlayerSpellData>();
    spell->id = HT::getInt(entry, "id");
    spell->client_id = HT::getInt(entry, "client_id");
    spell->cost = HT::getInt(entry, "cost");
    spell->name = records::ExpandedText(entry, "name");
    spell->description = records::ExpandedText(entry, "description");
    spell->description_short = records::ExpandedText(entry, "description_short");
    // Stored last, so a field that fails to read leaves the table as it was. The key text must
    // match the one GetPlayerSpell builds: id 12 is found under "12".
    datas->Set(core::Value(std::to_string(spell->id)), core::Value(spell));
}

PlayerSpellsDatas::PlayerSpellPtr PlayerSpellsDatas::GetPlayerSpell(int32_t id_spell) const {
    return GetRecord<PlayerSpellData>(std::to_string(id_spell));
}

PlayerSpellsDatas::PlayerSpellPtr PlayerSpellsDatas::GetSpellByClientId(int32_t client_id) const {
    for (const auto& [key, value] : datas->Entries()) {
        // The cast gives null for an entry of another type, which is then skipped.
        auto spell = value.AsObjectOf<PlayerSpellData>();
        if (spell && spell->client_id == client_id) {
            return spell;
        }
    }
    return nullptr;
}

int32_t PlayerSpellsDatas::GetSpellCost(int32_t client_id) const {
    const auto spell = GetSpellByClientId(client_id);
    // A result of 0 can mean either an unknown client id or a spell whose cost is 0.
    return spell ? spell->cost : 0;
}

std::string PlayerSpellsDatas::GetSpellName(int32_t client_id) const {
    const auto spell = GetSpellByClientId(client_id);
    return spell && spell->name ? *spell->name : std::string();
}
