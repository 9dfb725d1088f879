/*
 * Parses hero entries into records and preloads the heroes' pictures. AddValue stores a hero under
 * its id and appends the key to preloadKeysList; CheckHeroesImageCache later starts
 * PreloadRoutine, which walks that list first for faces and then for illustrations. Pictures are
 * requested through a replaceable PictureCache held in a static, by default one that forwards to
 * ImageManager. A null picture entry means throughout that there is nothing to wait for.
 */
#include "data/HeroesDatas.h"

#include <exception>
#include <stdexcept>

#include "app/pictures/CachedImage.h"
#include "app/pictures/CategoryImage.h"
#include "app/pictures/ImageManager.h"
#include "app/shell/App.h"
#include "app/util/HashtableExtensions.h"
#include "core/Log.h"
#include "core/Statics.h"
#include "data/RecordReaders.h"
#include "data/SingleInstance.h"
#include "engine/Routine.h"

using HT = HashtableExtensions;

namespace {

// The picture cache of the boot scene, while there is one; with none, every picture counts as
// stored and nothing is preloaded.
class ImageManagerPictures final : public HeroesDatas::PictureCache {
public:
    // Narrows a CachedImage to the one question the preload asks, and holds a reference to it
    // while the entry lives.
    class Entry final : public HeroesDatas::PictureEntry {
    public:
        explicit Entry(std::shared_ptr<CachedImage> image) : image_(std::move(image)) {}
        bool IsLoading() const override { return image_->IsLoading(); }

    private:
        std::shared_ptr<CachedImage> image_;
    };

    bool IsImageStored(const std::string& category, const std::string& name,
                       const std::string& extension) override {
        const engine::Ref<ImageManager> manager = ImageManager::instance();
        return !manager || manager->IsImageStored(category, name, extension);
    }
    // The request's reference is kept by the cache: preloaded pictures stay for the screens.
    std::shared_ptr<HeroesDatas::PictureEntry> GetCachedImage(
        const std::string& category, const std::string& file, int32_t version,
        const std::string& extension) override {
        const engine::Ref<ImageManager> manager = ImageManager::instance();
        if (!manager) {
            // Preload treats a null entry as finished.
            return nullptr;
        }
        return std::make_shared<Entry>(
            manager->GetCategory(category)->GetCachedImage(file, version, extension));
    }
};

// Built on first use, so it does not depend on the order in which other statics are initialised.
std::shared_ptr<HeroesDatas::PictureCache>& Cache() {
    static std::shared_ptr<HeroesDatas::PictureCache> cache =
        std::make_shared<ImageManagerPictures>();
    // Runs once, on the first call, and registers a function that puts the default cache back in
    // place of one set through SetPictureCache.
    static const bool registered = [] {
        core::Statics::Register("HeroesDatas::PictureCache",
                                [] { cache = std::make_shared<ImageManagerPictures>(); });
        return true;
    }();
    (void)registered;
    return cache;
}

void ReadLevelUps(const core::Table& entry, HeroesDatas::HeroData& hero) {
    for (const core::Value& element : records::ListOf(entry, "level_up")) {
        const core::Table& t = records::TableOf(element, "level entry");
        HeroesDatas::HeroLevelUpData level;
        level.level = HT::getInt(t, "level");
        level.hero_attack = HT::getInt(t, "hero_attack");
        level.hp = HT::getInt(t, "hp");
        level.speed = HT::getFloat(t, "speed");
        level.vision_range = HT::getInt(t, "vision_range");
        // A repeated level makes the whole hero malformed: the exception leaves AddValue before
        // the record is stored.
        if (hero.level_up.Contains(level.level)) {
            throw MalformedRecord("level " + std::to_string(level.level) + " is repeated");
        }
        hero.level_up.Set(level.level, level);
        // The level 1 row also supplies the hero's own base statistics, wherever it stands in the
        // list. Without such a row these fields keep their defaults.
        if (level.level == 1) {
            hero.hero_attack = level.hero_attack;
            hero.hp = level.hp;
            hero.speed = level.speed;
            hero.vision_range = level.vision_range;
        }
    }
}

void ReadTiers(const core::Table& entry, HeroesDatas::HeroData& hero) {
    for (const core::Value& element : records::ListOf(entry, "tiers")) {
        const core::Table& t = records::TableOf(element, "tier entry");
        HeroesDatas::HeroTierStat tier;
        tier.tier = HT::getInt(t, "tier");
        tier.quantityRequired = HT::getInt(t, "quantity");
        tier.cost = HT::getInt(t, "cost");
        tier.recallQuantity = HT::getInt(t, "recall_quantity");
        tier.resurrectionQuantity = HT::getInt(t, "resurrection_quantity");
        tier.impactForce = HT::getInt(t, "impact_force");
        tier.jsonExtras = HT::getString(t, "extras");
        // Same rule as for levels: two rows for one tier reject the hero.
        if (hero.tiers.Contains(tier.tier)) {
            throw MalformedRecord("tier " + std::to_string(tier.tier) + " is repeated");
        }
        hero.tiers.Set(tier.tier, tier);
    }
}

// Asks for a picture and waits, a frame at a time, while its load is in progress.
engine::Routine Preload(std::shared_ptr<HeroesDatas::PictureEntry> entry) {
    // A null entry finishes at once without using up a frame. The loop ends as soon as loading
    // stops, whatever the result. The entry is taken by value, so the coroutine keeps it alive
    // across frames.
    while (entry && entry->IsLoading()) {
        co_await engine::NextFrame();
    }
}

}  // namespace

