#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Behaviour.h"

namespace engine {
class Texture2D;
}

// Share buttons: capture the drawn screen at the end of the frame and open the share pop-up
// with the picture and a ready-made text the player may edit. Nothing is posted anywhere.
// The hooks a video-recording service would call are here and do nothing.
class RecordGame : public engine::Behaviour {
public:
    // The last capture (replaced by each one).
    std::shared_ptr<engine::Texture2D> screenTexture;
    std::string textPost;

    static constexpr const char* FIXED_MESSAGE = "Partage tes exploits !";
    static constexpr const char* FIXED_TEXT_TO_SHARE = "Regardez mes exploits sur Vornhal !";

    // Bound to share buttons in the scenes.
    void OnScreenshotAndShareButtonClick();
    void OnScreenshotAndShareOnFacebookButtonClick();
    void OnScreenshotAndShareOnInstagramButtonClick();

    engine::Routine ScreenshotAndShare();
    // The share pop-up titled `title` with the fixed French texts; confirming stores the text.
    engine::Routine ScreenshotAndShareFixed(std::string title);

    // Recording-service hooks. A started upload would swap the end-of-match screen's share
    // button for its video-community one; that screen is not part of this build yet.
    void OnVideoUploadStart(int32_t videoId) { (void)videoId; }
    void ShowVideoCommunity() {}
    void ShowShareDialog() {}
    void ShareScreenshotOnFacebook() {}

    const engine::MethodTable& Methods() const override;
    static void Register();

private:
    // Hands the last capture and the text to the platform's sharing.
    void Share(const std::string& text) const;
    // Waits for the end of the frame and stores a capture of the screen.
    engine::Routine Capture();
};
