/*
 * Gives the lobby developer shortcuts, in development builds only. Awake either switches the
 * object off or, when the object has no children, builds three buttons whose clicks lead to the
 * Open methods. The two that open lobby panels go through LaunchMenu and give up with a warning
 * when there is none; the sign-in pop-up needs no menu. The same three methods stand in the method
 * table under their names.
 */
#include "lobby/DeveloperMenu.h"

#include <string>

#include "core/Log.h"
#include "data/EntityHeroDatas.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lobby/AccountMenu.h"
#include "lobby/LaunchMenu.h"
#include "lobby/PopupConnect.h"
#include "lobby/TeamSelect.h"
#include "platform/Device.h"

void DeveloperMenu::Awake() {
    // Returns before anything is built, so other builds get neither the buttons nor their
    // listeners.
    if (!platform::Device::isDevelopmentBuild()) {
        gameObject()->SetActive(false);
        return;
    }
    // An object that already has children keeps them as they are and gets no buttons from here.
    if (transform()->childCount() == 0) {
        // A small entry in the screen's top left corner.
        engine::GameObject* entry = engine::GameObject::CreateUI("TeamSelect", transform());
        if (auto* rect = dynamic_cast<engine::RectTransform*>(entry->transform())) {
            rect->SetAnchoredPosition({-820.0f, 500.0f});
            rect->SetSizeDelta({240.0f, 50.0f});
        }
        entry->AddComponent<engine::Image>();
        entry->AddComponent<engine::Button>()->onClick.AddListener(
            engine::UIEvent<>::Listener(this, &DeveloperMenu::OpenTeamSelect));
        auto* label =
            engine::GameObject::CreateUI("Label", entry->transform())->AddComponent<engine::Text>();
        label->SetText("Team selection");
        // The text lies over the button; taking no raycasts, it leaves pointer hits to the image
        // beneath.
        label->raycastTarget = false;
        engine::GameObject* account = engine::GameObject::CreateUI("Account", transform());
        if (auto* rect = dynamic_cast<engine::RectTransform*>(account->transform())) {
            // 60 units below the first entry; with a height of 50 that leaves a gap of 10 between
            // the two.
            rect->SetAnchoredPosition({-820.0f, 440.0f});
            rect->SetSizeDelta({240.0f, 50.0f});
        }
        account->AddComponent<engine::Image>();
        account->AddComponent<engine::Button>()->onClick.AddListener(
            engine::UIEvent<>::Listener(this, &DeveloperMenu::OpenAccount));
        auto* accountLabel = engine::GameObject::CreateUI("Label", account->transform())
                                 ->AddComponent<engine::Text>();
        accountLabel->SetText("Account");
        accountLabel->raycastTarget = false;
        // In the bottom left corner: below the first two it would cover the deck's first card.
        engine::GameObject* connect = engine::GameObject::CreateUI("Connect", transform());
        if (auto* rect = dynamic_cast<engine::RectTransform*>(connect->transform())) {
            rect->SetAnchoredPosition({-820.0f, -500.0f});
            rect->SetSizeDelta({240.0f, 50.0f});
        }
        connect->AddComponent<engine::Image>();
        connect->AddComponent<engine::Button>()->onClick.AddListener(
            engine::UIEvent<>::Listener(this, &DeveloperMenu::OpenConnect));
        auto* connectLabel = engine::GameObject::CreateUI("Label", connect->transform())
                                 ->AddComponent<engine::Text>();
        connectLabel->SetText("Sign in");
        connectLabel->raycastTarget = false;
    }
}

core::Value DeveloperMenu::RehearsalOpponent() {
    core::Value param =
        core::Value::Table({{"user_id", 1}, {"opp_nb_game", 0}, {"opp_nickname", "Rehearsal"}});
    const auto heroes = EntityHeroDatas::instance().GetHeroes();
    // Without a catalogue the loop ends at once. Indices start at 0 and keys at 1, so a catalogue
    // of two heroes sets opp_hero_1 and opp_hero_2 and leaves the other two keys out.
    for (size_t i = 0; heroes && i < heroes->size() && i < 4; ++i) {
        param.AsTable()->Set("opp_hero_" + std::to_string(i + 1),
                             core::Value::Table({{"id", (*heroes)[i]->id}, {"counter", 0}}));
    }
    return param;
}

void DeveloperMenu::OpenTeamSelect() {
    LaunchMenu* menu = LaunchMenu::Instance().get();
    if (!menu) {
        core::Log::Warning("lobby", "developer menu: no lobby to open the team selection in");
        return;
    }
    // Hands over the function itself, not its result: the parameters are built when it is called,
    // not at this line.
    TeamSelect::OpenInLobby(*menu, RehearsalOpponent, "developer menu: ");
}

void DeveloperMenu::OpenAccount() {
    LaunchMenu* menu = LaunchMenu::Instance().get();
    if (!menu) {
        core::Log::Warning("lobby", "developer menu: no lobby to open the account screen in");
        return;
    }
    // The new panel is stored before FillTables runs, and both come before OpenPanel, so the
    // tables are filled with the panel in place. Later clicks find accountPanel set and skip this
    // step.
    if (!menu->accountPanel) {
        menu->accountPanel = AccountMenu::Create(menu->PanelParent())->gameObject();
        menu->FillTables();
    }
    menu->OpenPanel(LaunchMenu::PROFILE_PANEL);
}

void DeveloperMenu::OpenConnect() {
    PopupConnect* popup = PopupConnect::Show("Sign in", "Sign in with your account", {});
    // The confirm callback needs a reference to the pop-up it closes, so it can only be set once
    // Show has returned; Show itself gets an empty one.
    engine::Ref<PopupConnect> shown(popup);
    popup->SetConfirmCallback([shown] {
        // The click comes later, when the pop-up may be gone, so the reference is checked again
        // then.
        if (PopupConnect* p = shown.get()) {
            p->Close();
        }
    });
}

const engine::MethodTable& DeveloperMenu::Methods() const {
    // Built on the first call and shared by all instances. It starts from Behaviour's table, which
    // keeps the inherited names reachable.
    static const engine::MethodTable table =
        engine::MethodTable(&Behaviour::Methods())
            .Add("OpenTeamSelect", &DeveloperMenu::OpenTeamSelect)
            .Add("OpenAccount", &DeveloperMenu::OpenAccount)
            .Add("OpenConnect", &DeveloperMenu::OpenConnect);
    return table;
}

void DeveloperMenu::Register() {
    engine::ComponentRegistry::Register<DeveloperMenu>("DeveloperMenu");
}
