#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/bus/Messenger.h"
#include "app/shell/GameManager.h"
#include "engine/GameObject.h"
#include "engine/scene/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UIRegistration.h"
#include "lobby/LobbyPopupComponents.h"
#include "net/ConnectManager.h"
#include "net/GatewayTestSupport.h"
#include "platform/MobileGameServices.h"
#include "testing/UIDriver.h"
#include "ui/popups/BackButtonHandler.h"
#include "ui/popups/BasicPopupTemplate.h"
#include "ui/popups/OtherPopupTemplate.h"
#include "ui/popups/Popup.h"
#include "ui/popups/PopupComponents.h"
#include "ui/popups/PopupManager.h"
#include "ui/popups/VornhalPopupTemplate.h"

namespace accounttest {

// A boot scene of the test's own in place of the shipped one, so that a full restart is seen
// without the real start-up: Use() switches the asset root to it (the pop-up templates are no
// longer found then); the default root comes back when it goes.
class TinyBootScene {
public:
    TinyBootScene() {
        char pattern[] = "/tmp/arena-boot-XXXXXX";
        if (::mkdtemp(pattern) == nullptr) {
            ADD_FAILURE() << "no temporary folder";
            return;
        }
        root_ = pattern;
        std::filesystem::create_directories(root_ / "scenes");
        std::ofstream(root_ / "scenes" / "build.json") << R"(["Boot"])";
        std::ofstream(root_ / "scenes" / "Boot.json") << R"({"objects": [{"name": "Restarted"}]})";
    }
    ~TinyBootScene() {
        engine::Assets::SetRoot({});
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    TinyBootScene(const TinyBootScene&) = delete;
    TinyBootScene& operator=(const TinyBootScene&) = delete;

    void Use() { engine::Assets::SetRoot(root_); }
    static bool Restarted() { return engine::GameObject::Find("Restarted") != nullptr; }

private:
    std::filesystem::path root_;
};

// A screen for the account flows over a gateway fixture (Base): the shipped pop-up templates
// on a canvas, a GameManager holding a ConnectManager, and the platform's game services
// replaced by a scripted double.
template <class Base>
class AccountScreen : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        engine::RegisterUIComponents();
        RegisterPopupComponents();
        RegisterLobbyPopupComponents();
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        engine::GameObject* canvas = engine::GameObject::CreateUI("Canvas");
        canvas->AddComponent<engine::Canvas>();
        auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
        scaler->uiScaleMode = engine::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {1920.0f, 1080.0f};
        canvas->AddComponent<engine::GraphicRaycaster>();
        engine::GameObject* popups = engine::GameObject::Create("PopupSystem");
        popups->AddComponent<PopupManager>();
        popups->AddComponent<BackButtonHandler>();
        popups->AddComponent<BasicPopupTemplateBehaviour>();
        popups->AddComponent<OtherPopupTemplateBehaviour>();
        popups->AddComponent<VornhalPopupTemplateBehaviour>();
        BackButtonHandler::ResetBackFunctionStacks();

        auto services = std::make_unique<platform::ScriptedMobileGameServices>();
        gameServices = services.get();
        platform::MobileGameServices::SetCurrent(std::move(services));

        engine::GameObject* session = engine::GameObject::Create("ConnectManager");
        connect = session->AddComponent<ConnectManager>();
        this->manager_->connectManager = connect;
        ui.Frame(1);
    }

    void TearDown() override {
        platform::MobileGameServices::SetCurrent(nullptr);
        Base::TearDown();
    }

    // Enough frames for every request sent so far, and those its replies send, to be answered.
    void Settle(int frames = 12) { ui.Frame(frames); }

    static std::string PathOf(const engine::GameObject* object) {
        std::string path = object->name();
        for (engine::Transform* t = object->transform()->parent(); t != nullptr; t = t->parent()) {
            path = t->gameObject()->name() + "/" + path;
        }
        return path;
    }
    static std::string PathOf(const Popup* popup, const std::string& child) {
        return PathOf(popup->gameObject()) + "/" + child;
    }
    void Tap(engine::Button* button) {
        ASSERT_NE(button, nullptr);
        ui.TapAt(engine::RectTransformUtility::ScreenCenter(
            *static_cast<engine::RectTransform*>(button->gameObject()->transform())));
    }
    // The pop-up shown on top, as that kind (null when it is none or of another kind).
    template <class T>
    static T* Current() {
        engine::Ref<Popup> current = PopupManager::current();
        return dynamic_cast<T*>(current.get());
    }

    ConnectManager* connect = nullptr;
    platform::ScriptedMobileGameServices* gameServices = nullptr;
    engine::testing::UIDriver ui;
};

// The account screen on the fake transport, which answers each command from a handler the
// test sets; every command is recorded with its arguments.
class AccountScreenFixture : public AccountScreen<nettest::FakeGatewayFixture> {
protected:
    using Handler = std::function<core::Value(const core::Value& args)>;

    struct Command {
        std::string name;  // "AccountGateway_LogIn"
        core::Value args;
    };

    void SetUp() override {
        AccountScreen::SetUp();
        reply_ = [this](const platform::HttpRequest& request) { return Answer(request); };
    }

    // What the server answers to one command; commands without one get {"success": true}.
    void On(const std::string& command, Handler handler) {
        handlers_[command] = std::move(handler);
    }
    void Reply(const std::string& command, core::Value reply) {
        handlers_[command] = [reply](const core::Value&) { return reply; };
    }

    // The commands sent so far under that name, in order.
    std::vector<core::Value> Sent(const std::string& command) const {
        std::vector<core::Value> out;
        for (const Command& c : commands_) {
            if (c.name == command) {
                out.push_back(c.args);
            }
        }
        return out;
    }
    // The names of the commands sent so far, analytics left out.
    std::vector<std::string> SentNames() const {
        std::vector<std::string> out;
        for (const Command& c : commands_) {
            if (c.name != "Analytics_logActivity") {
                out.push_back(c.name);
            }
        }
        return out;
    }

private:
    platform::HttpResponse Answer(const platform::HttpRequest& request) {
        std::string t;
        std::string m;
        core::Value args;
        for (const auto& part : request.form.parts()) {
            if (part.name == "t" && !part.binary) {
                t = part.text;
            } else if (part.name == "m" && !part.binary) {
                m = part.text;
            } else if (part.name == "data") {
                args = nettest::Decode(std::string(part.data.begin(), part.data.end()));
            }
        }
        const std::string name = t + "_" + m;
        commands_.push_back({name, args});
        auto it = handlers_.find(name);
        const core::Value reply =
            it != handlers_.end() ? it->second(args) : core::Value::Table({{"success", true}});
        if (reply.IsText()) {
            // Text goes out undecoded: the transport's error texts and JSON replies.
            return platform::FakeHttpTransport::ReplyText(200, reply.AsText(), {{"NODECODE", "1"}});
        }
        return platform::FakeHttpTransport::Reply(200, nettest::ToBytes(nettest::Encode(reply)));
    }

    std::map<std::string, Handler> handlers_;
    std::vector<Command> commands_;
};

}  // namespace accounttest
