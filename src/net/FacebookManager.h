#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"

class FbUser;

// The session's social-network manager, reached through ConnectManager::facebookManager. The
// network is never signed in here.
class FacebookManager : public engine::Behaviour {
public:
    engine::Ref<FbUser> user;

    // Listens to "LOG_IN_FACEBOOK".
    void Start() override;
    void OnDestroy() override;
    void OnClickFbConnection() {}
    bool IsLoggedIn() const { return false; }
    engine::Ref<FbUser> GetFbUser() const { return user; }

    static void Register();

private:
    bool listening_ = false;
};
