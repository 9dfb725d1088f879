#include "match/control/hud/Menu_Manager.h"

#include "app/shell/App.h"
#include "core/Callback.h"
#include "core/Statics.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "match/api/MatchEntry.h"
#include "match/control/hud/HudRules.h"
#include "match/control/hud/SubMenuPanel.h"
#include "match/session/Base_Manager.h"
#include "match/session/Game.h"
#include "ui/popups/PopupManager.h"

engine::Ref<Menu_Manager> Menu_Manager::instance;

namespace {
[[maybe_unused]] const bool kResetRegistered = [] {
    core::Statics::Register("Menu_Manager::instance", [] { Menu_Manager::instance.reset(); });
    return true;
}();
}  // namespace

engine::GameObject* MenuPanel::Page(int32_t index) const {
    switch (index) {
        case MENU_HEROES:
            return menuHeroes.get();
        case MENU_SETTINGS:
            return menuSettings.get();
        case MENU_SURREND:
            return menuSurrend.get();
        default:
            return nullptr;
    }
}

void MenuPanel::Init(int32_t index) {
    SetMenuIndex(index == -1 ? MENU_HEROES : index);
}

void MenuPanel::SetMenuIndex(int32_t index) {
    if (index < MENU_HEROES || index > MENU_SURREND) {
        return;
    }
    if (currentIndex != -1) {
        if (engine::GameObject* page = Page(currentIndex)) {
            page->SetActive(false);
        }
        MatchEntry::RemoveLastBackFunction();
    }
    currentIndex = index;
    if (engine::GameObject* page = Page(index)) {
        page->SetActive(true);
    }
    MatchEntry::AddBackFunction(core::Callback<>(this, &MenuPanel::CloseWithBackBtn));
}

void MenuPanel::CloseWithBackBtn() {
    gameObject()->SetActive(false);
    if (Menu_Manager* menu = Menu_Manager::instance.get()) {
        menu->isOpenned = false;
    }
}

void MenuPanel::Close() {
    CloseWithBackBtn();
    MatchEntry::RemoveLastBackFunction();
}

void MenuPanel::OnDestroy() {
    // The stack holds the panel's raw address: nothing may stay behind once it is gone.
    MatchEntry::RemoveBackFunctionsOf(this);
}

const engine::MethodTable& MenuPanel::Methods() const {
    static const engine::MethodTable table =
        engine::MethodTable(&Behaviour::Methods())
            .Add("OnClickBtnHeroes", &MenuPanel::OnClickBtnHeroes)
            .Add("OnClickBtnSettings", &MenuPanel::OnClickBtnSettings)
            .Add("OnClickBtSurrend", &MenuPanel::OnClickBtSurrend)
            .Add("Close", &MenuPanel::Close);
    return table;
}

void MenuPanel::Register() {
    engine::ComponentRegistry::Register<MenuPanel>("MenuPanel")
        .Member("menuHeroes", &MenuPanel::menuHeroes)
        .Member("menuSettings", &MenuPanel::menuSettings)
        .Member("menuSurrend", &MenuPanel::menuSurrend);
}

void Menu_Manager::Start() {
    instance = this;
    if (engine::RectTransform* layer = popupLayer.get()) {
        if (engine::Ref<PopupManager> popups = PopupManager::instance()) {
            popups->popupParent = layer;
        }
    }
}

void Menu_Manager::OnDestroy() {
    if (instance == this) {
        instance.reset();
    }
}

void Menu_Manager::Update() {
    if (!isBtnMenuHolded) {
        return;
    }
    timerOpenMenu += engine::Time::deltaTime();
    if (timerOpenMenu >= kHoldSeconds) {
        Btn_Menu(-1);
        timerOpenMenu = 0.0f;
        isBtnMenuHolded = false;
    }
}

void Menu_Manager::Reset_Hold_Btn_Menu() {
    isBtnMenuHolded = false;
    timerOpenMenu = 0.0f;
}

void Menu_Manager::OnPointerDown(engine::PointerEventData& eventData) {
    (void)eventData;
    Btn_Menu_Hold();
}

void Menu_Manager::OnPointerUp(engine::PointerEventData& eventData) {
    (void)eventData;
    if (isBtnMenuExit) {
        Btn_Menu(-1);
    }
    isBtnMenuHolded = false;
    isBtnMenuExit = false;
}

void Menu_Manager::OnPointerExit(engine::PointerEventData& eventData) {
    (void)eventData;
    if (isBtnMenuHolded) {
        isBtnMenuExit = true;
    }
    isBtnMenuHolded = true;
}

void Menu_Manager::Btn_Menu(int32_t index) {
    engine::GameObject* panel = menuPanel.get();
    if (panel == nullptr) {
        return;
    }
    panel->SetActive(true);
    isOpenned = true;
    if (auto* pages = panel->GetComponent<MenuPanel>()) {
        pages->Init(index);
    }
}

void Menu_Manager::Btn_Close() {
    if (engine::GameObject* panel = menuPanel.get()) {
        panel->SetActive(false);
    }
    isOpenned = false;
}

void Menu_Manager::Btn_Exit() {
    if (HudRules::IsLocalMode() || HudRules::IsReplayMode()) {
        if (engine::Ref<App> app = App::GetInstance()) {
            app->LoadScene("MainMenu", false, true);
        }
        if (Game* game = Game::instance) {
            game->OnEndGame(false, false);
        }
        return;
    }
    if (Base_Manager* base = Base_Manager::instance.get()) {
        base->Surrender(false);
    }
    Btn_Close();
}

void Menu_Manager::ShowPopUpSurrend(PLAYER_ID player) {
    if (player != HudRules::LocalSide()) {
        return;
    }
    const size_t index = player == PLAYER_ID::PLAYER_1 ? 0 : 1;
    if (engine::GameObject* popup =
            index < surrendPopUp.size() ? surrendPopUp[index].get() : nullptr) {
        popup->SetActive(true);
    }
}

void Menu_Manager::HideSubMenu() {
    if (SubMenuPanel* shop = SubMenuPanel::instance.get()) {
        shop->hideAllSubMenu();
    }
}

const engine::MethodTable& Menu_Manager::Methods() const {
    static const engine::MethodTable table = engine::MethodTable(&Behaviour::Methods())
                                                 .Add("Btn_Menu", &Menu_Manager::Btn_Menu)
                                                 .Add("Btn_Close", &Menu_Manager::Btn_Close)
                                                 .Add("Btn_Exit", &Menu_Manager::Btn_Exit);
    return table;
}

void Menu_Manager::Register() {
    engine::ComponentRegistry::Register<Menu_Manager>("Menu_Manager")
        .Member("menuPanel", &Menu_Manager::menuPanel)
        .Member("popupLayer", &Menu_Manager::popupLayer)
        .Member("surrendPopUp", &Menu_Manager::surrendPopUp);
}
