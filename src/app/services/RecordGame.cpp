/*
 * Turns a button press into a screen capture followed by a share pop-up. Each handler starts a
 * coroutine that awaits Capture, then passes the picture and a text to SharePrompt, whose
 * confirmation callback ends in Share. The captured texture is kept in screenTexture, which links
 * these steps.
 */
#include "app/services/RecordGame.h"

#include <exception>

#include "app/services/SharePrompt.h"
#include "app/texts/TextManager.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "platform/ScreenCapture.h"
#include "platform/ShareSheet.h"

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

// Encodes whatever screenTexture holds at confirmation time, which is a newer picture if another
// capture ran while the pop-up was open. Without a capture it does nothing.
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
    // Here textPost keeps the ready-made text, and the typed one goes only to Share; the fixed
    // variant stores the typed text instead.
    textPost = text;
    // The share button hands the capture and the text typed to the platform's sharing.
    engine::Ref<RecordGame> self(this);
    SharePrompt::Ask(title, "", text, screenTexture, [self](const std::string& typed) {
        if (self) {
            self->Share(typed);
        }
    });
}

// The title is taken by value because the coroutine outlives the caller's temporary string: a
// reference would dangle after the first suspension.
engine::Routine RecordGame::ScreenshotAndShareFixed(std::string title) {
    co_await Capture();
    engine::Ref<RecordGame> self(this);
    SharePrompt::Ask(title, FIXED_MESSAGE, FIXED_TEXT_TO_SHARE, screenTexture,
                     [self](const std::string& typed) {
                         // The pop-up can be confirmed after this component is gone, hence the
                         // test before touching its members.
                         if (self) {
                             self->textPost = typed;
                             self->Share(self->textPost);
                         }
                     });
}

const engine::MethodTable& RecordGame::Methods() const {
    // Built once, on the first call, on top of the base class's table.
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
