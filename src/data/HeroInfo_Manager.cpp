/*
 * Builds, serialises and looks up the hero records of a match. InitFromHeroData fills a record
 * from the catalogues, while InitFromLevelUpData and InitFromTierData overwrite only the
 * statistics of one level or tier. ToJSON and InitFromJSON form a pair that must agree on member
 * names, and SaveHeroInfo uses the latter to keep one separate record per hero. The unique id, 0
 * to 7, selects both the player slot and the save slot.
 */
#include "data/HeroInfo_Manager.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "app/util/FormatException.h"
#include "core/TextForm.h"
#include "data/EntityDatas.h"
#include "data/SingleInstance.h"
#include "data/SpellsDatas.h"

namespace {

int32_t SpellClientId(int32_t spellId) {
    const auto spell = SpellsDatas::instance().GetSpell(spellId);
    return spell ? spell->client_id : -1;
}

// An absent text is written as JSON null, which ReadText turns back into no value, so absent and
// empty texts stay distinct.
JsonNode TextNode(const std::optional<std::string>& text) {
    return text ? JsonNode(*text) : JsonNode(nullptr);
}

int32_t ReadInt(const JsonNode& jsc, const char* member) {
    const auto it = jsc.find(member);
    if (it == jsc.end() || it->is_null()) {
        return 0;
    }
    try {
        if (it->is_number_integer()) {
            // Goes through the number's text so that ParseInt32 decides what fits; reading it
            // directly as int32_t would silently narrow a value such as 3000000000.
            return core::ParseInt32(it->dump());
        }
        if (it->is_number_float()) {
            // A float passes only if its text form is one that ParseInt32 reads.
            return core::ParseInt32(core::DoubleToText(it->get<double>()));
        }
    } catch (const core::FormatError&) {
    }
    // Reached for a wrong kind and, since the handler above swallows the parse error, for an
    // unreadable number too. Callers thus get one exception type that names the member.
    throw FormatException(std::string("HeroInfo: member \"") + member + "\" is not an integer");
}

float ReadFloat(const JsonNode& jsc, const char* member) {
    const auto it = jsc.find(member);
    if (it == jsc.end() || it->is_null()) {
        return 0.0f;
    }
    // Whole JSON numbers are accepted as well as fractions.
    if (!it->is_number()) {
        throw FormatException(std::string("HeroInfo: member \"") + member + "\" is not a number");
    }
    return it->get<float>();
}

std::optional<std::string> ReadText(const JsonNode& jsc, const char* member) {
    const auto it = jsc.find(member);
    if (it == jsc.end() || it->is_null()) {
        return std::nullopt;
    }
    if (!it->is_string()) {
        throw FormatException(std::string("HeroInfo: member \"") + member + "\" is not a text");
    }
    return it->get<std::string>();
}

}  // namespace

void HeroInfo_Manager::HeroInfo::InitFromHeroData(int32_t id,
                                                  const EntityHeroDatas::HeroData& hData,
                                                  int32_t tier_, int32_t skillsUnlocked_) {
    // Looked up before any field is written, so the exception leaves the record as it was.
    const EntityHeroDatas::HeroLevelData* first = hData.Level(1);
    if (first == nullptr) {
        throw std::invalid_argument("HeroInfo: hero " + std::to_string(hData.id) +
                                    " has no level 1 row");
    }
    uniqueID = id;
    heroID = hData.id;
    skillsUnlocked = skillsUnlocked_;
    tier = tier_;
    base_HP = first->hp;
    current_hp = first->hp;
    base_heroAttack = first->hero_attack;
    base_speed = first->speed;
    base_visionRange = first->vision_range;
    role = hData.role;
    image_name = hData.image_name;
    spell1_unlock_value = hData.spell1_unlock_value;
    spell2_unlock_value = hData.spell2_unlock_value;
    spell1_id = SpellClientId(hData.spell1ID);
    spell2_id = SpellClientId(hData.spell2ID);
    // Uses the member assigned above. A tier without a row in the catalogue, say tier 3 of a hero
    // that lists only 1 and 2, gets 1 for all three quantities.
    if (const EntityHeroDatas::HeroTier* t = hData.heroTiers.Find(tier)) {
        recallQuantity = t->recallQuantity;
        resurrectionQuantity = t->resurrectionQuantity;
        impactForce = t->impactForce;
    } else {
        recallQuantity = 1;
        resurrectionQuantity = 1;
        impactForce = 1;
    }
    // The slug comes from the general entity catalogue, not from hData; without an entity there it
    // is null.
    const auto entity = EntityDatas::instance().GetEntity(heroID);
    slug = entity ? entity->slug : std::nullopt;
}

// Touches only the hero id and the level statistics, and sets current_hp to the full hp of that
// level. Unique id, tier, role and spells keep their values.
void HeroInfo_Manager::HeroInfo::InitFromLevelUpData(int32_t id_hero,
                                                     const EntityHeroDatas::HeroLevelData& hData) {
    heroID = id_hero;
    base_HP = hData.hp;
    current_hp = hData.hp;
    base_heroAttack = hData.hero_attack;
    base_speed = hData.speed;
    base_visionRange = hData.vision_range;
}

