/*
 * Drives the match HUD through references that may be empty, so most setters quietly do nothing
 * when their widget is missing. Some references are bound by name in Register, while the timers
 * and the sub-menu are looked up among the children by Init_PlayerUI, which therefore has to run
 * before the seconds can be shown. Update animates the end-turn button from a flag and a phase
 * that StopNextTurnButtonPulsing clears together. The shop and item pop-ins are shown at once and
 * hidden later by a shared routine. A press on the end-turn button is passed to the round manager.
 */
#include "match/control/Player_UI.h"

#include "app/texts/TextManager.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "match/api/GameConstants.h"
#include "match/control/PlayerControl.h"
#include "match/session/Game.h"
#include "match/session/Round_Manager.h"
#include "ui/widgets/WidgetSteps.h"

namespace {
using PLAYER_ID = GameConstants::PLAYER_ID;

const core::Color kSecondsColor{1.0f, 1.0f, 1.0f, 1.0f};
const core::Color kLastSecondsColor{1.0f, 0.35f, 0.3f, 1.0f};

// Returns null both when the child is missing and when it carries no Text, so callers need one
// test only.
engine::Text* ChildText(engine::Transform& root, const char* name) {
    engine::Transform* child = root.Find(name);
    return child != nullptr ? child->gameObject()->GetComponent<engine::Text>() : nullptr;
}
}  // namespace

// Each lookup assigns only on success, so a missing child leaves the reference as it was. The rest
// decides which name and flag are seen: outside PVP both flags and the second name are hidden, and
// in PVP only the opponent's side is filled in.
void Player_UI::Init_PlayerUI() {
    if (engine::Text* text = ChildText(*transform(), "Text_OpponentTimer")) {
        text_OpponentTimer = text;
    }
    if (engine::Text* text = ChildText(*transform(), "Text_Timer")) {
        text_Timer = text;
    }
    if (engine::Transform* child = transform()->Find("SubMenu")) {
        subMenu = child->gameObject();
    }
    if (GameConstants::GAME_MODE_CURRENT != GameConstants::GAME_MODE::PVP) {
        // The tutorial names its bot in the first player's label; the other modes without an
        // online opponent hide that label too.
        if (GameConstants::isTutorial) {
            if (engine::Text* text = player1PseudoAndTeamName.get()) {
                text->SetText(TextManager::Tr("TUTO_BOT_NAME", "Destiny"));
            }
        } else {
            ui::SetShown(player1PseudoAndTeamName, false);
        }
        ui::SetShown(player1TeamFlag, false);
        ui::SetShown(player2PseudoAndTeamName, false);
        ui::SetShown(player2TeamFlag, false);
        return;
    }
    const PlayerControl* control = PlayerControl::Instance();
    // Without a player control the local side counts as player 1, so the opponent's name goes to
    // the second label.
    const bool localIs1 = control == nullptr || control->player_owner == PLAYER_ID::PLAYER_1;
    ui::SetShown(localIs1 ? player1PseudoAndTeamName : player2PseudoAndTeamName, false);
    ui::SetShown(localIs1 ? player1TeamFlag : player2TeamFlag, false);
    const engine::Ref<engine::Text>& other =
        localIs1 ? player2PseudoAndTeamName : player1PseudoAndTeamName;
    const engine::Ref<engine::Image>& otherFlag = localIs1 ? player2TeamFlag : player1TeamFlag;
    const Game* game = Game::instance;
    std::string label = game != nullptr ? game->oppNickname : std::string();
    const bool team = game != nullptr && !game->oppTeamName.empty();
    // A nickname \"Kim\" with the team \"Wolves\" reads \"Kim - Wolves\"; without a team it stays
    // \"Kim\", and without a game the label is empty.
    if (team) {
        label += " - " + game->oppTeamName;
    }
    if (engine::Text* text = other.get()) {
        text->SetText(label);
    }
    // The region icons come with the team screens; the flag shows only with a team.
    ui::SetShown(otherFlag, team);
}

void Player_UI::Start() {
    if (GameConstants::GAME_MODE_CURRENT == GameConstants::GAME_MODE::REPLAY) {
        ui::SetShown(btn_EndTurn, false);
    }
}

// One pulse lasts 0.4 seconds: the button grows to its peak in the first 0.2 and shrinks back in
// the second. With a peak of 2, the phases 0.1 and 0.3 both give a scale of 1.5. The scale is set
// before the time advances, so a pulse starts at normal size.
void Player_UI::Update() {
    engine::GameObject* button = btn_EndTurn.get();
    if (!IsNextTurnButtonPulsing || button == nullptr) {
        return;
    }
    const float t = _nextTurnButtonPulsingDurationInSeconds;
    const float m = maxScaleNextTurnButtonPulsing;
    const core::Vector3 one{1.0f, 1.0f, 1.0f};
    const core::Vector3 peak{m, m, 1.0f};
    if (t <= 0.2f) {
        button->transform()->SetLocalScale(core::Vector3::Lerp(one, peak, t / 0.2f));
    } else {
        button->transform()->SetLocalScale(core::Vector3::Lerp(peak, one, (t - 0.2f) / 0.2f));
    }
    _nextTurnButtonPulsingDurationInSeconds += engine::Time::deltaTime();
    if (_nextTurnButtonPulsingDurationInSeconds >= 0.4f) {
        // Subtracting the period keeps the overshoot, so a phase of 0.41 goes on at 0.01 and the
        // rhythm does not drift as it would with a reset to zero.
        _nextTurnButtonPulsingDurationInSeconds -= 0.4f;
    }
}

