// The video button and the push-notification handler.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/services/PushNotificationHandler.h"
#include "app/services/QGGetVideo.h"
#include "core/Log.h"
#include "engine/GameObject.h"
#include "platform/VideoPlayer.h"
#include "support/EngineFixture.h"

namespace {

class VideoAndPushTest : public testsupport::EngineFixture {};

TEST_F(VideoAndPushTest, AVideoIsResolvedOnceAndPlayedFullScreen) {
    auto& player = platform::ScriptedVideoPlayer::Install();
    // The scripted player looks up the address of a video id in this table.
    player.addresses["abc123"] = "https://video.example/abc123.mp4";
    auto* video = engine::GameObject::Create("Video")->AddComponent<QGGetVideo>();
    video->videoId = "abc123";

    video->PlayVideo();
    // Background drawing is switched on during the call itself, before the video starts, and is
    // off again by the end of the third frame.
    EXPECT_EQ(player.backgroundDrawing, std::vector<bool>{true});
    EXPECT_TRUE(player.played.empty()) << "plays after the end of the frame";
    Frames(1);
    EXPECT_EQ(player.played, std::vector<std::string>{"https://video.example/abc123.mp4"});
    Frames(2);
    EXPECT_EQ(player.backgroundDrawing, (std::vector<bool>{true, false}));
    EXPECT_EQ(video->videoURL, "https://video.example/abc123.mp4");

    video->PlayVideo();
    Frames(3);
    // Two plays but one lookup: the second takes the address already held in videoURL.
    EXPECT_EQ(player.resolved, std::vector<std::string>{"abc123"}) << "the address is kept";
    EXPECT_EQ(player.played.size(), 2u);
}

TEST_F(VideoAndPushTest, WithoutAPlayerNothingPlays) {
    // No scripted player is installed in this test, so the lookup yields no address and the log
    // says why.
    auto* video = engine::GameObject::Create("Video")->AddComponent<QGGetVideo>();
    video->videoId = "abc123";
    // Must exist before the call, as it collects what is logged from here on.
    core::LogCapture log;
    video->PlayVideo();
    Frames(3);
    EXPECT_EQ(video->videoURL, "");
    EXPECT_TRUE(log.Contains("not available"));
}

TEST_F(VideoAndPushTest, PushCallbacksOnlyLogAndNeverTheToken) {
    auto* push = engine::GameObject::Create("Push")->AddComponent<PushNotificationHandler>();
    core::LogCapture log;
    push->OnRegisteredForPushNotifications("device-token-secret");
    push->OnFailedToRegisteredForPushNotifications("no provider");
    push->OnPushNotificationsReceived("{\"msg\":\"hi\"}");
    const auto messages = log.Messages();
    ASSERT_EQ(messages.size(), 3u);
    // The text ends right after the heading, where the other two callbacks put what they were
    // given.
    EXPECT_EQ(messages[0].text, "Received token: \n");
    // The messages are compared letter for letter, spelling included, so a change of wording in
    // the handler has to be made here as well.
    EXPECT_EQ(messages[1].text,
              "Error ocurred while registering to push notifications: \nno provider");
    EXPECT_EQ(messages[2].text, "Received push notificaiton: \n{\"msg\":\"hi\"}");
    // Covers all three messages, so the token may not turn up in a later one either.
    for (const auto& m : messages) {
        EXPECT_EQ(m.level, core::LogLevel::Info);
        EXPECT_EQ(m.text.find("device-token-secret"), std::string::npos);
    }
}

}  // namespace
