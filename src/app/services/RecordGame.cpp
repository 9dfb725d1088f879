#include "app/services/RecordGame.h"

#include <exception>

#include "app/texts/TextManager.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "platform/ScreenCapture.h"
#include "platform/ShareSheet.h"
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

void RecordGame::Share(const std::string& text) const {
    if (!screenTexture) {
        return;
    }
    try {
        platform::ShareSheet::Current().Share(screenTexture->EncodeToPNG(), text);
    } catch (const std::exception&) {
        // A capture that does not encode shares nothing; the pop-up has closed anyway.
    }
}

engine::Routine RecordGame::ScreenshotAndShare() {
    co_await Capture();
    const std::string title = TextManager::Tr("_POPUP_SHARE_TITLE_TXT", "Share with friends");
    const std::string text =
        TextManager::Tr("_POPUP_SHARE_CONTEXT_TXT", "Watch my exploits on Vornhal !");
    textPost = text;
    // The share button hands the capture and the text typed to the platform's sharing.
    auto shown = std::make_shared<engine::Ref<PopupShareContent>>();
    engine::Ref<RecordGame> self(this);
    Callback<> confirm([self, shown] {
        if (self && *shown) {
            self->Share((*shown)->GetMessageToShare());
        }
    });
    *shown = PopupShareContent::Show(title, "", text, screenTexture, confirm, {}, false);
}

engine::Routine RecordGame::ScreenshotAndShareFixed(std::string title) {
    co_await Capture();
    // The confirm action reads the pop-up it belongs to; the handle is filled once it exists.
    auto shown = std::make_shared<engine::Ref<PopupShareContent>>();
    engine::Ref<RecordGame> self(this);
    Callback<> confirm([self, shown] {
        if (self && *shown) {
            self->textPost = (*shown)->GetMessageToShare();
            self->Share(self->textPost);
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
