/*
 * Checks how AsyncImage fills a RawImage from the picture cache: a request hides the element and
 * shows the loading background, the cache loads the file, the texture is set, and a frame later
 * the element is shown and the callback gets the size. The component holds a counted reference on
 * its cache entry, and the tests follow that count through repeated, replaced, failed, freed and
 * destroyed requests. Frames are stepped by hand, so states between two frames can be observed.
 */
#include "app/pictures/AsyncImage.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/pictures/PictureComponents.h"
#include "app/pictures/PopupPictures.h"
#include "core/Log.h"
#include "engine/ui/RawImage.h"
#include "tests/app/pictures/PictureCacheFixture.h"

namespace {

using picturetest::Png;

class AsyncImageTest : public picturetest::PictureCacheFixture {
protected:
    // The RawImage is added before the AsyncImage, which looks at the element when it is created.
    // The pictures differ in size (4x3, 6x5, 2x2), so a width alone tells which one arrived.
    void SetUp() override {
        PictureCacheFixture::SetUp();
        Serve("entity/icon", "x.png", Png(4, 3, core::Color32(255, 0, 0, 255)));
        Serve("entity/icon", "y.png", Png(6, 5, core::Color32(0, 255, 0, 255)));
        Serve("entity_item/illustration", "x.jpg", Png(2, 2, core::Color32(0, 0, 255, 255)));
        engine::GameObject* object = engine::GameObject::CreateUI("Picture");
        element = object->AddComponent<engine::RawImage>();
        background = engine::GameObject::CreateUI("Loading", object->transform());
        background->SetActive(false);
        picture = object->AddComponent<AsyncImage>();
        picture->loadingBackground = background;
    }

    // The callback holds this fixture and notes each size it is given, so an empty list means it
    // was not called.
    AsyncImage::AsyncImageCallback Record() {
        return AsyncImage::AsyncImageCallback([this](int32_t w, int32_t h) {
            calls.push_back({w, h});
        });
    }