// Sets the hero id and three quantities; the tier number itself is left to the caller.
void HeroInfo_Manager::HeroInfo::InitFromTierData(int32_t id_hero,
                                                  const EntityHeroDatas::HeroTier& hTier) {
    heroID = id_hero;
    recallQuantity = hTier.recallQuantity;
    resurrectionQuantity = hTier.resurrectionQuantity;
    impactForce = hTier.impactForce;
}

// A member renamed here but not in InitFromJSON would raise no error: it would be read back as 0
// or null.
JsonNode HeroInfo_Manager::HeroInfo::ToJSON() const {
    JsonNode jsc = JsonNode::object();
    jsc["h_atk"] = base_heroAttack;
    jsc["hp"] = base_HP;
    jsc["current_hp"] = current_hp;
    // Each float is exact as a double, so ReadFloat gets the same speed back.
    jsc["speed"] = static_cast<double>(base_speed);
    jsc["img"] = TextNode(image_name);
    jsc["id"] = uniqueID;
    jsc["vision"] = base_visionRange;
    jsc["role"] = TextNode(role);
    jsc["heroid"] = heroID;
    jsc["spell1"] = spell1_id;
    jsc["spell2"] = spell2_id;
    jsc["spell1_unlock_value"] = spell1_unlock_value;
    jsc["spell2_unlock_value"] = spell2_unlock_value;
    jsc["tier"] = tier;
    jsc["recall_quantity"] = recallQuantity;
    jsc["resurrection_quantity"] = resurrectionQuantity;
    jsc["impact_force"] = impactForce;
    jsc["json_extras"] = TextNode(jsonExtras);
    jsc["unlocked_skills"] = skillsUnlocked;
    jsc["slug"] = TextNode(slug);
    return jsc;
}

// Fields are assigned one after another, so an exception part way leaves the earlier ones changed.
// SaveHeroInfo therefore reads into a new object.
void HeroInfo_Manager::HeroInfo::InitFromJSON(const JsonNode& jsc) {
    if (!jsc.is_object()) {
        throw FormatException("HeroInfo: the JSON form is not an object");
    }
    base_heroAttack = ReadInt(jsc, "h_atk");
    base_HP = ReadInt(jsc, "hp");
    // Must follow the read of "hp", which it falls back to. Only an absent member falls back: an
    // explicit null reads as 0.
    current_hp = jsc.contains("current_hp") ? ReadInt(jsc, "current_hp") : base_HP;
    base_speed = ReadFloat(jsc, "speed");
    image_name = ReadText(jsc, "img");
    uniqueID = ReadInt(jsc, "id");
    base_visionRange = ReadInt(jsc, "vision");
    role = ReadText(jsc, "role");
    heroID = ReadInt(jsc, "heroid");
    spell1_id = ReadInt(jsc, "spell1");
    spell2_id = ReadInt(jsc, "spell2");
    spell1_unlock_value = ReadInt(jsc, "spell1_unlock_value");
    spell2_unlock_value = ReadInt(jsc, "spell2_unlock_value");
    tier = ReadInt(jsc, "tier");
    recallQuantity = ReadInt(jsc, "recall_quantity");
    resurrectionQuantity = ReadInt(jsc, "resurrection_quantity");
    impactForce = ReadInt(jsc, "impact_force");
    jsonExtras = ReadText(jsc, "json_extras");
    skillsUnlocked = ReadInt(jsc, "unlocked_skills");
    slug = ReadText(jsc, "slug");
}

HeroInfo_Manager& HeroInfo_Manager::instance() {
    return SingleInstance<HeroInfo_Manager>("HeroInfo_Manager");
}

void HeroInfo_Manager::Clear() {
    // Drops only the references held here; a hero still held elsewhere lives on.
    player1HeroesInfo.fill(nullptr);
    player2HeroesInfo.fill(nullptr);
}

HeroInfo_Manager::HeroInfoPtr HeroInfo_Manager::HeroInfoWithID(int32_t uniqueIDHero) const {
    if (uniqueIDHero < 0 || uniqueIDHero >= 2 * HEROES_PER_PLAYER) {
        return nullptr;
    }
    // Id 5 is at least 4, so it selects player 2's slot 5 - 4 = 1.
    return uniqueIDHero >= HEROES_PER_PLAYER ? player2HeroesInfo[uniqueIDHero - HEROES_PER_PLAYER]
                                             : player1HeroesInfo[uniqueIDHero];
}

bool HeroInfo_Manager::SaveHeroInfo(const JsonNode& jsc) {
    auto saved = std::make_shared<HeroInfo>();
    saved->InitFromJSON(jsc);
    // Can be checked only after parsing, since the id is part of the record; a form without "id"
    // reads as 0.
    if (saved->uniqueID < 0 || saved->uniqueID >= 2 * HEROES_PER_PLAYER) {
        return false;
    }
    // std::move is only a cast, so the index is still read from the record before the assignment
    // takes the pointer. An earlier save for the same hero is replaced.
    heroInfoSaves[static_cast<size_t>(saved->uniqueID)] = std::move(saved);
    return true;
}

HeroInfo_Manager::HeroInfoPtr HeroInfo_Manager::GetSaveHeroInfo(int32_t uniqueIDHero) const {
    if (uniqueIDHero < 0 || uniqueIDHero >= 2 * HEROES_PER_PLAYER) {
        return nullptr;
    }
    // Hands out the stored record itself and leaves it in its slot, so changes made through the
    // pointer alter the save.
    return heroInfoSaves[static_cast<size_t>(uniqueIDHero)];
}
