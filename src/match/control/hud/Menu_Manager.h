#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/bus/BusEvent.h"
#include "core/Value.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "match/api/GameConstants.h"
#include "ui/scroll/QGListItem.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine
class AsyncImage;
class HeroGameItem;
class UI_Heroes;

// The in-match menu's panel and its pages (heroes, settings, surrender).
class MenuPanel : public engine::Behaviour {
public:
    static constexpr int32_t MENU_HEROES = 0;
    static constexpr int32_t MENU_SETTINGS = 1;
    static constexpr int32_t MENU_SURREND = 2;
    // The large picture of a held hero face (its image name; empty on release).
    static constexpr BusEvent<std::string> ON_HERO_IMG_CLICK{"ON_HERO_IMG_CLICK"};

    engine::Ref<AsyncImage> imgIllus;
    engine::Ref<engine::GameObject> panelIllus;

    engine::Ref<engine::GameObject> menuHeroes;
    engine::Ref<engine::GameObject> menuSettings;
    engine::Ref<engine::GameObject> menuSurrend;
    int32_t currentIndex = -1;
    // The heroes page: one cell per hero of the match, and the grid of their faces.
    std::vector<engine::Ref<HeroGameItem>> heroCells;
    engine::Ref<UI_Heroes> heroFaces;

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
    // A non-empty picture name shows the hero's large picture; the empty name hides it.
    void OnHeroImgClick(std::string imageName);
    // The rows of the heroes page, one per hero of the synchronizer's list in its order, with
    // the keys of HeroGameItem::SetData.
    static std::vector<core::TablePtr> HeroRows();
    // Fills the heroes page's cells from HeroRows (cells beyond the rows are hidden) and the
    // face grid; run each time the page is shown.
    void FillHeroesPage();
    void Awake() override;
    void OnDestroy() override;

    const engine::MethodTable& Methods() const override;
    static void Register();

private:
    engine::GameObject* Page(int32_t index) const;
    bool listening_ = false;
};

// A cell of the menu's heroes page: face, colours, stats and the death state of one hero; a
// press on the face shows the hero's large picture on the panel until it is released.
class HeroGameItem : public QGListItem,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler {
public:
    engine::Ref<AsyncImage> heroImage;
    engine::Ref<engine::Image> bgImage;
    engine::Ref<engine::Image> deathImageBlue;
    engine::Ref<engine::Image> deathImageRed;
    engine::Ref<engine::Text> txtAttack;
    engine::Ref<engine::Text> txtHp;
    engine::Ref<engine::Text> txtSpeed;
    engine::Ref<engine::Text> txtVision;
    engine::Ref<engine::Text> txtCriticRate;
    engine::Ref<engine::Text> txtDead;
    engine::Ref<engine::Text> txtRole;
    // The hero's name from the catalogue (row "name"), so that a row says whose numbers it holds.
    engine::Ref<engine::Text> txtName;

    void SetData(const core::TablePtr& objectData) override;
    void OnClickImage();
    void OnReleaseImage();
    // A press on the cell (its face) and its release.
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    const engine::MethodTable& Methods() const override;

    static void Register();
};

// The grid of the eight heroes' faces: side 1's in heroP1List, the others in heroP2List, each
// in the synchronizer's order; heroUniqueIDs keeps side 1's ids at 4 + their face and the
// others' at their face. Filled once.
class UI_Heroes : public engine::Behaviour {
public:
    std::vector<engine::Ref<AsyncImage>> heroP1List;
    std::vector<engine::Ref<AsyncImage>> heroP2List;
    std::vector<int32_t> heroUniqueIDs;
    bool isInititalized = false;

    void Init();
    void OnHeroClick(int32_t index) { (void)index; }

    static void Register();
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
