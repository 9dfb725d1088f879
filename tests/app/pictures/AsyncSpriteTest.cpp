/*
 * Checks AsyncSprite, which shows cached pictures as sprites on an Image and has a default sprite
 * to fall back on. A loaded texture becomes a sprite covering all of it, while a failed load shows
 * the default. Replacing or freeing a request gives its cache entry back, and that is followed
 * through the reference count.
 */
#include "app/pictures/AsyncSprite.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Image.h"
#include "tests/app/pictures/PictureCacheFixture.h"

namespace {

using picturetest::Png;

class AsyncSpriteTest : public picturetest::PictureCacheFixture {
protected:
    // The widths 8 and 2 tell the two pictures apart. The default sprite is kept in the fixture so
    // that tests can compare by identity.
    void SetUp() override {
        PictureCacheFixture::SetUp();
        Serve("entity/icon", "x.png", Png(8, 4, core::Color32(255, 0, 0, 255)));
        Serve("entity/icon", "y.png", Png(2, 2, core::Color32(0, 255, 0, 255)));
        engine::GameObject* object = engine::GameObject::CreateUI("Sprite");
        element = object->AddComponent<engine::Image>();
        picture = object->AddComponent<AsyncSprite>();
        fallback = engine::Sprite::FromTexture(engine::Texture2D::Create(1, 1));
        picture->defaultImage = fallback;
    }

    engine::Image* element = nullptr;
    AsyncSprite* picture = nullptr;
    std::shared_ptr<engine::Sprite> fallback;
};

TEST_F(AsyncSpriteTest, ThePictureBecomesASpriteOfTheWholeTexture) {
    std::vector<std::pair<int32_t, int32_t>> calls;
    picture->SetImage("entity/icon", "x.png", 1, "png",
                      AsyncSprite::AsyncImageCallback([&](int32_t w, int32_t h) {
                          calls.push_back({w, h});
                      }));
    ASSERT_TRUE(FramesUntil([&] { return element->enabled(); }));
    const auto sprite = picture->Sprite();
    ASSERT_TRUE(sprite && sprite->texture());
    EXPECT_EQ(sprite->rect().width, 8.0f);
    EXPECT_EQ(sprite->rect().height, 4.0f);
    EXPECT_EQ(sprite->normalizedPivot(), core::Vector2(0.5f, 0.5f));
    // At one pixel per unit the sprite measures 8 by 4 units, the same numbers as its texture in
    // pixels.
    EXPECT_EQ(sprite->pixelsPerUnit(), 1.0f);
    EXPECT_EQ(picture->LastLoadedTexture(), sprite->texture());
    EXPECT_FALSE(picture->IsDefaultImageInUse);
    EXPECT_EQ(calls, (std::vector<std::pair<int32_t, int32_t>>{{8, 4}}));
}

TEST_F(AsyncSpriteTest, APictureThatCannotBeHadShowsTheDefaultSprite) {
    picture->SetImage("entity/icon", "missing.png");
    // Waits for the load to end rather than for the name to clear, because here a failure also
    // leaves something to show.
    ASSERT_TRUE(FramesUntil([&] { return !picture->IsLoadRunning(); }));
    EXPECT_EQ(element->sprite, fallback);
    EXPECT_TRUE(element->enabled());
    EXPECT_TRUE(picture->IsDefaultImageInUse);
    EXPECT_FALSE(picture->GetFileName());
}

TEST_F(AsyncSpriteTest, ASecondRequestBeforeAnyPictureWasShownGivesTheFirstBack) {
    picture->SetImage("entity/icon", "x.png");
    const auto first = picture->GetCachedImageEntry();
    picture->SetImage("entity/icon", "y.png");
    // The first entry is given back at once, although its picture was never on screen.
    EXPECT_EQ(first->GetReferencesCount(), 0);
    ASSERT_TRUE(FramesUntil([&] { return element->enabled(); }));
    EXPECT_TRUE(first->IsDestroying());
    EXPECT_EQ(picture->Sprite()->rect().width, 2.0f);
}

TEST_F(AsyncSpriteTest, FreePutsTheDefaultSpriteBack) {
    picture->SetImage("entity/icon", "x.png");
    ASSERT_TRUE(FramesUntil([&] { return element->enabled(); }));
    const auto entry = picture->GetCachedImageEntry();
    picture->Free();
    EXPECT_EQ(element->sprite, fallback);
    // Freeing puts the default sprite in place but hides the element, unlike a failed load, which
    // leaves the default visible.
    EXPECT_FALSE(element->enabled());
    EXPECT_EQ(entry->GetReferencesCount(), 0);
}

}  // namespace
