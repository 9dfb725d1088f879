#pragma once

#include <string>

#include "platform/MobileGameServices.h"

// The game services of a platform that has none of its own (Linux): the local server plays
// the provider ("LocalGameServices_signIn"). The services stay off until the player asks to
// sign in by hand (the device link's alert, the game-services button): until then the client
// logs in and starts exactly as without game services. The choice is the preference
// "localGameServices" (1 on).
//
// The identity lives on this device: its id and the account secret that proves it, kept in
// the preferences beside the device token (the same owner-only file). Each sign-in trades the
// secret for a fresh credential, which goes to the account commands as "portal_token". A
// secret the server does not know (another server, a lost database) is forgotten, and the
// sign-in makes a new identity at once.
class LocalGameServices final : public platform::MobileGameServices {
public:
    static constexpr const char* PREF_ENABLED = "localGameServices";
    static constexpr const char* PREF_ID = "localGameServicesId";
    static constexpr const char* PREF_SECRET = "localGameServicesSecret";
    static constexpr const char* SIGN_IN_COMMAND = "LocalGameServices_signIn";

    // Makes a fresh stand-in the process-wide client and returns it (owned by the slot).
    static LocalGameServices& Install();

    bool IsAvailable() const override;
    std::string Portal() const override { return "local"; }
    void SignIn(SignInDone done) override;
    void SignOut(SignOutDone done) override;
    void SignInAskedByPlayer() override;

private:
    // retry: a refused stored identity is forgotten and one new identity is asked for.
    static void Send(SignInDone done, bool retry);
};
