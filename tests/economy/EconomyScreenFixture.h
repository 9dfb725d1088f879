/*
 * Sets up the screen on which economy tests press buttons and then read which commands went out. A
 * command travels through the gateway to the fake transport, which records it and answers with the
 * current `reply`; Commands() turns the records back into names. The base fixture is set up first,
 * and the transport is installed before the gateway is initialised.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/shell/GameManager.h"
#include "core/Value.h"
#include "net/GatewayTestSupport.h"
#include "net/QGateway.h"
#include "platform/Device.h"
#include "platform/Files.h"
#include "platform/Http.h"
#include "testing/FakeHttpTransport.h"
#include "ui/gamepopups/GamePopupComponents.h"
#include "ui/popups/PopupFixture.h"

namespace economytest {

// The pop-up screen with a game manager and a gateway over a fake transport that answers every
// command with `reply` (a plain {"success": true} unless a test sets it) and records the
// commands sent as "Class_method".
class EconomyScreenFixture : public popuptest::PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        RegisterGamePopupComponents();
        platform::Files::SetPersistentDataPath(dataHome());
        platform::Device::OverrideDevelopmentBuild(false);
        manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        auto site = std::make_shared<ConfigSite>();
        site->androidProdVersion = "1.2.3";
        manager->config = site;
        fake = std::make_shared<platform::FakeHttpTransport>();
        // `reply` is encoded anew at each request, so a test can change it between two commands
        // and the next answer follows.
        fake->SetHandler([this](const platform::HttpRequest&) {
            return platform::FakeHttpTransport::Reply(200,
                                                      nettest::ToBytes(nettest::Encode(reply)));
        });
        platform::Http::SetTransport(fake);
        QGateway::InitGateway("127.0.0.1/", "gw/", "gateway.php", "");
    }

    // Names come in the order sent, one for each request, so a repeated command is listed twice. A
    // form without one of the two parts gives an empty half, such as "_method".
    std::vector<std::string> Commands() const {
        std::vector<std::string> names;
        for (const auto& sent : fake->sent()) {
            std::string t, m;
            for (const auto& part : sent.request.form.parts()) {
                if (part.name == "t") {
                    t = part.text;
                } else if (part.name == "m") {
                    m = part.text;
                }
            }
            names.push_back(t + "_" + m);
        }
        return names;
    }

    GameManager* manager = nullptr;
    std::shared_ptr<platform::FakeHttpTransport> fake;
    core::Value reply = core::Value::Table({{"success", true}});
};

}  // namespace economytest
