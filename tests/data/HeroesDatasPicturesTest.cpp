// The older hero table's preloading against the real picture cache of the boot scene.

#include <gtest/gtest.h>

#include "app/pictures/PictureCacheFixture.h"
#include "data/HeroesDatas.h"

namespace {

class HeroesDatasPicturesTest : public picturetest::PictureCacheFixture {};

TEST_F(HeroesDatasPicturesTest, AMissingPictureIsRequestedFromThePictureCache) {
    // The face exists only on the server, while the illustration is already on the device at
    // version 1, so a single test covers both outcomes.
    Serve(HeroesDatas::FACE_CATEGORY, "R_ant.png", picturetest::Png(2, 2, {1, 2, 3, 255}));
    StoreOnDevice(HeroesDatas::ILLUSTRATION_CATEGORY, "R_ant.png", 1,
                  picturetest::Png(2, 2, {4, 5, 6, 255}));
    HeroesDatas& heroes = HeroesDatas::instance();

    const auto face = heroes.CheckHeroFaceImageCache("R_ant");
    ASSERT_TRUE(face);
    const auto entry = cache->GetCategory(HeroesDatas::FACE_CATEGORY)->Find("R_ant.png");
    ASSERT_TRUE(entry) << "the request went to the cache";
    // The load needs several frames to end; the wait is bounded by the helper and asserted.
    ASSERT_TRUE(FramesUntil([&] { return !face->IsLoading(); }));
    EXPECT_TRUE(entry->IsLoaded());
    EXPECT_EQ(downloads, 1);

    // A null result means there is nothing to wait for.
    EXPECT_FALSE(heroes.CheckHeroIllustrationImageCache("R_ant")) << "stored at its version";
}

TEST_F(HeroesDatasPicturesTest, WithoutAPictureCacheNothingIsPreloaded) {
    // The frame after Destroy lets the removal take effect. The assertion then confirms that no
    // picture cache is left before the request is made.
    engine::Destroy(cache->gameObject());
    Frame();
    ASSERT_FALSE(ImageManager::instance());
    EXPECT_FALSE(HeroesDatas::instance().CheckHeroFaceImageCache("R_ant"));
    EXPECT_EQ(downloads, 0);
}

}  // namespace