void HeroesDatas::SetPictureCache(std::shared_ptr<PictureCache> cache) {
    // Null is allowed and turns preloading off, since CheckImage then returns no entry.
    Cache() = std::move(cache);
}

HeroesDatas& HeroesDatas::instance() {
    return SingleInstance<HeroesDatas>("HeroesDatas");
}

void HeroesDatas::AddValue(const std::string& key, const core::Value& value) {
    (void)key;
    const core::Table& entry = records::TableOf(value, "hero entry");
    auto hero = std::make_shared<HeroData>();
    try {
        // Read first so that an error in a later field is reported with this hero's id.
        hero->id = HT::getInt(entry, "id");
        hero->image_name = HT::getString(entry, "image_name");
        hero->role = HT::getString(entry, "role");
        hero->spell1_id = records::RelationId(entry, "spell1_id");
        hero->spell2_id = records::RelationId(entry, "spell2_id");
        ReadLevelUps(entry, *hero);
        ReadTiers(entry, *hero);
        hero->name = records::ExpandedText(entry, "name");
        records::ReadHeroGuide(entry, *hero);
    } catch (const std::exception& error) {
        // Rethrows any failure, including the repeated level and tier errors, as one
        // MalformedRecord with the id in front.
        throw MalformedRecord("hero " + std::to_string(hero->id) + ": " + error.what());
    }
    const std::string id = std::to_string(hero->id);
    datas->Set(core::Value(id), core::Value(hero));
    // Added only once the record is stored, because PreloadRoutine throws for a key that has no
    // hero.
    preloadKeysList.push_back(id);
}

HeroesDatas::HeroPtr HeroesDatas::GetHero(int32_t id_hero) const {
    return GetRecord<HeroData>(std::to_string(id_hero));
}

std::vector<HeroesDatas::HeroPtr> HeroesDatas::GetHeroes() const {
    std::vector<HeroPtr> heroes;
    for (const auto& [key, value] : datas->Entries()) {
        // The list is new but shares the stored records; values of another type are left out.
        if (auto hero = value.AsObjectOf<HeroData>()) {
            heroes.push_back(std::move(hero));
        }
    }
    return heroes;
}

std::shared_ptr<HeroesDatas::PictureEntry> HeroesDatas::CheckImage(const char* category,
                                                                   const std::string& heroImage) {
    const std::shared_ptr<PictureCache>& cache = Cache();
    // A picture already stored needs no request, so the caller gets null and goes straight on.
    if (!cache || cache->IsImageStored(category, heroImage, "png")) {
        return nullptr;
    }
    // The file name needs its extension here, whereas IsImageStored takes name and extension
    // apart: "R_x" is requested as "R_x.png".
    return cache->GetCachedImage(category, heroImage + ".png", 1, "png");
}

std::shared_ptr<HeroesDatas::PictureEntry> HeroesDatas::CheckHeroFaceImageCache(
    const std::string& heroImage) {
    // Logged before the cache is asked, so pictures already stored appear in the log too.
    core::Log::Info("data", std::string(FACE_CATEGORY) + "/" + heroImage);
    return CheckImage(FACE_CATEGORY, heroImage);
}

std::shared_ptr<HeroesDatas::PictureEntry> HeroesDatas::CheckHeroIllustrationImageCache(
    const std::string& heroImage) {
    return CheckImage(ILLUSTRATION_CATEGORY, heroImage);
}

void HeroesDatas::CheckHeroesImageCache() {
    // Without an App there is nothing to run the coroutine on, and the preload is skipped.
    if (const engine::Ref<App> app = App::Instance) {
        app->StartCoroutine(PreloadRoutine());
    }
}

engine::Routine HeroesDatas::PreloadRoutine() {
    const auto heroAt = [this](size_t index) {
        // Looked up again by key on each turn, because the table may change between frames; a key
        // that no longer resolves ends the routine with an exception.
        HeroPtr hero = GetRecord<HeroData>(preloadKeysList[index]);
        if (!hero) {
            throw std::runtime_error("HeroesDatas: no hero under key " + preloadKeysList[index]);
        }
        return hero;
    };
    // Starts from the member's current value, not from 0. After a complete run it equals the list
    // size, so a later run asks only for the faces of heroes added since. The size is read again
    // on each turn, which also takes in keys appended while the routine waits.
    for (; static_cast<size_t>(preloadIndex) < preloadKeysList.size(); ++preloadIndex) {
        const HeroPtr hero = heroAt(static_cast<size_t>(preloadIndex));
        const std::string image = hero->image_name.value_or("");
        // Awaited one by one, so this routine has at most one picture loading at a time. An image
        // name "x" gives "R_x" and then "B_x"; a hero without one gives just the prefixes.
        co_await Preload(CheckHeroFaceImageCache("R_" + image));
        co_await Preload(CheckHeroFaceImageCache("B_" + image));
    }
    // Illustrations wait until all faces are done. The index is reset here, so this pass covers
    // the whole list on each run; pictures already stored cost only the check.
    for (preloadIndex = 0; static_cast<size_t>(preloadIndex) < preloadKeysList.size();
         ++preloadIndex) {
        const HeroPtr hero = heroAt(static_cast<size_t>(preloadIndex));
        const std::string image = hero->image_name.value_or("");
        co_await Preload(CheckHeroIllustrationImageCache("R_" + image));
        co_await Preload(CheckHeroIllustrationImageCache("B_" + image));
    }
}
