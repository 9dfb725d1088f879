#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Reflectable.h"
#include "data/DatasFromServer.h"
#include "data/OrderedMap.h"
#include "data/RecordReaders.h"
#include "engine/Routine.h"

// A hero catalogue in an older record format, kept beside EntityHeroDatas; nothing routes a
// section to it. It can preload every hero's face and illustration pictures.
class HeroesDatas : public DatasFromServer {
public:
    struct HeroLevelUpData {
        int32_t level = 0;
        int32_t hero_attack = 0;
        int32_t hp = 0;
        float speed = 0.0f;
        int32_t vision_range = 0;
    };
    struct HeroTierStat {
        int32_t tier = 0;
        int32_t quantityRequired = 0;  // "quantity"
        int32_t cost = 0;
        int32_t recallQuantity = 0;
        int32_t resurrectionQuantity = 0;
        int32_t impactForce = 0;
        std::optional<std::string> jsonExtras;  // "extras"
    };
    struct HeroData : core::Reflectable, records::HeroGuide {
        int32_t id = 0;
        std::optional<std::string> image_name;
        std::optional<std::string> role;
        // From the level 1 row (0 without one).
        int32_t hero_attack = 0;
        int32_t hp = 0;
        float speed = 0.0f;
        int32_t vision_range = 0;
        int32_t spell1_id = -1;  // -1 when missing or null
        int32_t spell2_id = -1;
        OrderedMap<int32_t, HeroLevelUpData> level_up;
        OrderedMap<int32_t, HeroTierStat> tiers;
        std::optional<std::string> name;  // expanded
    };
    using HeroPtr = std::shared_ptr<HeroData>;

    // What the preloading needs of the picture cache: by default the boot scene's ImageManager;
    // tests install their own.
    class PictureEntry {
    public:
        virtual ~PictureEntry() = default;
        virtual bool IsLoading() const = 0;
    };
    class PictureCache {
    public:
        virtual ~PictureCache() = default;
        virtual bool IsImageStored(const std::string& category, const std::string& name,
                                   const std::string& extension) = 0;
        virtual std::shared_ptr<PictureEntry> GetCachedImage(const std::string& category,
                                                             const std::string& file,
                                                             int32_t version,
                                                             const std::string& extension) = 0;
    };
    static void SetPictureCache(std::shared_ptr<PictureCache> cache);

    static constexpr const char* FACE_CATEGORY = "entity_hero/face_v2";
    static constexpr const char* ILLUSTRATION_CATEGORY = "entity_hero/illustration";

    HeroesDatas() : DatasFromServer("HeroesDatas") {}

    static HeroesDatas& instance();

    // Builds the record, stores it under its id text and appends that text to
    // preloadKeysList (never emptied: a second load lists the keys again).
    void AddValue(const std::string& key, const core::Value& value) override;
    HeroPtr GetHero(int32_t id_hero) const;
    std::vector<HeroPtr> GetHeroes() const;

    // Null when the cache holds the server's version already; else the cache entry it
    // starts loading (null too when no cache is installed).
    std::shared_ptr<PictureEntry> CheckHeroFaceImageCache(const std::string& heroImage);
    std::shared_ptr<PictureEntry> CheckHeroIllustrationImageCache(const std::string& heroImage);
    // Starts PreloadRoutine on the application object (nothing without one).
    void CheckHeroesImageCache();
    // Faces "R_" and "B_" of every hero from preloadIndex on, then every illustration, one
    // picture at a time.
    engine::Routine PreloadRoutine();

    int32_t preloadIndex = 0;
    std::vector<std::string> preloadKeysList;

private:
    std::shared_ptr<PictureEntry> CheckImage(const char* category, const std::string& heroImage);
};
