#pragma once

// The social screens against the local server on loopback: the lobby's canvas, pop-ups and
// connection, a web gateway to the in-process server (no socket servers), the team defines and
// the content's team roles, and a player whose account a test switches with Become.

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "core/Json.h"
#include "data/GDDefinesTestSupport.h"
#include "data/PlayerData.h"
#include "data/PlayerDataTestSupport.h"
#include "engine/scene/Assets.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestKit.h"
#include "lobby/AccountScreenFixture.h"
#include "net/GatewayTestSupport.h"
#include "net/QGateway.h"
#include "server/LocalServer.h"
#include "social/SocialComponents.h"
#include "social/TeamSystem.h"

namespace socialtest {

class SocialServerFixture : public accounttest::AccountScreen<nettest::GatewayFixture> {
protected:
    // Called before the server starts: a test that needs the content's economy sets it.
    virtual void Configure(server::ServerOptions& options) { (void)options; }

    void SetUp() override {
        AccountScreen::SetUp();
        RegisterSocialComponents();
        server::ServerOptions options;
        options.socketServers = false;
        Configure(options);
        server_ = std::make_unique<server::LocalServer>(options);
        server_->Start("127.0.0.1", 0);
        QGateway::InitGateway(server_->rootUrl(), "gateway/", "gateway.php", "arena-test");
        datatest::LoadDefines({{"TEAM_MAX_MEMBERS_COUNT", "number", core::Value("50")}});
        std::ifstream roles(engine::Assets::SourceDir() / "content" / "team_roles.json");
        std::stringstream text;
        text << roles.rdbuf();
        TeamSystem::LoadExternal(core::ParseJson(text.str()));
        player = datatest::MakePlayerData();
    }
    void TearDown() override {
        server_->Stop();
        server_.reset();
        AccountScreen::TearDown();
    }

    engine::GameObject* Canvas() const { return engine::GameObject::Find("Canvas"); }
    engine::Text* AddText(engine::GameObject* parent, const char* name, const char* text = "") {
        auto* label = uitest::MakeRect(name, parent)->AddComponent<engine::Text>();
        label->SetText(text);
        return label;
    }

    // Makes this device the account's and the client the account's player, without a team.
    server::PlayerStore::NewAccount Become(const server::PlayerStore::NewAccount& account,
                                           const std::string& nickname) {
        QGateway::SetDeviceID(account.token);
        manager_->playerID = account.id;
        player->nickname = nickname;
        player->playerTeam = nullptr;
        player->playerMember = nullptr;
        return account;
    }

    std::unique_ptr<server::LocalServer> server_;
    PlayerData* player = nullptr;
};

}  // namespace socialtest
