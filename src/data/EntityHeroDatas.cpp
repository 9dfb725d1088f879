/*
 * Builds hero records from catalogue entries and serves them by id, by league or as a cached list.
 * ReadHero fills the shared card fields first, then the hero's own, the first spell's variables,
 * the levels and the tiers; an exception in any step rejects the whole hero. AddValue stores a
 * finished hero both in this table and in EntityDatas, as the same object. During static
 * initialisation the file also hands AbilityCatalogue a lookup that reads from this catalogue.
 */
#include "data/EntityHeroDatas.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "app/util/HashtableExtensions.h"
#include "core/Json.h"
#include "core/Log.h"
#include "core/TextForm.h"
#include "data/RecordReaders.h"
#include "data/SingleInstance.h"
#include "ui/gamepopups/AbilityCatalogue.h"

using HT = HashtableExtensions;

namespace {

// The unlock pop-ups read the heroes they show from this catalogue.
const bool kHeroFacesInstalled = [] {
    // The lookup asks the catalogue anew on each call, so it follows reloads. An unknown hero
    // gives no face, while a hero without a name or picture gives empty texts.
    AbilityCatalogue::SetHeroCatalogue([](int32_t heroId) -> std::optional<HeroFace> {
        const auto hero = EntityHeroDatas::instance().GetHero(heroId);
        if (!hero) {
            return std::nullopt;
        }
        return HeroFace{hero->name.value_or(""), hero->image_name.value_or("")};
    });
    // The value itself carries nothing; it gives the constant an initialiser, which is what runs
    // the registration.
    return true;
}();

// The fallback covers an absent member only. One that is present as null, a boolean, an array or
// an object raises MalformedRecord.
float JsonFloat(const JsonNode& object, const char* member, float fallback) {
    const auto it = object.find(member);
    if (it == object.end()) {
        return fallback;
    }
    if (it->is_number()) {
        return it->get<float>();
    }
    if (it->is_string()) {
        return core::ParseFloat(it->get<std::string>());
    }
    throw MalformedRecord(std::string("Spell1_Variables: ") + member + " is not a number");
}

int32_t JsonInt(const JsonNode& object, const char* member, int32_t fallback) {
    const auto it = object.find(member);
    if (it == object.end()) {
        return fallback;
    }
    if (it->is_number_integer()) {
        // The digits go through ParseInt32 as text because get<int32_t>() would silently narrow a
        // number too large for 32 bits.
        return core::ParseInt32(it->dump());
    }
    // A number with a fraction part or exponent is turned into text first, so ParseInt32 decides
    // on it by the same rules as on a received string.
    if (it->is_number() || it->is_string()) {
        return core::ParseInt32(it->is_string() ? it->get<std::string>()
                                                : core::DoubleToText(it->get<double>()));
    }
    throw MalformedRecord(std::string("Spell1_Variables: ") + member + " is not an integer");
}

std::string JsonText(const JsonNode& object, const char* member, const std::string& fallback) {
    const auto it = object.find(member);
    if (it == object.end()) {
        return fallback;
    }
    // Unlike the two readers above, this one converts nothing: a number here is an error.
    if (!it->is_string()) {
        throw MalformedRecord(std::string("Spell1_Variables: ") + member + " is not a text");
    }
    return it->get<std::string>();
}

// The first spell's variables: a JSON object text (a decoded table is taken as its JSON form).
// Without one the defaults stand; a text that is no JSON object is an error of the record.
void ReadSpellVariables(const core::Table& entry, EntityHeroDatas::HeroData& hero) {
    const core::Value& raw = entry.Get("Spell1_Variables");
    if (raw.IsNull()) {
        return;
    }
    JsonNode variables;
    try {
        // Both received forms end up as one JSON text, so a single parse and a single set of
        // checks serve them.
        variables =
            DatasFromServer::ParseJsonText(raw.IsTable() ? core::ToJson(raw) : core::ToText(raw));
    } catch (const std::exception& error) {
        throw MalformedRecord(std::string("Spell1_Variables is not JSON: ") + error.what());
    }
    if (!variables.is_object()) {
        throw MalformedRecord("Spell1_Variables is not a JSON object");
    }
    // Each field passes its present value as the fallback, so the defaults live in HeroData alone.
    // For example, an object holding just "DropNumber": 3 sets dropNumber to 3 and leaves
    // dropDistance at 100. Member names are matched exactly, including case.
    hero.collisionRadius = JsonFloat(variables, "CollisionRadius", hero.collisionRadius);
    hero.FireballTourDamage = JsonFloat(variables, "FireballTourDamage", hero.FireballTourDamage);
    hero.FireballHeroesDamage =
        JsonFloat(variables, "FireballHeroesDamage", hero.FireballHeroesDamage);
    hero.scaleFactor = JsonFloat(variables, "ScaleFactor", hero.scaleFactor);
    hero.bounciness = JsonFloat(variables, "Bounciness", hero.bounciness);
    hero.framerate = JsonFloat(variables, "Framerate", hero.framerate);
    hero.place = JsonText(variables, "Place", hero.place);
    hero.fireballWeapon = JsonText(variables, "FireBall", hero.fireballWeapon);
    hero.dropDistance = JsonFloat(variables, "DropDistance", hero.dropDistance);
    hero.dropNumber = JsonInt(variables, "DropNumber", hero.dropNumber);
}

void ReadLevels(const core::Table& entry, EntityHeroDatas::HeroData& hero) {
    for (const core::Value& element : records::ListOf(entry, "levels")) {
        const core::Table& t = records::TableOf(element, "level entry");
        EntityHeroDatas::HeroLevelData level;
        level.level = HT::getInt(t, "level");
        level.hero_attack = HT::getInt(t, "hero_attack");
        level.hp = HT::getInt(t, "hp");
        level.vision_range = HT::getInt(t, "vision_range");
        // Scaled once, here: a received speed of 2 is stored as 3, so code using the level must
        // not apply the factor again.
        level.speed = HT::getFloat(t, "speed") * 1.5f;
        // Checked before Set, which would otherwise replace the earlier row; the exception costs
        // the whole hero, not just this level.
        if (hero.levels.Contains(level.level)) {
            throw MalformedRecord("level " + std::to_string(level.level) + " is repeated");
        }
        hero.levels.Set(level.level, level);
    }
}

// Goes through the same "tiers" list that ReadEntity has already read, taking the hero's own
// fields. It is stricter: ReadEntity keeps the last of two elements with the same number, whereas
// here the repeat rejects the hero.
void ReadHeroTiers(const core::Table& entry, EntityHeroDatas::HeroData& hero) {
    for (const core::Value& element : records::ListOf(entry, "tiers")) {
        const core::Table& t = records::TableOf(element, "tier entry");
        EntityHeroDatas::HeroTier tier;
        tier.tier = HT::getInt(t, "tier");
        tier.recallQuantity = HT::getInt(t, "recall_quantity");
        tier.resurrectionQuantity = HT::getInt(t, "resurrection_quantity");
        tier.impactForce = HT::getInt(t, "impact_force");
        if (hero.heroTiers.Contains(tier.tier)) {
            throw MalformedRecord("tier " + std::to_string(tier.tier) + " is repeated");
        }
        hero.heroTiers.Set(tier.tier, tier);
    }
}

}  // namespace

