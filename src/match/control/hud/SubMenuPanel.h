#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "match/api/GameConstants.h"

namespace engine {
class Animator;
class Button;
class Image;
class Sprite;
class Text;
}  // namespace engine
class MenuItem_Item;
class MenuItem_LevelUp;

// The in-match shop: the round shop button with the local side's gold, pulsing while something
// can be bought, and the panel it opens with the own row of deck-power buttons (one per cost
// slot), the opponent's row (read-only), the second own row of LOCAL mode and the level-up
// button. It follows the turn events, marks the buttons as powers start and end, and plays
// the powers' activation feedbacks at the start of a turn.
class SubMenuPanel : public engine::Behaviour {
public:
    using PLAYER_ID = GameConstants::PLAYER_ID;
    using Row = std::vector<engine::Ref<MenuItem_Item>>;

    static constexpr float kShopPulseSeconds = 0.4f;
    static constexpr float kShopButtonSize = 140.0f;
    static constexpr float kShopButtonPulseSize = 220.0f;
    static constexpr float kItemPulseCycle = 0.7f;  // seconds
    static constexpr float kItemGlowCycle = 1.2f;   // seconds
    static constexpr float kActivationFeedbackSeconds = 0.6f;

    static engine::Ref<SubMenuPanel> instance;

    engine::Ref<engine::GameObject> infoAndItemMenu;
    engine::Ref<engine::GameObject> rayCastBlocker;
    engine::Ref<engine::GameObject> buttonMenu;
    engine::Ref<engine::GameObject> textBtnMenu;
    engine::Ref<engine::Animator> blinkAnimator;
    engine::Ref<engine::Text> txtGameDuration;
    engine::Ref<engine::Text> txtTurnCounter;
    bool isSubMenuDisplayed = false;
    Row itemsByCost = Row(4);
    engine::Ref<MenuItem_LevelUp> levelUpScript;
    engine::Ref<MenuItem_LevelUp> levelUpLocalScript;
    Row opponentItemsByCost = Row(4);
    Row opponentLocalItemsByCost = Row(4);
    bool isButtonShopPulsing = false;
    float timerButtonShopPulse = 0.0f;
    bool isButtonShopPulseAlreadyDoneForThisTurn = false;
    engine::Ref<engine::GameObject> goItemEntities;
    engine::Ref<engine::GameObject> goOpponentItemEntities;
    engine::Ref<engine::Button> buttonSwitchPlayerUI;
    engine::Ref<engine::GameObject> playerItemUI;
    engine::Ref<engine::GameObject> opponentItemUI;
    engine::Ref<engine::GameObject> opponentLocalItemUI;
    std::vector<engine::Ref<engine::Text>> textCostPlayer;
    std::vector<engine::Ref<engine::Text>> textCostOpp;
    std::vector<engine::Ref<engine::Text>> textCostOppLocal;
    engine::Ref<engine::Image> switchPlayerItemImage;
    std::shared_ptr<engine::Sprite> player1Sprite;
    std::shared_ptr<engine::Sprite> player2Sprite;
    engine::Ref<engine::Image> switchPlayerItemFrame;
    std::shared_ptr<engine::Sprite> player1Frame;
    std::shared_ptr<engine::Sprite> player2Frame;
    float item_timerPulse = 0.0f;
    float item_timerGlowFade = 0.0f;
    int32_t _cost_slot_1_2 = -2;
    int32_t _cost_slot_3_4 = -2;
    int32_t _cost_slot_5_6 = -2;
    int32_t _cost_slot_7_8 = -2;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
    // Each power button of the shop (sorted by cost), then the level-up button, recompute their
    // display from the current gold; the match's resources run it once a frame.
    void RefreshButtons();
    void OnDestroy() override;

    bool IsSubMenuDisplayed() const { return isSubMenuDisplayed; }
    void Init();
    void showSubMenuItems();
    void OnButtonSwitchPlayerUIClick();
    void HideWithBackBtn();
    void hideAllSubMenu();
    void openMenu(int32_t numMenu);
    void hideSubMenuItems();
    // The shop button's pulse (ignored once the match has ended).
    void SetButtonShopPulsing(bool value);
    void InitItemsAvailable(PLAYER_ID owner);
    void InitItemsAvailableLocal(PLAYER_ID owner);
    void OnEntityActivation(PLAYER_ID owner, int32_t entityClientID);
    void OnEntityDesactivation(PLAYER_ID owner, int32_t entityClientID);
    void OnSwitchTurn(int round);
    void OnEndSwitchTurn(int round);
    // LOCAL mode: the rows and level-up button of the side now buying take the shop's place.
    void ItemListSwitch();

    // Whole seconds of match time as "MM : SS" ("09 : 59", "10 : 00", "01 : 05").
    static std::string FormatGameDuration(int64_t seconds);
    // The cost slot (0 to 3) whose cost equals goldCost, or -1.
    int32_t CostSlot(int32_t goldCost) const;

    const engine::MethodTable& Methods() const override;
    static void Register();

private:
    void FillRow(Row& row, PLAYER_ID owner, bool mine, bool logEmpty);
    void ShowOwnRow(bool own);
    void SetSwitchPictures(PLAYER_ID side);
    void SetShopButtonSize(float size);
    static engine::Routine OwnActivationFeedback(Row row);
    static engine::Routine OpponentActivationFeedback(Row row, PLAYER_ID opponent);
    bool ownRowVisible_ = true;
    bool listening_ = false;
    // The match time last put in words, and those words: the label is set every frame, but
    // the time reads another second only once a second.
    std::optional<int64_t> durationWorded_;
    std::string durationWords_;
};
