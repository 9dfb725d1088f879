/*
 * Plays a video full screen from a coroutine that PlayVideo starts by the name listed in Methods.
 */
#include "app/services/QGGetVideo.h"

#include "engine/scene/ComponentRegistry.h"
#include "platform/VideoPlayer.h"

void QGGetVideo::PlayVideo() {
    StartCoroutine("LoadVideo");
}

engine::Routine QGGetVideo::LoadVideo() {
    platform::VideoPlayer::Current().SetBackgroundDrawing(true);
    co_await engine::WaitForEndOfFrame();
    platform::VideoPlayer& player = platform::VideoPlayer::Current();
    // The resolved address is cached, so changing videoId later has no effect until videoURL is
    // emptied.
    if (videoURL.empty()) {
        videoURL = player.Resolve(videoId, 0);
    }
    player.PlayFullScreen(videoURL, core::Color::black(), true);
    // Background drawing comes back only two frame ends after the play request, and the player is
    // fetched afresh for it.
    co_await engine::WaitForEndOfFrame();
    co_await engine::WaitForEndOfFrame();
    platform::VideoPlayer::Current().SetBackgroundDrawing(false);
}

const engine::MethodTable& QGGetVideo::Methods() const {
    static const engine::MethodTable table = engine::MethodTable(&engine::Behaviour::Methods())
                                                 .Add("PlayVideo", &QGGetVideo::PlayVideo)
                                                 .Add("LoadVideo", &QGGetVideo::LoadVideo);
    return table;
}

void QGGetVideo::Register() {
    engine::ComponentRegistry::Register<QGGetVideo>("QGGetVideo")
        .Member("videoId", &QGGetVideo::videoId);
}
