/*
 * Keeps hero progress records in the inherited table, keyed by the decimal text of the hero id.
 * AddValue fills them from received entries, and AddNewHeroToCollection adds one with zero
 * progress. The read methods return shared pointers to the stored records, so a change made
 * through one is seen by later readers.
 */
#include "data/HeroCollectionDatas.h"

#include "app/util/HashtableExtensions.h"
#include "data/RecordReaders.h"
#include "data/SingleInstance.h"

using HT = HashtableExtensions;

HeroCollectionDatas& HeroCollectionDatas::instance() {
    return SingleInstance<HeroCollectionDatas>("HeroCollectionDatas");
}

void HeroCollectionDatas::AddValue(const std::string& key, const core::Value& value) {
    (void)key;  // records are stored under their hero id
    const core::Table& entry = records::TableOf(value, "hero collection entry");
    auto record = std::make_shared<HeroCollectionData>();
    record->heroID = HT::getInt(entry, "id_hero");
    record->unlockedSkill = HT::getInt(entry, "unlocked_skills");
    record->distance = HT::getInt(entry, "distance");
    record->towerHit = HT::getInt(entry, "tower_hit");
    datas->Set(core::Value(std::to_string(record->heroID)), core::Value(record));
}

// Puts a new zeroed record under the id even when one is there already, so that hero's progress
// starts again; pointers handed out earlier keep the old record.
void HeroCollectionDatas::AddNewHeroToCollection(int32_t entityID) {
    auto record = std::make_shared<HeroCollectionData>();
    record->heroID = entityID;
    datas->Set(core::Value(std::to_string(entityID)), core::Value(record));
}

std::vector<std::shared_ptr<HeroCollectionDatas::HeroCollectionData>>
HeroCollectionDatas::GetHeroCollection() const {
    std::vector<std::shared_ptr<HeroCollectionData>> list;
    for (const auto& [key, value] : datas->Entries()) {
        // Values of another record type are skipped.
        if (auto record = value.AsObjectOf<HeroCollectionData>()) {
            list.push_back(std::move(record));
        }
    }
    return list;
}

std::shared_ptr<HeroCollectionDatas::HeroCollectionData> HeroCollectionDatas::GetHeroCollectionHero(
    int32_t heroID) const {
    return GetRecord<HeroCollectionData>(std::to_string(heroID));
}
