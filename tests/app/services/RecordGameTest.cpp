/*
 * Presses the share buttons of RecordGame and follows each share from the screen capture to the
 * pop-up, the stored text and the files on disk. A press only asks for the capture; the next frame
 * takes it and opens the pop-up, so the tests run a frame before they look at either. From there
 * the pop-up's ShareButton confirms, while closing it drops the share. The screen capture is
 * scripted, but the pop-ups go through the PopupManager, whose current pop-up the fixture reads.
 */
#include "app/services/RecordGame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/GameObject.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Screen.h"
#include "platform/Files.h"
#include "platform/ScreenCapture.h"
#include "ui/gamepopups/GamePopupComponents.h"
#include "ui/gamepopups/PopupShareContent.h"
#include "ui/popups/PopupFixture.h"
#include "ui/popups/PopupManager.h"

namespace {

class RecordGameTest : public popuptest::PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        RegisterGamePopupComponents();
        capture = &platform::ScriptedScreenCapture::Install();
        // The general share and the saved picture are checked against this size, so changing it
        // means changing those tests too.
        engine::Screen::SetResolution(320, 200);
        record = engine::GameObject::Create("Share")->AddComponent<RecordGame>();
    }

    // Null when no pop-up is open and also when the open one is of another kind, so the tests
    // check it before using it.
    PopupShareContent* Shown() const {
        return dynamic_cast<PopupShareContent*>(PopupManager::current().get());
    }
    std::string Picture(PopupShareContent* share) const { return PathOf(share) + "/Picture"; }

    platform::ScriptedScreenCapture* capture = nullptr;
    RecordGame* record = nullptr;
};

TEST_F(RecordGameTest, TheGeneralShareCapturesAtTheEndOfTheFrameAndSetsTheTextAtOnce) {
    record->OnScreenshotAndShareButtonClick();
    EXPECT_EQ(capture->captures, 0) << "the frame is not drawn yet";
    EXPECT_EQ(Shown(), nullptr);
    ui.Frame(1);
    EXPECT_EQ(capture->captures, 1);
    PopupShareContent* share = Shown();
    ASSERT_NE(share, nullptr);
    EXPECT_EQ(share->GetTitle(), "Share with friends");
    EXPECT_EQ(share->GetMessage(), "");
    EXPECT_EQ(share->GetMessageToShare(), "Watch my exploits on Vornhal !");
    // The general share stores its text as soon as the pop-up opens, unlike the fixed variants
    // below, which wait for the confirmation.
    EXPECT_EQ(record->textPost, "Watch my exploits on Vornhal !") << "before any confirmation";
    ASSERT_TRUE(record->screenTexture);
    EXPECT_EQ(record->screenTexture->width(), 320);
    EXPECT_EQ(record->screenTexture->height(), 200);
    // The pop-up shows the very texture that was captured, so both sides must compare equal as
    // handles.
    EXPECT_EQ(ui.Get<engine::RawImage>(Picture(share)).texture, record->screenTexture);
    EXPECT_FALSE(share->IsForced());
}

TEST_F(RecordGameTest, AFixedVariantStoresTheTextOnlyWhenConfirmed) {
    // A marker that neither variant would write, so that a text stored too early shows up.
    record->textPost = "before";
    record->OnScreenshotAndShareOnFacebookButtonClick();
    ui.Frame(1);
    PopupShareContent* share = Shown();
    ASSERT_NE(share, nullptr);
    EXPECT_EQ(share->GetTitle(), "Facebook");
    EXPECT_EQ(share->GetMessage(), "Partage tes exploits !");
    // Closing this way is no confirmation, so the marker must survive it.
    share->Close(true);
    ui.Frame(1);
    EXPECT_EQ(record->textPost, "before");

    record->OnScreenshotAndShareOnInstagramButtonClick();
    ui.Frame(1);
    share = Shown();
    ASSERT_NE(share, nullptr);
    EXPECT_EQ(share->GetTitle(), "Instagram");
    ui.Press(PathOf(share) + "/ShareButton");
    // An empty field falls back to the variant's own text, which is not the message shown in the
    // pop-up. A typed text, as in the next share, replaces it.
    EXPECT_EQ(record->textPost, "Regardez mes exploits sur Vornhal !") << "the field was empty";

    record->OnScreenshotAndShareOnFacebookButtonClick();
    ui.Frame(1);
    share = Shown();
    ASSERT_NE(share, nullptr);
    ui.Type(PathOf(share) + "/Input", "Quelle partie");
    ui.Press(PathOf(share) + "/ShareButton");
    EXPECT_EQ(record->textPost, "Quelle partie");
}