    engine::RawImage* element = nullptr;
    engine::GameObject* background = nullptr;
    AsyncImage* picture = nullptr;
    std::vector<std::pair<int32_t, int32_t>> calls;
};

TEST_F(AsyncImageTest, AtCreationAnEmptyElementIsHiddenBehindTheLoadingBackground) {
    engine::GameObject* object = engine::GameObject::CreateUI("Other");
    engine::RawImage* raw = object->AddComponent<engine::RawImage>();
    // The texture has to be there before AsyncImage is added, because the decision to hide the
    // element is made at that moment. The fixture's own element had none and is hidden.
    raw->texture = engine::Texture2D::Create(1, 1);
    object->AddComponent<AsyncImage>();
    EXPECT_TRUE(raw->enabled());  // it already shows a picture
    EXPECT_FALSE(element->enabled());
}

TEST_F(AsyncImageTest, ThePictureIsShownOneFrameAfterItLoaded) {
    picture->SetImage("entity/icon", "x", 1, "png", Record());
    EXPECT_EQ(picture->GetFileName(), "x.png");
    EXPECT_FALSE(element->enabled());
    EXPECT_TRUE(background->activeSelf());
    EXPECT_TRUE(picture->enabled());

    ASSERT_TRUE(FramesUntil([&] { return element->enabled(); }));
    ASSERT_TRUE(element->texture);
    EXPECT_EQ(element->texture->width(), 4);
    EXPECT_FALSE(background->activeSelf());
    // One element in the list also proves that the callback ran once.
    EXPECT_EQ(calls, (std::vector<std::pair<int32_t, int32_t>>{{4, 3}}));
    EXPECT_FALSE(picture->IsLoadRunning());
}

TEST_F(AsyncImageTest, TheSameNameWithoutExtensionIsRequestedAgainButHeldOnce) {
    picture->SetImage("entity/icon", "x", 1, "png");
    ASSERT_TRUE(FramesUntil([&] { return element->enabled(); }));
    const auto entry = picture->GetCachedImageEntry();

    picture->SetImage("entity/icon", "x", 1, "png");  // held as x.png: no shortcut
    EXPECT_FALSE(element->enabled());
    EXPECT_EQ(picture->GetCachedImageEntry(), entry);
    // The same entry is given back and taken again, so the count stays at 1 instead of rising to
    // 2.
    EXPECT_EQ(entry->GetReferencesCount(), 1);
    Frame();
    Frame();
    EXPECT_TRUE(element->enabled());
    EXPECT_EQ(entry->GetReferencesCount(), 1);

    picture->SetImage("entity/icon", "x.png", 1, "png");  // the full name matches the held one
    EXPECT_TRUE(element->enabled());
    EXPECT_EQ(entry->GetReferencesCount(), 1);
}

TEST_F(AsyncImageTest, ANameWithOneDotGivesTheFormat) {
    // The extension in the name wins over the format argument: "x.jpg" with "png" is stored as jpg
    // and gets no second extension.
    picture->SetImage("entity_item/illustration", "x.jpg", 1, "png");
    EXPECT_EQ(picture->GetCachedImageEntry()->GetFormat(), "jpg");
    EXPECT_EQ(picture->GetFileName(), "x.jpg");
    ASSERT_TRUE(FramesUntil([&] { return element->enabled(); }));
}

TEST_F(AsyncImageTest, OnlyTheLastOfTwoQuickRequestsIsShownAndCalledBack) {
    std::vector<std::pair<int32_t, int32_t>> first;
    picture->SetImage("entity/icon", "x.png", 1, "png",
                      AsyncImage::AsyncImageCallback([&](int32_t w, int32_t h) {
                          first.push_back({w, h});
                      }));
    // The test keeps its own pointer so the entry can still be examined after the component has
    // dropped it.
    const auto firstEntry = picture->GetCachedImageEntry();
    picture->SetImage("entity/icon", "y.png", 1, "png", Record());
    EXPECT_EQ(firstEntry->GetReferencesCount(), 0);

    ASSERT_TRUE(FramesUntil([&] { return element->enabled(); }));
    // Two more frames give a late result of the first request the chance to appear, which the
    // checks below rule out.
    Frame();
    Frame();
    EXPECT_EQ(element->texture->width(), 6);
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(calls, (std::vector<std::pair<int32_t, int32_t>>{{6, 5}}));
    EXPECT_TRUE(firstEntry->IsDestroying());
}

TEST_F(AsyncImageTest, AnEmptyCategoryOrFileNameClearsTheComponent) {
    for (const auto& [category, file] :
         {std::pair<std::string, std::string>{"", "x.png"}, {"entity/icon", ""}}) {
        // A complete load comes first in each round, so there is a file name, an entry, a visible
        // element and a reference for the clearing to undo.
        picture->SetImage("entity/icon", "x.png");
        ASSERT_TRUE(FramesUntil([&] { return element->enabled(); }));
        const auto entry = picture->GetCachedImageEntry();
        picture->SetImage(category, file);
        EXPECT_FALSE(picture->GetFileName());
        EXPECT_EQ(picture->GetCachedImageEntry(), nullptr);
        EXPECT_FALSE(element->enabled());
        EXPECT_FALSE(picture->enabled());
        EXPECT_EQ(entry->GetReferencesCount(), 0);
    }
}

TEST_F(AsyncImageTest, APictureThatCannotBeHadClearsAndLeavesTheBackground) {
    picture->SetImage("entity/icon", "missing.png");
    const auto entry = picture->GetCachedImageEntry();
    // The name being emptied is the sign that the failed load has been dealt with; waiting for the
    // element to show would not end.
    ASSERT_TRUE(FramesUntil([&] { return !picture->GetFileName(); }));
    EXPECT_FALSE(element->enabled());
    EXPECT_TRUE(background->activeSelf());
    EXPECT_EQ(entry->GetReferencesCount(), 0);
    EXPECT_FALSE(picture->IsLoadRunning());
}

TEST_F(AsyncImageTest, WithoutShowingItTheElementStaysHidden) {
    picture->SetImageWithoutShowingIt("entity/icon", "x.png");
    ASSERT_TRUE(FramesUntil([&] { return !picture->IsLoadRunning(); }));
    EXPECT_TRUE(element->texture);
    EXPECT_FALSE(element->enabled());
    EXPECT_FALSE(background->activeSelf());
}

TEST_F(AsyncImageTest, AFreeWhileThePictureArrivesIsNotUndone) {
    picture->SetImage("entity/icon", "x.png", 1, "png", Record());
    const auto entry = picture->GetCachedImageEntry();
    // Stops in the gap between two steps: the texture is already set, but the element is not yet
    // enabled.
    ASSERT_TRUE(FramesUntil([&] { return element->texture != nullptr; }));
    picture->Free();  // during the frame between the texture and the showing
    // The pending showing would have happened in these frames, so they have to pass before its
    // absence means anything.
    Frame();
    Frame();
    EXPECT_FALSE(element->enabled());
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(entry->GetReferencesCount(), 0);
}

TEST_F(AsyncImageTest, DestroyingTheObjectGivesTheReferenceBack) {
    picture->SetImage("entity/icon", "x.png");
    const auto entry = picture->GetCachedImageEntry();
    engine::Destroy(picture->gameObject());
    // Destroy takes effect at the end of a frame, so frames must pass before the reference and the
    // loader slot are seen to be back.
    Frame();
    Frame();
    EXPECT_EQ(entry->GetReferencesCount(), 0);
    EXPECT_TRUE(entry->IsDestroying());
    EXPECT_EQ(cache->GetCurrentThreadsCount(), 0);
}

TEST_F(AsyncImageTest, ToolkitPicturesGoThroughAnAsyncImage) {
    RegisterPictureComponents();
    engine::GameObject* icon = engine::GameObject::CreateUI("Icon");
    auto* raw = icon->AddComponent<engine::RawImage>();
    // The icon has only a RawImage up to here; the AsyncImage looked up next is the result of this
    // call.
    PopupPictures::Show(raw, "entity/icon", "y", 1, "png");
    AsyncImage* async = icon->GetComponent<AsyncImage>();
    ASSERT_NE(async, nullptr);
    EXPECT_EQ(async->GetFileName(), "y.png");
    ASSERT_TRUE(FramesUntil([&] { return raw->enabled() && raw->texture; }));
    EXPECT_EQ(raw->texture->width(), 6);
}

}  // namespace
