#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "match/api/GameConstants.h"

namespace engine {
class RectTransform;
}

// The in-match menu's panel and its pages (heroes, settings, surrender).
class MenuPanel : public engine::Behaviour {
public:
    static constexpr int32_t MENU_HEROES = 0;
    static constexpr int32_t MENU_SETTINGS = 1;
    static constexpr int32_t MENU_SURREND = 2;

    engine::Ref<engine::GameObject> menuHeroes;
    engine::Ref<engine::GameObject> menuSettings;
    engine::Ref<engine::GameObject> menuSurrend;
    int32_t currentIndex = -1;

    // -1 opens the heroes page.
    void Init(int32_t index);
    void SetMenuIndex(int32_t index);
    void OnClickBtnHeroes() { SetMenuIndex(MENU_HEROES); }
    void OnClickBtnSettings() { SetMenuIndex(MENU_SETTINGS); }
    void OnClickBtSurrend() { SetMenuIndex(MENU_SURREND); }
    // The back key's action: the panel closes.
    void CloseWithBackBtn();
    // The same, and its back-key function leaves the stack.
    void Close();
    void OnDestroy() override;

    const engine::MethodTable& Methods() const override;
    static void Register();

private:
    engine::GameObject* Page(int32_t index) const;
};

// The in-match menu: the menu button (opened by holding it 0.3 s, or by a press that leaves
// the button), the panel, the surrender pop-ups of both sides and the exit, which surrenders
// outside LOCAL and REPLAY mode.
class Menu_Manager : public engine::Behaviour,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler,
                     public engine::IPointerExitHandler {
public:
    using PLAYER_ID = GameConstants::PLAYER_ID;
    static constexpr float kHoldSeconds = 0.3f;

    static engine::Ref<Menu_Manager> instance;

    float timerOpenMenu = 0.0f;
    bool isBtnMenuHolded = false;
    bool isBtnMenuExit = false;
    engine::Ref<engine::GameObject> menuPanel;
    engine::Ref<engine::RectTransform> popupLayer;
    // Index 0 for PLAYER_1, 1 for PLAYER_2.
    std::vector<engine::Ref<engine::GameObject>> surrendPopUp =
        std::vector<engine::Ref<engine::GameObject>>(2);
    bool isOpenned = false;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    bool IsOpen() const { return isOpenned; }
    void Btn_Menu(int32_t index);
    void Btn_Close();
    void Btn_Exit();
    void ShowPopUpSurrend(PLAYER_ID player);
    void HideSubMenu();
    void Btn_Menu_Hold() { isBtnMenuHolded = true; }
    void Reset_Hold_Btn_Menu();

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;

    const engine::MethodTable& Methods() const override;
    static void Register();
};
