/*
 * Checks the older hero table, HeroesDatas: how its records are read and how it preloads hero
 * pictures. Preloading walks the listed keys over several frames and asks a PictureCache for each
 * picture, first the faces and then the illustrations. A fake cache records the requests and ends
 * a load only when the test ticks it, which lets a test step the walk by hand. The cache and an
 * App object have to be in place before the preload starts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/shell/App.h"
#include "core/Json.h"
#include "data/HeroesDatas.h"
#include "engine/GameObject.h"
#include "support/EngineFixture.h"

namespace {

// The rows run up to level 3 and start at 2 when withLevelOne is false. Attack is 10 and hp 100
// times the level, so a value tells which row it came from; speed is sent as text to cover its
// conversion.
core::Value OldHero(int id, const char* image, bool withLevelOne = true) {
    core::Value levels = core::Value::List();
    for (int level = withLevelOne ? 1 : 2; level <= 3; ++level) {
        levels.AsList()->Add(core::Value::Table({{"level", level},
                                                 {"hero_attack", 10 * level},
                                                 {"hp", 100 * level},
                                                 {"speed", "4.5"},
                                                 {"vision_range", 250}}));
    }
    return core::Value::Table(
        {{"id", id},
         {"image_name", image},
         {"spell1_id", 3},
         {"level_up", levels},
         {"tiers", core::Value::List({core::Value::Table({{"tier", 1}, {"quantity", 2}})})}});
}

// A picture cache whose loads finish after a number of frames; it journals every request.
class FakePictureCache : public HeroesDatas::PictureCache {
public:
    // An entry counts as loading until two ticks have passed. Frames alone do not change it.
    struct Entry : HeroesDatas::PictureEntry {
        int framesLeft = 2;
        bool IsLoading() const override { return framesLeft > 0; }
    };
    bool IsImageStored(const std::string& category, const std::string& name,
                       const std::string&) override {
        // The key is category and name without a file extension, unlike the requests below, which
        // record the full file name. The version argument is ignored.
        return stored.count(category + "/" + name) != 0;
    }
    std::shared_ptr<HeroesDatas::PictureEntry> GetCachedImage(const std::string& category,
                                                              const std::string& file,
                                                              int32_t version,
                                                              const std::string&) override {
        // A repeated request for the same file is recorded again and gets a new entry, so the list
        // shows duplicates instead of hiding them.
        requests.push_back(category + "/" + file + "@" + std::to_string(version));
        auto entry = std::make_shared<Entry>();
        entries.push_back(entry);
        return entry;
    }
    void Tick() {
        // Finished entries are counted down as well. Their counter goes below 0, which still reads
        // as not loading.
        for (auto& entry : entries) {
            --entry->framesLeft;
        }
    }
    std::set<std::string> stored;
    std::vector<std::string> requests;
    std::vector<std::shared_ptr<Entry>> entries;
};

class HeroesDatasTest : public testsupport::EngineFixture {};

TEST_F(HeroesDatasTest, OlderRecordsTakeLevelOneAndMinusOneForMissingIds) {
    HeroesDatas& heroes = HeroesDatas::instance();
    heroes.LoadExternal(core::Value::List({OldHero(11, "ant"), OldHero(12, "bee", false)}));
    const auto ant = heroes.GetHero(11);
    ASSERT_TRUE(ant);
    // The record's own stats are copied from the level 1 row: hp 100 x 1.
    EXPECT_EQ(ant->hp, 100);
    EXPECT_EQ(ant->speed, 4.5f);
    EXPECT_EQ(ant->spell1_id, 3);
    EXPECT_EQ(ant->spell2_id, -1);
    EXPECT_EQ(ant->work_with_item1, -1);
    EXPECT_EQ(ant->level_up.Count(), 3u);
    EXPECT_EQ(ant->tiers.Find(1)->quantityRequired, 2);
    const auto bee = heroes.GetHero(12);
    ASSERT_TRUE(bee);
    // Rows 2 and 3 exist, but with no level 1 row the stats stay 0 and are not taken from the next
    // level.
    EXPECT_EQ(bee->hp, 0);
    EXPECT_EQ(bee->hero_attack, 0);
    EXPECT_EQ(bee->speed, 0.0f);
    EXPECT_EQ(bee->vision_range, 0);
}

TEST_F(HeroesDatasTest, PreloadVisitsFacesThenIllustrationsOncePerListedKey) {
    HeroesDatas& heroes = HeroesDatas::instance();
    heroes.LoadExternal(core::Value::List({OldHero(11, "ant")}));
    // The second load adds its key to the preload list without clearing it, so hero 11 is listed
    // twice and its pictures are visited twice.
    heroes.LoadExternal(core::Value::List({OldHero(11, "ant")}));  // keys are listed again
    EXPECT_EQ(heroes.preloadKeysList, (std::vector<std::string>{"11", "11"}));

    auto cache = std::make_shared<FakePictureCache>();
    cache->stored.insert("entity_hero/face_v2/B_ant");  // already at the server's version
    HeroesDatas::SetPictureCache(cache);
    // The state only: its start-up does not run.
    engine::GameObject::Create("App")->AddComponent<App>()->SetEnabled(false);
    heroes.CheckHeroesImageCache();
    // Each of the six requests needs two ticks, so 40 frames leave ample room for the walk to
    // finish.
    for (int frame = 0; frame < 40; ++frame) {
        Frames(1);
        cache->Tick();
    }
    // The stored B_ face is not requested, which leaves one face per listed key. The illustrations
    // follow with both variants per key: 2 + 4 requests.
    EXPECT_EQ(cache->requests,
              (std::vector<std::string>{
                  "entity_hero/face_v2/R_ant.png@1", "entity_hero/face_v2/R_ant.png@1",
                  "entity_hero/illustration/R_ant.png@1", "entity_hero/illustration/B_ant.png@1",
                  "entity_hero/illustration/R_ant.png@1", "entity_hero/illustration/B_ant.png@1"}));
    // The index ends one past the last of the two keys.
    EXPECT_EQ(heroes.preloadIndex, 2);
}

TEST_F(HeroesDatasTest, PreloadWaitsForEachPictureBeforeTheNext) {
    HeroesDatas& heroes = HeroesDatas::instance();
    heroes.LoadExternal(core::Value::List({OldHero(11, "ant")}));
    auto cache = std::make_shared<FakePictureCache>();
    HeroesDatas::SetPictureCache(cache);
    // The state only: its start-up does not run.
    engine::GameObject::Create("App")->AddComponent<App>()->SetEnabled(false);
    heroes.CheckHeroesImageCache();
    // The first request goes out inside the call itself, before a frame has run.
    EXPECT_EQ(cache->requests.size(), 1u);  // the first request, then a wait
    Frames(3);
    EXPECT_EQ(cache->requests.size(), 1u);  // its load never ends without ticks
    // Two ticks end the first load; the walk notices it on the next frame and then sends its
    // second request.
    cache->Tick();
    cache->Tick();
    Frames(1);
    EXPECT_EQ(cache->requests.size(), 2u);
}

}  // namespace
