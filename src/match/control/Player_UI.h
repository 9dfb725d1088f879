#pragma once

#include <string>

#include "core/Color.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class Text;
class Image;
}  // namespace engine

// The match HUD bar: the sides' names and team flags, the end-turn button with its pulse, the
// bonus-timer text and the short shop and item pop-ins. Held and initialised by the turn
// manager (Round_Manager::Players_UI).
class Player_UI : public engine::Behaviour {
public:
    engine::Ref<engine::Text> text_bonusTimer;
    engine::Ref<engine::GameObject> btn_EndTurn;
    engine::Ref<engine::Text> text_Timer;
    engine::Ref<engine::Text> text_OpponentTimer;
    float maxScaleNextTurnButtonPulsing = 2.0f;
    engine::Ref<engine::GameObject> subMenu;
    engine::Ref<engine::GameObject> btn_shop;
    engine::Ref<engine::GameObject> itemPlayer;
    engine::Ref<engine::GameObject> itemOpp;
    engine::Ref<engine::Text> player1PseudoAndTeamName;
    engine::Ref<engine::Text> player2PseudoAndTeamName;
    engine::Ref<engine::Image> player1TeamFlag;
    engine::Ref<engine::Image> player2TeamFlag;
    // The stored bonus-time count and its graphic (shown while the count is above 0).
    engine::Ref<engine::Text> bonusCounterText;
    engine::Ref<engine::GameObject> bonusCounterGraphic;

    float _nextTurnButtonPulsingDurationInSeconds = 0.0f;
    bool IsNextTurnButtonPulsing = false;

    void Init_PlayerUI();
    // A replay's watcher ends no turn: the replay's own HUD stands in for this one's button.
    void Start() override;
    void Update() override;

    void set_BonusTimerText(const std::string& timerString);
    void setActive_BonusTimerText(bool isActive);
    void set_ButtonEndTurn_BackColor(core::Color color);
    void set_ButtonEndTurn_Interactable(bool value);
    void set_ButtonEndTurn_Visible(bool value);
    bool get_ButtonEndTurn_Visible() const;
    // The timer bar's redraw puts the end-turn button back at its own size.
    void ResetEndTurnButtonScale();
    // The end-turn hint withdrawn: the pulse stops with the button at its own size, and the
    // next pulse starts from its beginning. With the turn timer off (the tutorial) nothing else
    // would bring the button back from where the pulse left it.
    void StopNextTurnButtonPulsing();
    void ShowBonusCount(int32_t count);
    // The clock's whole seconds left beside the timer bar (turning red in the last five), so
    // that a turn about to end reads before its last block goes.
    void ShowSecondsLeft(int32_t seconds);
    void ShowShopInfo();
    // Nothing when itemID < 0.
    void ShowItemInfo(bool mine, bool active, int32_t itemID);
    // The end-turn button's press: the turn manager's end of turn.
    void Btn_EndTurn();

    const engine::MethodTable& Methods() const override;

    static void Register();

private:
    engine::Routine HideAfter(engine::Ref<engine::GameObject> target, float seconds);
};