TEST_F(RecordGameTest, EachCaptureHasTheScreensCurrentSize) {
    record->OnScreenshotAndShareButtonClick();
    ui.Frame(1);
    // Kept to show that the second capture makes a new texture instead of refilling the first.
    auto first = record->screenTexture;
    Shown()->Close();
    // Swapping the two sides catches a size remembered from the first capture as well as width and
    // height taken the wrong way round.
    engine::Screen::SetResolution(200, 320);  // turned
    record->OnScreenshotAndShareButtonClick();
    ui.Frame(1);
    ASSERT_TRUE(record->screenTexture);
    EXPECT_NE(record->screenTexture, first);
    EXPECT_EQ(record->screenTexture->width(), 200);
    EXPECT_EQ(record->screenTexture->height(), 320);
}

// Linux has no share sheet: a confirmed share keeps the capture and the text in the data
// folder, one numbered pair per share; a pop-up closed without sharing keeps nothing.
TEST_F(RecordGameTest, AConfirmedShareKeepsTheCaptureAndItsTextInTheDataFolder) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() /
        ("arena-share-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    // Pairs left by an earlier run would upset the numbering, which the test expects to start at
    // 1.
    std::filesystem::remove_all(data);
    // The data path is shared by the whole process, so the old one is kept and put back at the
    // end.
    const std::filesystem::path before = platform::Files::PersistentDataPath();
    platform::Files::SetPersistentDataPath(data);
    // Gives an empty string for a missing file too, so the check that the picture is not empty
    // also proves that it was written. Binary mode keeps the PNG bytes unchanged.
    const auto read = [](const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };

    record->OnScreenshotAndShareButtonClick();
    ui.Frame(1);
    ASSERT_NE(Shown(), nullptr);
    Shown()->Close(true);
    ui.Frame(1);
    // A dropped share uses up no number: the confirmed one after it is still share-1.
    EXPECT_FALSE(std::filesystem::exists(data / "shares" / "share-1.png"));

    record->OnScreenshotAndShareButtonClick();
    ui.Frame(1);
    ASSERT_NE(Shown(), nullptr);
    ui.Type(PathOf(Shown()) + "/Input", "What a game");
    ui.Press(PathOf(Shown()) + "/ShareButton");
    const std::string png = read(data / "shares" / "share-1.png");
    ASSERT_FALSE(png.empty());
    const auto* bytes = reinterpret_cast<const uint8_t*>(png.data());
    // Decoding proves that the file is a real picture of the screen's size, not just some bytes
    // under that name.
    const engine::imagecodec::Image picture =
        engine::imagecodec::Decode({bytes, png.size()}, 4096, 1 << 24, 1 << 26);
    EXPECT_EQ(picture.width, 320);
    EXPECT_EQ(picture.height, 200);
    EXPECT_EQ(read(data / "shares" / "share-1.txt"), "What a game");

    // The fixed variants share what they store; an earlier share is kept.
    record->OnScreenshotAndShareOnFacebookButtonClick();
    ui.Frame(1);
    ASSERT_NE(Shown(), nullptr);
    ui.Press(PathOf(Shown()) + "/ShareButton");
    // The second confirmed share takes the next number and, as nothing was typed, holds the
    // variant's own text.
    EXPECT_EQ(read(data / "shares" / "share-2.txt"), "Regardez mes exploits sur Vornhal !");
    EXPECT_EQ(read(data / "shares" / "share-1.txt"), "What a game");

    platform::Files::SetPersistentDataPath(before);
    std::filesystem::remove_all(data);
}

}  // namespace
