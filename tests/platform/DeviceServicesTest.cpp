/*
 * Exercises the device services in two forms: the built-in desktop versions, which mostly answer
 * that nothing is available, and the scripted or recording doubles for tests. Install() puts a
 * double behind the service's static Current(), and core::Statics::ResetAll() brings the built-in
 * one back. Scripted doubles hand out answers queued beforehand, one per call and in order, and
 * report a failure once the queue is empty. The tests of the desktop opener run a real script, so
 * they change environment variables and wait for a file to appear.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "TempDir.h"
#include "core/Log.h"
#include "core/Statics.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Screen.h"
#include "platform/Device.h"
#include "platform/DeviceActions.h"
#include "platform/MobileGameServices.h"
#include "platform/PushNotifications.h"
#include "platform/ScreenCapture.h"
#include "platform/SocialNetworkSignIn.h"
#include "platform/VideoPlayer.h"
#include "support/EngineFixture.h"

namespace {

using GameServices = platform::MobileGameServices;

class DeviceServicesTest : public testsupport::EngineFixture {};

// ---- Game services ----

TEST_F(DeviceServicesTest, LinuxHasNoGameServicesAndSaysSoOnSignIn) {
    GameServices& client = GameServices::Current();
    EXPECT_FALSE(client.IsAvailable());
    std::vector<GameServices::SignInResult> results;
    // The callback runs before SignIn returns, which is why the result can be checked without
    // stepping a frame.
    client.SignIn([&](const GameServices::SignInResult& r) { results.push_back(r); });
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].success);
    EXPECT_EQ(results[0].statusCode, GameServices::kStatusApiNotAvailable);
    EXPECT_FALSE(results[0].errorMessage.empty());
}

TEST_F(DeviceServicesTest, ScriptedGameServicesAnswerInOrderThenFail) {
    auto& scripted = platform::ScriptedMobileGameServices::Install();
    EXPECT_EQ(&GameServices::Current(), &scripted);
    scripted.ScriptSuccess("Ann", "g-42", "proof");
    scripted.ScriptCancel();
    scripted.ScriptFailure("network down");

    std::vector<GameServices::SignInResult> results;
    // Four calls meet three queued answers, so the last one finds the queue empty.
    for (int i = 0; i < 4; ++i) {
        GameServices::Current().SignIn(
            [&](const GameServices::SignInResult& r) { results.push_back(r); });
    }
    ASSERT_EQ(results.size(), 4u);
    EXPECT_TRUE(results[0].success);
    EXPECT_EQ(results[0].displayName, "Ann");
    EXPECT_EQ(results[0].accountId, "g-42");
    EXPECT_EQ(results[0].credential, "proof");
    EXPECT_FALSE(results[1].success);
    EXPECT_EQ(results[1].statusCode, GameServices::kStatusCancelled);
    EXPECT_EQ(results[2].errorMessage, "network down");
    // Nothing left: a failure, never a hang.
    EXPECT_FALSE(results[3].success);
    EXPECT_EQ(scripted.signInCalls, 4);
}

TEST_F(DeviceServicesTest, DeferredCompletionsWaitForTheTestAndRunOnce) {
    auto& scripted = platform::ScriptedMobileGameServices::Install();
    // From here on the callbacks are kept back until CompletePending runs them and returns how
    // many there were: 2 the first time, 0 the second.
    scripted.SetDeferred(true);
    scripted.ScriptSuccess("Ann", "g-1");
    int signIns = 0;
    int signOuts = 0;
    scripted.SignIn([&](const GameServices::SignInResult&) { ++signIns; });
    scripted.SignOut([&] { ++signOuts; });
    EXPECT_EQ(signIns + signOuts, 0);
    EXPECT_EQ(scripted.CompletePending(), 2);
    EXPECT_EQ(signIns, 1);
    EXPECT_EQ(signOuts, 1);
    EXPECT_EQ(scripted.CompletePending(), 0);
    EXPECT_EQ(signIns, 1);
}

TEST_F(DeviceServicesTest, StaticsResetPutsTheStandInsBack) {
    // Every double is installed first; otherwise the checks after the reset would pass on the
    // defaults without showing anything.
    platform::ScriptedMobileGameServices::Install();
    platform::ScriptedSocialNetworkSignIn::Install();
    platform::ScriptedPushNotifications::Install();
    platform::ScriptedVideoPlayer::Install();
    platform::RecordingDeviceActions::Install();
    core::Statics::ResetAll();
    EXPECT_FALSE(GameServices::Current().IsAvailable());
    EXPECT_FALSE(platform::SocialNetworkSignIn::Current().IsAvailable());
    EXPECT_FALSE(platform::PushNotifications::Current().IsAvailable());
    EXPECT_FALSE(platform::VideoPlayer::Current().IsAvailable());
    // These actions are told apart by type: the cast gives null if the recording double were still
    // in place.
    EXPECT_NE(dynamic_cast<platform::DesktopDeviceActions*>(&platform::DeviceActions::Current()),
              nullptr);
}

// ---- Opening addresses ----

TEST_F(DeviceServicesTest, OnlySafeAddressesMayBeOpened) {
    struct Case {
        std::string url;
        bool allowed;
    };
    const std::vector<Case> cases = {
        {"https://store.example/app?id=1", true},
        {"HTTPS://store.example/", true},
        {"market://details?id=com.example.arena", true},
        {"mailto:support@example.com?subject=a%20b", true},
        {"http://store.example/", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"-https://x", false},
        {"https:", false},
        {"https:///etc", false},
        {"https://a b", false},
        {"https://a\nb", false},
        {std::string("https://a\0b", 11), false},
        {"market:", false},
        {"", false},
        {"https://" + std::string(platform::DeviceActions::kMaxUrlLength, 'a'), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::DeviceActions::IsAllowedUrl(c.url), c.allowed) << c.url;
    }
    // The scheme is returned in lower case. Text without a colon, or with a digit in front, has no
    // scheme and gives an empty string.
    EXPECT_EQ(platform::DeviceActions::SchemeOf("Market://x"), "market");
    EXPECT_EQ(platform::DeviceActions::SchemeOf("no scheme"), "");
    EXPECT_EQ(platform::DeviceActions::SchemeOf("1http://x"), "");
}

TEST_F(DeviceServicesTest, TheRecordingDoubleAppliesTheSameRules) {
    auto& actions = platform::RecordingDeviceActions::Install();
    EXPECT_TRUE(platform::DeviceActions::Current().OpenURL("https://a.example/"));
    EXPECT_FALSE(platform::DeviceActions::Current().OpenURL("file:///x"));
    // Makes the double fail even for allowed addresses. All three requests are recorded, but only
    // the first one counts as opened.
    actions.opens = false;
    EXPECT_FALSE(platform::DeviceActions::Current().OpenURL("https://b.example/"));
    platform::DeviceActions::Current().Quit();
    EXPECT_EQ(actions.requested.size(), 3u);
    EXPECT_EQ(actions.opened, std::vector<std::string>{"https://a.example/"});
    EXPECT_EQ(actions.quitCalls, 1);
}

// Restores environment variables changed by a test.
class SavedEnv {
public:
    // Only the pointers are kept, so the names must outlive this object; string literals do.
    explicit SavedEnv(std::vector<const char*> names) : names_(std::move(names)) {
        for (const char* name : names_) {
            const char* v = std::getenv(name);
            // The value is copied because later changes to the environment may invalidate getenv's
            // pointer. An unset variable is kept apart from an empty one.
            saved_.push_back(v ? std::optional<std::string>(v) : std::nullopt);
        }
    }
    ~SavedEnv() {
        for (size_t i = 0; i < names_.size(); ++i) {
            // A variable that was not set before is removed again, since setting it to an empty
            // string would leave a different environment behind.
            if (saved_[i]) {
                ::setenv(names_[i], saved_[i]->c_str(), 1);
            } else {
                ::unsetenv(names_[i]);
            }
        }
    }

private:
    std::vector<const char*> names_;
    // Runs parallel to names_: entry i holds the earlier value of name i.
    std::vector<std::optional<std::string>> saved_;
};

TEST_F(DeviceServicesTest, TheDesktopOpenerHandsTheAddressOverAsOneArgumentWithoutAShell) {
    TempDir dir;
    const auto args = dir.path() / "args.txt";
    const auto opener = dir.path() / "xdg-open";
    {
        // The inner block closes the file before it is run; Linux refuses to execute a file that
        // is still open for writing.
        std::ofstream script(opener);
        // Records the argument count and the first argument. Writing to a temporary name and
        // renaming it keeps the waiting loop from reading a half-written file. mv needs its full
        // path because PATH will hold only the test directory.
        script << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << args.string()
               << ".tmp'\n/bin/mv '" << args.string() << ".tmp' '" << args.string() << "'\n";
    }
    ::chmod(opener.c_str(), 0700);
    // Must be created before the variables are changed, so that it saves the real values and
    // restores them however the test ends.
    SavedEnv env({"PATH", "DISPLAY", "WAYLAND_DISPLAY"});
    ::setenv("PATH", dir.path().c_str(), 1);
    ::setenv("DISPLAY", ":99", 1);

    // Shell syntax in an address must reach the opener untouched and run nothing.
    const std::string url = "https://x.example/a?q=1;touch${IFS}pwned$(touch${IFS}pwned)`id`";
    platform::DesktopDeviceActions actions;
    core::LogCapture log;
    ASSERT_TRUE(actions.OpenURL(url));
    // OpenURL may return before the script has finished, so the result is polled every 10 ms for
    // up to 10 seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!std::filesystem::exists(args) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream in(args);
    std::stringstream got;
    got << in.rdbuf();
    // The leading 1 shows that the address arrived as a single argument, spaces and quotes not
    // being needed to keep it whole.
    EXPECT_EQ(got.str(), "1|" + url);
    // A touch run by a shell would create its file in the working directory, so that place is
    // checked as well as the test directory.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "pwned"));
    EXPECT_FALSE(std::filesystem::exists("pwned"));
    // The query part of an address is not logged.
    for (const auto& m : log.Messages()) {
        EXPECT_EQ(m.text.find("pwned"), std::string::npos) << m.text;
    }
}

TEST_F(DeviceServicesTest, TheDesktopOpenerRefusesBadAddressesAndNeedsADesktop) {
    SavedEnv env({"DISPLAY", "WAYLAND_DISPLAY"});
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    platform::DesktopDeviceActions actions;
    core::LogCapture log;
    EXPECT_FALSE(actions.OpenURL("https://x.example/"));
    EXPECT_FALSE(actions.OpenURL("file:///etc/passwd"));
    // Two refused calls, but together they log exactly one warning.
    EXPECT_EQ(log.Count(core::LogLevel::Warning), 1u);
}

// ---- Social network, push, video, screen ----

TEST_F(DeviceServicesTest, TheOtherStandInsReportNotAvailable) {
    // ready and login.success both start as true, so false must have been written by the
    // callbacks.
    bool ready = true;
    platform::SocialNetworkSignIn::Current().Init([&](bool r) { ready = r; });
    EXPECT_FALSE(ready);
    platform::SocialNetworkSignIn::LoginResult login;
    login.success = true;
    platform::SocialNetworkSignIn::Current().LogIn(
        [&](const platform::SocialNetworkSignIn::LoginResult& r) { login = r; });
    EXPECT_FALSE(login.success);

    std::vector<std::string> failures;
    platform::PushNotifications& push = platform::PushNotifications::Current();
    push.onRegistrationFailed.AddListener(
        core::Callback<const std::string&>([&](const std::string& e) { failures.push_back(e); }));
    push.Register("code", "sender");
    EXPECT_EQ(failures.size(), 1u);

    core::LogCapture log;
    EXPECT_EQ(platform::VideoPlayer::Current().Resolve("abc", 0), "");
    EXPECT_FALSE(platform::VideoPlayer::Current().PlayFullScreen("x", core::Color::black(), true));
}

TEST_F(DeviceServicesTest, ScriptedSocialNetworkAnswersInOrder) {
    auto& network = platform::ScriptedSocialNetworkSignIn::Install();
    // Two answers for three logins: the third must fail instead of waiting.
    network.ScriptSuccess("u-1", "secret");
    network.ScriptCancel();
    std::vector<platform::SocialNetworkSignIn::LoginResult> results;
    for (int i = 0; i < 3; ++i) {
        network.LogIn([&](const auto& r) { results.push_back(r); });
    }
    ASSERT_EQ(results.size(), 3u);
    EXPECT_TRUE(results[0].success);
    EXPECT_EQ(results[0].userId, "u-1");
    EXPECT_TRUE(results[1].cancelled);
    EXPECT_FALSE(results[2].success);
}

TEST_F(DeviceServicesTest, TheHeadlessCaptureIsAnOpaqueBlackScreenOfTheCurrentSize) {
    // The capture takes its size from the screen at the time of the call, so this has to come
    // first.
    engine::Screen::SetResolution(64, 32);
    auto first = platform::ScreenCapture::Current().Capture();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->width(), 64);
    EXPECT_EQ(first->height(), 32);
    EXPECT_EQ(first->GetPixel32(10, 10).a, 255);
    EXPECT_EQ(first->GetPixel32(10, 10).r, 0);

    engine::Screen::SetResolution(32, 64);  // turned
    auto second = platform::ScreenCapture::Current().Capture();
    EXPECT_EQ(second->width(), 32);
    EXPECT_EQ(second->height(), 64);
    // Each capture is a texture of its own, so the first is not reused after the screen is turned.
    EXPECT_NE(first, second);
}

}  // namespace