void Player_UI::set_BonusTimerText(const std::string& timerString) {
    ui::SetLabel(text_bonusTimer, timerString);
}

void Player_UI::setActive_BonusTimerText(bool isActive) {
    ui::SetShown(text_bonusTimer, isActive);
}

// The Image has to sit on the button object itself; its children are not searched.
void Player_UI::set_ButtonEndTurn_BackColor(core::Color color) {
    if (engine::GameObject* button = btn_EndTurn.get()) {
        if (auto* image = button->GetComponent<engine::Image>()) {
            image->color = color;
        }
    }
}

void Player_UI::set_ButtonEndTurn_Interactable(bool value) {
    if (engine::GameObject* button = btn_EndTurn.get()) {
        if (auto* b = button->GetComponent<engine::Button>()) {
            b->SetInteractable(value);
        }
    }
}

void Player_UI::set_ButtonEndTurn_Visible(bool value) {
    ui::SetShown(btn_EndTurn, value);
}

// Reads the button's own active flag, so a hidden parent does not make this false. A missing
// button counts as not visible.
bool Player_UI::get_ButtonEndTurn_Visible() const {
    const engine::GameObject* button = btn_EndTurn.get();
    return button != nullptr && button->activeSelf();
}

// Leaves the pulse flag and phase alone, so while the button is pulsing the next Update sets the
// scale again.
void Player_UI::ResetEndTurnButtonScale() {
    if (engine::GameObject* button = btn_EndTurn.get()) {
        button->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    }
}

void Player_UI::StopNextTurnButtonPulsing() {
    IsNextTurnButtonPulsing = false;
    _nextTurnButtonPulsingDurationInSeconds = 0.0f;
    ResetEndTurnButtonScale();
}

void Player_UI::ShowBonusCount(int32_t count) {
    if (engine::Text* text = bonusCounterText.get()) {
        text->SetText(std::to_string(count));
    }
    // The text is written even for 0, but the graphic is then hidden.
    ui::SetShown(bonusCounterGraphic, count > 0);
}

void Player_UI::ShowSecondsLeft(int32_t seconds) {
    if (engine::Text* text = text_Timer.get()) {
        text->SetText(TextManager::Tr("_LBL_SECONDS_LEFT", "{0} s", seconds));
        // The colour is set on each call, so the text turns white again once a new turn brings the
        // count back above 5: 6 is white, 5 is red.
        text->color = seconds <= 5 ? kLastSecondsColor : kSecondsColor;
    }
}

void Player_UI::ShowShopInfo() {
    ui::SetShown(btn_shop, true);
    StartCoroutine(HideAfter(btn_shop, 2.0f));
}

void Player_UI::ShowItemInfo(bool mine, bool active, int32_t itemID) {
    if (itemID < 0) {
        return;
    }
    // The side picks the widget, and the two child images are switched in opposition, so the item
    // reads as either activated or expired.
    const engine::Ref<engine::GameObject>& item = mine ? itemPlayer : itemOpp;
    engine::GameObject* go = item.get();
    if (go == nullptr) {
        return;
    }
    go->SetActive(true);
    if (engine::Transform* on = go->transform()->Find("ImageActivated")) {
        on->gameObject()->SetActive(active);
    }
    if (engine::Transform* off = go->transform()->Find("ImageExpired")) {
        off->gameObject()->SetActive(!active);
    }
    if (engine::Transform* image = go->transform()->Find("ImageItem")) {
        if (auto* picture = image->gameObject()->GetComponent<engine::Image>()) {
            picture->sprite = nullptr;
        }
    }
    StartCoroutine(HideAfter(item, 1.5f));
}

// The reference is taken by value because the routine outlives the call that started it and needs
// its own copy after the wait.
engine::Routine Player_UI::HideAfter(engine::Ref<engine::GameObject> target, float seconds) {
    co_await engine::WaitForSeconds(seconds);
    ui::SetShown(target, false);
}

void Player_UI::Btn_EndTurn() {
    if (Round_Manager* rounds = Round_Manager::Instance()) {
        rounds->OnEndTurnButton();
    }
}

// Makes the press handler reachable by its name, on top of the base class's own methods. The table
// is built once, on the first call, and shared by all instances.
const engine::MethodTable& Player_UI::Methods() const {
    static const engine::MethodTable table =
        engine::MethodTable(&Behaviour::Methods()).Add("Btn_EndTurn", &Player_UI::Btn_EndTurn);
    return table;
}

// The strings are the keys by which the members are bound, so a renamed field has to keep its key
// or the stored data has to change with it.
void Player_UI::Register() {
    engine::ComponentRegistry::Register<Player_UI>("Player_UI")
        .Member("text_bonusTimer", &Player_UI::text_bonusTimer)
        .Member("btn_EndTurn", &Player_UI::btn_EndTurn)
        .Member("maxScaleNextTurnButtonPulsing", &Player_UI::maxScaleNextTurnButtonPulsing)
        .Member("btn_shop", &Player_UI::btn_shop)
        .Member("itemPlayer", &Player_UI::itemPlayer)
        .Member("itemOpp", &Player_UI::itemOpp)
        .Member("player1PseudoAndTeamName", &Player_UI::player1PseudoAndTeamName)
        .Member("player2PseudoAndTeamName", &Player_UI::player2PseudoAndTeamName)
        .Member("player1TeamFlag", &Player_UI::player1TeamFlag)
        .Member("player2TeamFlag", &Player_UI::player2TeamFlag)
        .Member("bonusCounterText", &Player_UI::bonusCounterText)
        .Member("bonusCounterGraphic", &Player_UI::bonusCounterGraphic);
}
