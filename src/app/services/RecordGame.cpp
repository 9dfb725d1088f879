#include "app/services/RecordGame.h"

#include "app/texts/TextManager.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "platform/ScreenCapture.h"
#include "ui/gamepopups/PopupShareContent.h"

void RecordGame::OnScreenshotAndShareButtonClick() {
    StartCoroutine(ScreenshotAndShare());
}

void RecordGame::OnScreenshotAndShareOnFacebookButtonClick() {
    StartCoroutine(ScreenshotAndShareFixed("Facebook"));
}

void RecordGame::OnScreenshotAndShareOnInstagramButtonClick() {
    StartCoroutine(ScreenshotAndShareFixed("Instagram"));
}

engine::Routine RecordGame::Capture() {
    co_await engine::WaitForEndOfFrame();
    // A capture always has the screen's current size; the previous one is let go.
    screenTexture = platform::ScreenCapture::Current().Capture();
}

engine::Routine RecordGame::ScreenshotAndShare() {
    co_await Capture();
    const std::string title = TextManager::Tr("_POPUP_SHARE_TITLE_TXT", "Share with friends");
    const std::string text =
        TextManager::Tr("_POPUP_SHARE_CONTEXT_TXT", "Watch my exploits on Vornhal !");
    textPost = text;
    PopupShareContent::Show(title, "", text, screenTexture, {}, {}, false);
}

engine::Routine RecordGame::ScreenshotAndShareFixed(std::string title) {
    co_await Capture();
    // The confirm action reads the pop-up it belongs to; the handle is filled once it exists.
    auto shown = std::make_shared<engine::Ref<PopupShareContent>>();
    engine::Ref<RecordGame> self(this);
    Callback<> confirm([self, shown] {
        if (self && *shown) {
            self->textPost = (*shown)->GetMessageToShare();
        }
    });
    *shown = PopupShareContent::Show(title, FIXED_MESSAGE, FIXED_TEXT_TO_SHARE, screenTexture,
                                     confirm, {}, false);
}

const engine::MethodTable& RecordGame::Methods() const {
    static const engine::MethodTable table =
        engine::MethodTable(&engine::Behaviour::Methods())
            .Add("OnScreenshotAndShareButtonClick", &RecordGame::OnScreenshotAndShareButtonClick)
            .Add("OnScreenshotAndShareOnFacebookButtonClick",
                 &RecordGame::OnScreenshotAndShareOnFacebookButtonClick)
            .Add("OnScreenshotAndShareOnInstagramButtonClick",
                 &RecordGame::OnScreenshotAndShareOnInstagramButtonClick);
    return table;
}

void RecordGame::Register() {
    engine::ComponentRegistry::Register<RecordGame>("RecordGame");
}
