#pragma once

#include "app/bus/BusEvent.h"

#include <cstdint>
#include <string>

#include "core/Value.h"
#include "platform/MobileGameServices.h"

// The game-services sign-in as the game sees it: signs in and out through the platform client
// (platform::MobileGameServices::Current()), records the outcome in "autoConnectGameServices"
// (1 signed in, 2 signed out, failed or cancelled) and reports it on the bus. It keeps no state:
// ConnectManager, its listener, keeps the sign-in state. Main thread.
//
// Where the platform has no game services, SignIn and Logout only broadcast
// ON_GAMESERVICES_DISCONNECT and leave the preference alone.
class MobileGameServices {
public:
    using GameServiceConnection = platform::MobileGameServices::GameServiceConnection;

    // Bus events (each value equals its name).
    // Argument: table {"success": true, "nickname", "portal_id", "portal", "portal_token"}.
    static constexpr BusEvent<core::Value> ON_GAMESERVICES_CONNECT{"ON_GAMESERVICES_CONNECT"};
    static constexpr BusEvent<> ON_GAMESERVICES_DISCONNECT{"ON_GAMESERVICES_DISCONNECT"};
    // Sent after every sign-out and failed or cancelled sign-in, despite its name.
    static constexpr BusEvent<> ON_GAMESERVICES_CANCELLED_FIRST_TIME{
        "ON_GAMESERVICES_CANCELLED_FIRST_TIME"};

    static constexpr const char* PREF_AUTO_CONNECT = "autoConnectGameServices";
    static constexpr int32_t PREF_SIGNED_IN = 1;
    static constexpr int32_t PREF_SIGNED_OUT = 2;

    // serverCheck and fromButton do not change what happens; they are kept for callers.
    static void SignIn(bool serverCheck);
    static void Logout(bool fromButton);
    // The settings button's toggle: signs out when ConnectManager's state is Connected, else
    // signs in.
    static void ConnectButtonPress();
    // A sign-in the player asked for by hand (the toggle above, the device link's alert): the
    // platform may first turn its services on (platform::MobileGameServices::SignInAskedByPlayer).
    static void SignInByPlayer(bool serverCheck);
    // The success step: records 1, closes the nickname pop-up and broadcasts the account.
    // credential is the platform's proof of playerId (carried as "portal_token", never logged).
    static void OnGooglePlayOrGameCenterConnectionSuccess(const std::string& playerName,
                                                          const std::string& playerId,
                                                          const std::string& portal,
                                                          const std::string& credential = "");

    // Leaderboards and achievements: nothing on this platform.
    static void ShowLeaderboard(const std::string&) {}
    static void ShowLeaderboardUI() {}
    static void ShowAchievement() {}
    static void IncrementAchievement(const std::string&, int32_t) {}
    static void SubmitScore(int64_t, const std::string&) {}
    static void Unlock(const std::string&) {}
    static void Reveal(const std::string&) {}
};
