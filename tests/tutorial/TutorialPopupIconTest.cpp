#include <gtest/gtest.h>

#include "app/pictures/CachedImage.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "tests/app/pictures/PictureCacheFixture.h"
#include "tutorial/TutorialPopup.h"

namespace {

using picturetest::Png;

// The narrator's icon from the picture cache: each picture it takes is given back once it is
// replaced, so that the cache can drop it.
class TutorialPopupIconTest : public picturetest::PictureCacheFixture {
protected:
    void SetUp() override {
        PictureCacheFixture::SetUp();
        Serve("tutorial", "narrator.png", Png(8, 4, core::Color32(255, 0, 0, 255)));
        Serve("tutorial", "wizard.png", Png(2, 2, core::Color32(0, 255, 0, 255)));
        engine::GameObject* bubble = engine::GameObject::CreateUI("Popup");
        popup = bubble->AddComponent<TutorialPopup>();
        popup->icon = engine::GameObject::CreateUI("Icon", bubble->transform())
                          ->AddComponent<engine::Image>();
    }
    std::shared_ptr<engine::Sprite> Icon() const { return popup->icon->sprite; }

    TutorialPopup* popup = nullptr;
};

TEST_F(TutorialPopupIconTest, TheIconIsTheWholePictureAndEachReplacedPictureIsGivenBack) {
    popup->setIcon("tutorial", "narrator.png", 1, "png", "");
    ASSERT_TRUE(FramesUntil([&] { return Icon() != nullptr; }));
    EXPECT_EQ(Icon()->rect().width, 8.0f);
    EXPECT_EQ(Icon()->rect().height, 4.0f);
    EXPECT_EQ(Icon()->normalizedPivot(), core::Vector2(0.0f, 0.0f));
    const std::shared_ptr<CachedImage> first = popup->IconPicture();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetReferencesCount(), 1);

    popup->setIcon("tutorial", "wizard.png", 1, "png", "");
    ASSERT_TRUE(FramesUntil([&] { return Icon()->rect().width == 2.0f; }));
    EXPECT_EQ(first->GetReferencesCount(), 0) << "the old picture is released";
    EXPECT_EQ(popup->IconPicture()->GetReferencesCount(), 1);

    // The same picture again holds it once, not twice.
    popup->setIcon("tutorial", "wizard.png", 1, "png", "");
    ASSERT_TRUE(FramesUntil([&] { return popup->IconPicture()->GetReferencesCount() == 1; }));
    Frame();
    EXPECT_EQ(popup->IconPicture()->GetReferencesCount(), 1);
}

// An icon shown before its picture has come, or whose picture cannot be had, draws nothing (an
// image without a picture would be a plain white square); the picture shows once it arrives.
TEST_F(TutorialPopupIconTest, AnIconIsDrawnOnlyWithItsPicture) {
    Frame();  // the pop-up's first frame puts its defaults (no icon) in place
    popup->SetIconVisible(true);
    EXPECT_TRUE(popup->IsIconVisible());
    EXPECT_FALSE(popup->IsIconDrawn());
    EXPECT_FALSE(popup->icon->enabled());
    popup->setIcon("tutorial", "missing.png", 1, "png", "");
    for (int i = 0; i < 10; ++i) {
        Frame();
    }
    EXPECT_FALSE(popup->IsIconDrawn()) << "no picture to be had";
    popup->setIcon("tutorial", "narrator.png", 1, "png", "");
    ASSERT_TRUE(FramesUntil([&] { return Icon() != nullptr; }));
    EXPECT_TRUE(popup->IsIconDrawn());
    popup->SetIconVisible(false);
    EXPECT_FALSE(popup->IsIconDrawn());
}

TEST_F(TutorialPopupIconTest, APictureThatCannotBeHadKeepsTheIconAndGivesItsEntryBack) {
    popup->setIcon("tutorial", "narrator.png", 1, "png", "");
    ASSERT_TRUE(FramesUntil([&] { return Icon() != nullptr; }));
    const std::shared_ptr<engine::Sprite> shown = Icon();
    popup->setIcon("tutorial", "missing.png", 1, "png", "");
    for (int i = 0; i < 10; ++i) {
        Frame();
    }
    EXPECT_EQ(Icon(), shown);
    EXPECT_EQ(popup->IconPicture()->GetReferencesCount(), 1);
}

TEST_F(TutorialPopupIconTest, ALoadOvertakenByANewerRequestGivesItsPictureBack) {
    popup->setIcon("tutorial", "narrator.png", 1, "png", "");
    popup->setIcon("tutorial", "wizard.png", 1, "png", "");
    ASSERT_TRUE(FramesUntil([&] { return Icon() != nullptr && Icon()->rect().width == 2.0f; }));
    for (int i = 0; i < 5; ++i) {
        Frame();
    }
    EXPECT_EQ(Icon()->rect().width, 2.0f) << "the older load does not come back over it";
    EXPECT_EQ(popup->IconPicture()->GetReferencesCount(), 1);
}

}  // namespace