EntityHeroDatas& EntityHeroDatas::instance() {
    return SingleInstance<EntityHeroDatas>("EntityHeroDatas");
}

std::shared_ptr<EntityHeroDatas::HeroData> EntityHeroDatas::ReadHero(const core::Table& entry) {
    auto hero = std::make_shared<HeroData>();
    try {
        hero->ReadEntity(entry);
        hero->role = HT::getString(entry, "role");
        records::ReadHeroGuide(entry, *hero);
        hero->spell1ID = HT::getInt(entry, "spell1_id");
        hero->spell2ID = HT::getInt(entry, "spell2_id");
        hero->spell1_unlock_value = HT::getInt(entry, "spell1_unlock_value");
        hero->spell2_unlock_value = HT::getInt(entry, "spell2_unlock_value");
        hero->spell1_Variables = HT::getString(entry, "Spell1_Variables");
        hero->spell2_Variables = HT::getString(entry, "Spell2_Variables");
        ReadSpellVariables(entry, *hero);
        ReadLevels(entry, *hero);
        ReadHeroTiers(entry, *hero);
    } catch (const std::exception& error) {
        // Adds the hero's id to the reason that the load will log. The id is still 0 if the
        // failure came before it was read.
        throw MalformedRecord("hero " + std::to_string(hero->id) + ": " + error.what());
    }
    return hero;
}

void EntityHeroDatas::AddValue(const std::string& key, const core::Value& value) {
    (void)key;  // records are stored under their own id
    // The hero is complete before either store is touched, so a failed entry changes neither. On a
    // reload this table starts empty and then lacks that hero, while EntityDatas keeps the record
    // from the earlier load.
    std::shared_ptr<HeroData> hero = ReadHero(records::TableOf(value, "hero entry"));
    datas->Set(core::Value(std::to_string(hero->id)), core::Value(hero));
    EntityDatas::instance().PutEntity(hero);
}

std::shared_ptr<EntityHeroDatas::HeroData> EntityHeroDatas::GetHero(int32_t id_hero) const {
    return GetRecord<HeroData>(std::to_string(id_hero));
}

std::shared_ptr<const EntityHeroDatas::HeroList> EntityHeroDatas::GetHeroes() {
    // Rebuilt after ResetTable, or when a load has swapped the table object. Between those,
    // callers share one list.
    if (!table || tableSource != datas.get()) {
        tableSource = datas.get();
        auto heroes = std::make_shared<HeroList>();
        for (const auto& [key, value] : datas->Entries()) {
            if (auto hero = value.AsObjectOf<HeroData>()) {
                heroes->push_back(std::move(hero));
            }
        }
        table = std::move(heroes);
    }
    return table;
}

EntityHeroDatas::HeroList EntityHeroDatas::GetHeroesLeague(int32_t leagueId) {
    HeroList result;
    // The table member keeps the list alive during the loop, so the body must not call ResetTable.
    // Entries are never null, since GetHeroes leaves out values that are not heroes.
    for (const auto& hero : *GetHeroes()) {
        if (hero->league_id == leagueId) {
            result.push_back(hero);
        }
    }
    return result;
}
