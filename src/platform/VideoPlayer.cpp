/*
 * Gives the process one video player through a static slot, by default one that logs each request
 * and declines it. The scripted player answers from a table filled by the test and notes each
 * request, so a test can check the calls afterwards.
 */
#include "platform/VideoPlayer.h"

#include <utility>

#include "core/Log.h"
#include "core/Statics.h"

namespace platform {
namespace {

std::unique_ptr<VideoPlayer>& Slot() {
    static std::unique_ptr<VideoPlayer> player;
    static const bool registered = [] {
        core::Statics::Register("platform::VideoPlayer", [] { player.reset(); });
        return true;
    }();
    (void)registered;
    return player;
}

}  // namespace

VideoPlayer& VideoPlayer::Current() {
    std::unique_ptr<VideoPlayer>& player = Slot();
    if (!player) {
        player = std::make_unique<UnavailableVideoPlayer>();
    }
    return *player;
}

// The old player is destroyed here, which ends references handed out by Current() or Install().
void VideoPlayer::SetCurrent(std::unique_ptr<VideoPlayer> player) {
    Slot() = std::move(player);
}

std::string UnavailableVideoPlayer::Resolve(const std::string&, int32_t) {
    core::Log::Info("video", "video addresses cannot be resolved on this platform");
    return {};
}

bool UnavailableVideoPlayer::PlayFullScreen(const std::string&, const core::Color&, bool) {
    core::Log::Info("video", "video playback is not available on this platform");
    return false;
}

ScriptedVideoPlayer& ScriptedVideoPlayer::Install() {
    auto player = std::make_unique<ScriptedVideoPlayer>();
    ScriptedVideoPlayer& installed = *player;
    SetCurrent(std::move(player));
    return installed;
}

std::string ScriptedVideoPlayer::Resolve(const std::string& videoId, int32_t) {
    // Noted before the lookup, so ids that resolve to nothing are listed too.
    resolved.push_back(videoId);
    // Uses find because operator[] would add an empty entry for an unknown id.
    auto it = addresses.find(videoId);
    return it == addresses.end() ? std::string() : it->second;
}

// Reports success for whatever address it gets, an empty one included; background and controls are
// not recorded.
bool ScriptedVideoPlayer::PlayFullScreen(const std::string& url, const core::Color&, bool) {
    played.push_back(url);
    return true;
}

}  // namespace platform
