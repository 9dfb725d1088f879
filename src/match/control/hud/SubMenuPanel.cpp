/*
 * Runs the in-match item menu: the rows of power buttons of both sides, the level-up button, the
 * gold, turn and duration texts, and the pulse of the shop button. Awake reads four costs from the
 * deck, and FillRow later uses them to put each power on the button of its cost, so the rows must
 * be filled after Awake. Activations then find their button by the power's client id. The turn
 * events start the activation feedback and, in local mode, swap the two sides' rows.
 * isSubMenuDisplayed and ownRowVisible_ hold what is open and whose row shows.
 */
#include "match/control/hud/SubMenuPanel.h"

#include <utility>

#include "app/bus/Messenger.h"
#include "app/texts/TextManager.h"
#include "core/Log.h"
#include "core/Statics.h"
#include "data/PlayerData.h"
#include "data/PlayerEntityDeck.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "match/api/MatchEntry.h"
#include "match/control/hud/HudPowers.h"
#include "match/control/hud/HudRules.h"
#include "match/control/hud/MenuItem_Item.h"
#include "match/control/hud/MenuItem_LevelUp.h"
#include "match/control/hud/Menu_Manager.h"
#include "match/session/Base_Manager.h"
#include "match/session/MatchEvents.h"
#include "match/session/Round_Manager.h"
#include "match/tutorial/TutorialGame.h"
#include "ui/widgets/WidgetSteps.h"

// Points to the panel whose Awake ran last; its own OnDestroy or the reset registered below
// empties it.
engine::Ref<SubMenuPanel> SubMenuPanel::instance;

namespace {
constexpr const char* kLog = "match.hud";

// The constant exists for its initializer, which registers the reset of instance while the
// program's statics are set up.
[[maybe_unused]] const bool kResetRegistered = [] {
    core::Statics::Register("SubMenuPanel::instance", [] { SubMenuPanel::instance.reset(); });
    return true;
}();

// Only std::out_of_range becomes -2; another exception passes through to Awake. The value also
// differs from -1, which marks a button without a power in FillRow.
int32_t SlotCost(int32_t slot) {
    try {
        return PlayerEntityDeck::instance().GetItemSlot(slot)->cost_category;
    } catch (const std::out_of_range&) {
        // No such slot in the deck: a cost no power has.
        return -2;
    }
}

bool GameEnded() {
    return Base_Manager::IsGameEnded();
}
}  // namespace

void SubMenuPanel::Awake() {
    instance = this;
    _cost_slot_1_2 = SlotCost(1);
    _cost_slot_3_4 = SlotCost(2);
    _cost_slot_5_6 = SlotCost(3);
    _cost_slot_7_8 = SlotCost(4);
    // The position in this array is also the button's index in a row, as CostSlot returns it: deck
    // slot 2 gives _cost_slot_3_4, index 1, hence the second button.
    const int32_t costs[4] = {_cost_slot_1_2, _cost_slot_3_4, _cost_slot_5_6, _cost_slot_7_8};
    // The text lists may hold fewer than four entries or empty ones; those are skipped.
    for (size_t i = 0; i < 4; ++i) {
        if (engine::Text* text = i < textCostPlayer.size() ? textCostPlayer[i].get() : nullptr) {
            text->SetText(std::to_string(costs[i]));
        }
        if (engine::Text* text = i < textCostOpp.size() ? textCostOpp[i].get() : nullptr) {
            text->SetText(std::to_string(costs[i]));
        }
    }
    const engine::Ref<PlayerData> player = PlayerData::instance();
    // The duration shows for admins only; without player data it is hidden as well.
    if (engine::Text* text = txtGameDuration.get()) {
        text->gameObject()->SetActive(player && player->IsAdmin());
    }
}

void SubMenuPanel::Start() {
    // Tints the row's "Panel" child in the local side's colour, at an alpha of 100/255, about
    // 0.39. A missing row, child or image leaves the colours as they are.
    if (engine::GameObject* row = goItemEntities.get()) {
        if (engine::Transform* panel = row->transform()->Find("Panel")) {
            if (auto* image = panel->gameObject()->GetComponent<engine::Image>()) {
                core::Color color = HudRules::LocalSide() == PLAYER_ID::PLAYER_2
                                        ? GameConstants::PLAYER_2_COLOR
                                        : GameConstants::PLAYER_1_COLOR;
                color.a = 100.0f / 255.0f;
                image->color = color;
            }
        }
    }
    if (MenuItem_LevelUp* levelUp = levelUpScript.get()) {
        levelUp->Init();
    }
    // The flag keeps a second subscription out and tells OnDestroy whether there is one to remove.
    if (!listening_) {
        Messenger::AddListener(MatchEvents::ON_SWITCH_TURN, this, &SubMenuPanel::OnSwitchTurn);
        Messenger::AddListener(MatchEvents::ON_END_SWITCH_TURN, this,
                               &SubMenuPanel::OnEndSwitchTurn);
        listening_ = true;
    }
}

// The menu is closed again each time the panel is enabled.
void SubMenuPanel::OnEnable() {
    Init();
}

void SubMenuPanel::OnDestroy() {
    // The bus holds raw targets: a panel destroyed before the scene change must leave it.
    if (listening_) {
        Messenger::RemoveListener(MatchEvents::ON_SWITCH_TURN, this, &SubMenuPanel::OnSwitchTurn);
        Messenger::RemoveListener(MatchEvents::ON_END_SWITCH_TURN, this,
                                  &SubMenuPanel::OnEndSwitchTurn);
        listening_ = false;
    }
    // Another panel may have taken over instance since; only the own entry is cleared.
    if (instance == this) {
        instance.reset();
    }
}

// The side passed in is the one whose pictures the switch button shows, normally the side whose
// row a press would bring up.
void SubMenuPanel::SetSwitchPictures(PLAYER_ID side) {
    const bool one = side == PLAYER_ID::PLAYER_1;
    if (engine::Image* image = switchPlayerItemImage.get()) {
        image->sprite = one ? player1Sprite : player2Sprite;
    }
    if (engine::Image* frame = switchPlayerItemFrame.get()) {
        frame->sprite = one ? player1Frame : player2Frame;
    }
}

void SubMenuPanel::Init() {
    isSubMenuDisplayed = false;
    ui::SetShown(infoAndItemMenu, false);
    ui::SetShown(rayCastBlocker, false);
    SetSwitchPictures(HudRules::OtherSide(HudRules::LocalSide()));
    ui::SetChildLabel(buttonSwitchPlayerUI, "Text",
                      TextManager::Tr("_TXT_SEE_ENEMY_ITEMS", "See enemy items"));
    // In a local match outside the tutorial there is nothing to switch by hand: ItemListSwitch
    // exchanges the rows at each turn.
    if (HudRules::IsLocalMode() && !GameConstants::isTutorial) {
        if (engine::Button* button = buttonSwitchPlayerUI.get()) {
            button->gameObject()->SetActive(false);
        }
    }
}

// Minutes and seconds with two digits and no hours: 65 gives "01 : 05", 600 gives "10 : 00" and
// 3725 gives "62 : 05". Below 600 seconds the minutes have one digit and need the leading zero.
// The std::string at the start makes the + signs join text.
std::string SubMenuPanel::FormatGameDuration(int64_t seconds) {
    const int64_t minutes = seconds / 60;
    const int64_t rest = seconds % 60;
    return std::string(seconds < 600 ? "0" : "") + std::to_string(minutes) + " : " +
           (rest < 10 ? "0" : "") + std::to_string(rest);
}

void SubMenuPanel::SetShopButtonSize(float size) {
    if (engine::GameObject* button = buttonMenu.get()) {
        if (auto* rect = dynamic_cast<engine::RectTransform*>(button->transform())) {
            rect->SetSizeDelta({size, size});
        }
    }
}

void SubMenuPanel::Update() {
    const float dt = engine::Time::deltaTime();
    item_timerPulse += dt;
    // Subtracting the cycle instead of setting zero keeps the overshoot, so the rhythm does not
    // drift with the frame rate.
    if (item_timerPulse >= kItemPulseCycle) {
        item_timerPulse -= kItemPulseCycle;
    }
    item_timerGlowFade += dt;
    if (item_timerGlowFade >= kItemGlowCycle) {
        item_timerGlowFade -= kItemGlowCycle;
    }
    if (engine::Text* text = txtGameDuration.get()) {
        const Round_Manager* rounds = Round_Manager::Instance();
        const auto seconds = static_cast<int64_t>(rounds != nullptr ? rounds->GameDuration : 0.0);
        // The text is composed again only when the whole second changes, not in each frame.
        if (seconds != durationWorded_) {
            durationWords_ = FormatGameDuration(seconds);
            durationWorded_ = seconds;
        }
        text->SetText(durationWords_);
    }
    if (engine::GameObject* gold = textBtnMenu.get()) {
        if (auto* text = gold->GetComponentInChildren<engine::Text>(true)) {
            text->SetText(std::to_string(HudRules::Gold()));
        }
    }
    // One pulse grows the button for 0.2 s and shrinks it for the next 0.2 s: at t = 0.1 and again
    // at t = 0.3 it is halfway between the two sizes. From 0.4 s on neither branch runs, and the
    // button rests until the cycle starts over.
    if (isButtonShopPulsing) {
        const float t = timerButtonShopPulse;
        if (t <= 0.2f) {
            SetShopButtonSize(kShopButtonSize +
                              (kShopButtonPulseSize - kShopButtonSize) * (t / 0.2f));
        } else if (t <= 0.4f) {
            SetShopButtonSize(kShopButtonPulseSize -
                              (kShopButtonPulseSize - kShopButtonSize) * ((t - 0.2f) / 0.2f));
        }
        // The time advances after the size is set, so a pulse that starts at zero is first drawn
        // at the normal size.
        timerButtonShopPulse += dt;
        if (timerButtonShopPulse >= kShopPulseSeconds) {
            timerButtonShopPulse -= kShopPulseSeconds;
            // Whether to go on is decided only when a cycle is complete, so a pulse is not cut off
            // halfway from here. It goes on while the level-up button or one of the row's items
            // still pulses.
            bool anyPulse = levelUpScript && levelUpScript->isPulsing;
            for (const auto& item : itemsByCost) {
                anyPulse = anyPulse || (item && item->isPulsing);
            }
            if (!anyPulse) {
                SetButtonShopPulsing(false);
            }
        }
    }
}

// Refreshes the row and level-up button now held in the player's fields; in local mode these are
// the ones ItemListSwitch last put there. The opponent's rows are not touched.
void SubMenuPanel::RefreshButtons() {
    for (const auto& item : itemsByCost) {
        if (MenuItem_Item* button = item.get()) {
            button->UpdateUI();
        }
    }
    if (MenuItem_LevelUp* levelUp = levelUpScript.get()) {
        levelUp->UpdateUI();
    }
}

// Starts or stops the shop button's pulse; once the game has ended, a request to start has no
// effect.
void SubMenuPanel::SetButtonShopPulsing(bool value) {
    if (GameEnded()) {
        isButtonShopPulsing = false;
        return;
    }
    // Repeating the current state changes nothing, so asking for the pulse again while it runs
    // does not restart its timer.
    if (value == isButtonShopPulsing) {
        return;
    }
    // While the menu is open no pulse starts, but a request still counts as this turn's pulse:
    // value true with the menu displayed leaves isButtonShopPulsing false and sets the flag below.
    isButtonShopPulsing = value && !isSubMenuDisplayed;
    if (value) {
        timerButtonShopPulse = 0.0f;
        isButtonShopPulseAlreadyDoneForThisTurn = true;
    } else {
        SetShopButtonSize(kShopButtonSize);
    }
}

// Shows one of the two rows and makes the switch button describe the other: with the own row
// visible it reads "See enemy items" and carries the other side's pictures.
void SubMenuPanel::ShowOwnRow(bool own) {
    ownRowVisible_ = own;
    ui::SetShown(playerItemUI, own);
    ui::SetShown(opponentItemUI, !own);
    const PLAYER_ID local = HudRules::LocalSide();
    if (own) {
        ui::SetChildLabel(buttonSwitchPlayerUI, "Text",
                          TextManager::Tr("_TXT_SEE_ENEMY_ITEMS", "See enemy items"));
        SetSwitchPictures(HudRules::OtherSide(local));
    } else {
        ui::SetChildLabel(buttonSwitchPlayerUI, "Text",
                          TextManager::Tr("_TXT_SEE_YOUR_ITEMS", "See your items"));
        SetSwitchPictures(local);
    }
}

// Toggles the menu: a call while it is open closes it. In a replay or after the end of the game
// the call does nothing, in either direction.
void SubMenuPanel::showSubMenuItems() {
    if (HudRules::IsReplayMode() || GameEnded()) {
        return;
    }
    TutorialGame* tutorial = TutorialGame::InTutorial();
    if (isSubMenuDisplayed) {
        isSubMenuDisplayed = false;
        // Closing on the opponent's cards goes back to the own row, so that the next opening
        // starts there. Local mode is left out because its rows change place in ItemListSwitch.
        if (!ownRowVisible_ && !HudRules::IsLocalMode()) {
            ShowOwnRow(true);
        }
        if (tutorial != nullptr) {
            tutorial->OnHideMenuItem();
        }
    } else {
        isSubMenuDisplayed = true;
        SetButtonShopPulsing(false);
        if (engine::Animator* animator = blinkAnimator.get()) {
            animator->Play("Idle");
        }
        if (tutorial != nullptr) {
            tutorial->OnShowMenuItem();
        }
    }
    // Both objects follow the flag just flipped; the tutorial has been told before they change.
    ui::SetShown(rayCastBlocker, isSubMenuDisplayed);
    ui::SetShown(infoAndItemMenu, isSubMenuDisplayed);
}

void SubMenuPanel::OnButtonSwitchPlayerUIClick() {
    // Must come first, since the call below reads the new value of ownRowVisible_.
    ShowOwnRow(!ownRowVisible_);
    // The tutorial hears which cards show now: PLAYER_1 for the opponent's, PLAYER_2 for the
    // player's own (whatever the local side).
    if (TutorialGame* tutorial = TutorialGame::InTutorial()) {
        tutorial->OnSetMenuItemVisibility(ownRowVisible_ ? PLAYER_ID::PLAYER_2
                                                         : PLAYER_ID::PLAYER_1);
    }
}

// Closes the menu and brings back the shop button and its gold text. The stack of back functions
// is left alone here; hideAllSubMenu is the variant that also removes an entry.
void SubMenuPanel::HideWithBackBtn() {
    if (TutorialGame* tutorial = TutorialGame::InTutorial()) {
        tutorial->OnHideMenuItem();
    }
    isSubMenuDisplayed = false;
    ui::SetShown(infoAndItemMenu, false);
    ui::SetShown(rayCastBlocker, false);
    ui::SetShown(buttonMenu, true);
    ui::SetShown(textBtnMenu, true);
}

void SubMenuPanel::hideAllSubMenu() {
    HideWithBackBtn();
    MatchEntry::RemoveLastBackFunction();
}

void SubMenuPanel::openMenu(int32_t numMenu) {
    // Closing comes before opening: the other way round, the removal of the last back function
    // would follow Btn_Menu and could take away one added there.
    hideAllSubMenu();
    if (Menu_Manager* menu = Menu_Manager::instance.get()) {
        menu->Btn_Menu(numMenu);
    }
}

// A close without notice to the tutorial; the back functions and the visibility of the shop button
// stay as they are.
void SubMenuPanel::hideSubMenuItems() {
    isSubMenuDisplayed = false;
    SetButtonShopPulsing(false);
    ui::SetShown(infoAndItemMenu, false);
    ui::SetShown(rayCastBlocker, false);
}

// Maps a gold cost to a button index from 0 to 3, or -1 for a cost outside the deck's four. With
// costs 2, 4, 6 and 8, a power of 6 gives 2 and one of 5 gives -1. If two slots have the same
// cost, the lower index wins.
int32_t SubMenuPanel::CostSlot(int32_t goldCost) const {
    const int32_t costs[4] = {_cost_slot_1_2, _cost_slot_3_4, _cost_slot_5_6, _cost_slot_7_8};
    for (int32_t i = 0; i < 4; ++i) {
        if (costs[i] == goldCost) {
            return i;
        }
    }
    return -1;
}

// Fills a row in two passes: first the owner's powers go to the button of their cost, then the
// buttons left over are initialised with no power. An item_cost of -1 means still free, so
// InitItem and InitOpponentItem have to store another cost for a real power, or the second pass
// would empty the button again. Buttons filled by an earlier call are skipped by both passes.
void SubMenuPanel::FillRow(Row& row, PLAYER_ID owner, bool mine, bool logEmpty) {
    for (HudPower* power : HudPowers::Current().AvailableEntities(owner)) {
        const int32_t slot = power != nullptr ? CostSlot(power->goldCost) : -1;
        if (slot < 0) {
            continue;
        }
        // A row may have fewer buttons than there are costs; a power without a button is left out.
        MenuItem_Item* button =
            static_cast<size_t>(slot) < row.size() ? row[static_cast<size_t>(slot)].get() : nullptr;
        // The first power of a cost category wins the slot.
        if (button == nullptr || button->item_cost != -1) {
            continue;
        }
        if (mine) {
            button->InitItem(power);
        } else {
            button->InitOpponentItem(power);
        }
    }
    for (const auto& item : row) {
        MenuItem_Item* button = item.get();
        if (button == nullptr || button->item_cost != -1) {
            continue;
        }
        if (logEmpty) {
            core::Log::Info(kLog, "^^^^^^^^^^^^^^^^^^^^     " + button->gameObject()->name());
        }
        if (mine) {
            button->InitItem(nullptr);
        } else {
            button->InitOpponentItem(nullptr);
        }
    }
}

// The other side's row is built with InitOpponentItem, which ties each power to a button as an
// opponent's item.
void SubMenuPanel::InitItemsAvailable(PLAYER_ID owner) {
    FillRow(itemsByCost, owner, true, true);
    FillRow(opponentItemsByCost, HudRules::OtherSide(owner), false, false);
}

// Both sides play on this device, so both rows are initialised as own items. That makes them
// interchangeable, which ItemListSwitch depends on when it swaps the lists.
void SubMenuPanel::InitItemsAvailableLocal(PLAYER_ID owner) {
    SetSwitchPictures(owner);
    FillRow(itemsByCost, owner, true, false);
    FillRow(opponentLocalItemsByCost, HudRules::OtherSide(owner), true, false);
}

namespace {
// Returns null when no button carries the id; the callers then skip the event. The pointer does
// not own the button.
MenuItem_Item* FirstWithId(const SubMenuPanel::Row& row, int32_t id) {
    for (const auto& item : row) {
        if (item && item->item_clientID == id) {
            return item.get();
        }
    }
    return nullptr;
}
}  // namespace

void SubMenuPanel::OnEntityActivation(PLAYER_ID owner, int32_t entityClientID) {
    // A replay has fixed places: side 1 belongs to itemsByCost and the other side to
    // opponentItemsByCost, whatever the local side is.
    if (HudRules::IsReplayMode()) {
        const Row& row = owner == PLAYER_ID::PLAYER_1 ? itemsByCost : opponentItemsByCost;
        if (MenuItem_Item* button = FirstWithId(row, entityClientID)) {
            button->OnActivation();
        }
        return;
    }
    // For the local side the button's state is set piece by piece here instead of through
    // OnActivation: the pending mark and its "CheckMark" go away, and the duration picture
    // appears.
    if (owner == HudRules::LocalSide()) {
        if (MenuItem_Item* button = FirstWithId(itemsByCost, entityClientID)) {
            button->ShowDurationImage(true);
            button->isActivationPending = false;
            if (engine::Transform* mark = button->transform()->Find("CheckMark")) {
                mark->gameObject()->SetActive(false);
            }
            // Read at the end of a later turn switch by OwnActivationFeedback, so that a power
            // that has already run out by then still gets its feedback.
            button->hasBeenActivatedThisTurn = true;
            if (TutorialGame* tutorial = TutorialGame::InTutorial()) {
                tutorial->OnItemActivation(button);
            }
        }
        return;
    }
    if (MenuItem_Item* button = FirstWithId(opponentItemsByCost, entityClientID)) {
        button->OnActivation();
    }
}

// Finds the button by the same rules as OnEntityActivation. The local side also hides the duration
// picture shown there, but hasBeenActivatedThisTurn stays set for the feedback.
void SubMenuPanel::OnEntityDesactivation(PLAYER_ID owner, int32_t entityClientID) {
    if (HudRules::IsReplayMode()) {
        const Row& row = owner == PLAYER_ID::PLAYER_1 ? itemsByCost : opponentItemsByCost;
        if (MenuItem_Item* button = FirstWithId(row, entityClientID)) {
            button->OnEndActivation();
        }
        return;
    }
    if (owner == HudRules::LocalSide()) {
        if (MenuItem_Item* button = FirstWithId(itemsByCost, entityClientID)) {
            button->HideDurationImage();
            button->OnEndActivation();
        }
        return;
    }
    if (MenuItem_Item* button = FirstWithId(opponentItemsByCost, entityClientID)) {
        button->OnEndActivation();
    }
}

void SubMenuPanel::OnSwitchTurn(int round) {
    // Level-ups held back until now are applied as the player's turn comes up, and a pulse left
    // from before stops. The turn counter below changes on both sides' turns.
    if (HudRules::IsPlayerTurn()) {
        if (MenuItem_LevelUp* levelUp = levelUpScript.get()) {
            levelUp->ApplyPendingLevelUps();
        }
        SetButtonShopPulsing(false);
    }
    if (engine::Text* text = txtTurnCounter.get()) {
        text->SetText(std::to_string(round));
    }
}

void SubMenuPanel::OnEndSwitchTurn(int round) {
    (void)round;
    if (HudRules::IsPlayerTurn()) {
        // With the menu open no feedback plays, so the marks are cleared at once; otherwise the
        // routine clears each one as it passes its button.
        if (isSubMenuDisplayed) {
            for (const auto& item : itemsByCost) {
                if (item) {
                    item->hasBeenActivatedThisTurn = false;
                }
            }
        } else if (engine::Behaviour* host = HudRules::LongLivedHost()) {
            host->StartCoroutine(OwnActivationFeedback(itemsByCost));
        }
        // Allows the shop button one pulse again in the turn that begins.
        isButtonShopPulseAlreadyDoneForThisTurn = false;
    } else if (engine::Behaviour* host = HudRules::LongLivedHost()) {
        host->StartCoroutine(OpponentActivationFeedback(
            opponentItemsByCost, HudRules::OtherSide(HudRules::LocalSide())));
    }
    // The swap comes after the routines have started. They took their row by value, so they go on
    // with the buttons they were given although the fields now hold the other row.
    if (HudRules::IsLocalMode()) {
        ItemListSwitch();
    }
}

// Exchanges the two local players' row, level-up button and container. The three swaps belong
// together: itemsByCost, levelUpScript and playerItemUI must describe the same side. A second call
// restores the first arrangement.
void SubMenuPanel::ItemListSwitch() {
    std::swap(itemsByCost, opponentLocalItemsByCost);
    std::swap(levelUpScript, levelUpLocalScript);
    std::swap(playerItemUI, opponentLocalItemUI);
    ui::SetShown(playerItemUI, true);
    ui::SetShown(opponentLocalItemUI, false);
    if (MenuItem_LevelUp* shown = levelUpScript.get()) {
        shown->gameObject()->SetActive(true);
    }
    if (MenuItem_LevelUp* hidden = levelUpLocalScript.get()) {
        hidden->gameObject()->SetActive(false);
    }
}

// Plays the feedback of the own powers one after another. The row is a copy because the routine
// outlives the call that started it and the panel may swap its lists during a wait.
engine::Routine SubMenuPanel::OwnActivationFeedback(Row row) {
    for (const auto& item : row) {
        MenuItem_Item* button = item.get();
        if (button == nullptr) {
            continue;
        }
        HudPower* power = button->gEntityLinked;
        const bool active = power != nullptr && HudPowers::Current().HasEntityActive_WithOwner(
                                                    power->clientID, power->owner);
        // A power counts if it was activated in the turn or is still active from an earlier one.
        // Each counted button adds one wait, so three of them take three times
        // kActivationFeedbackSeconds.
        if (button->hasBeenActivatedThisTurn || active) {
            HudPowers::Current().InitActivationFeedback(power);
            co_await engine::WaitForSeconds(kActivationFeedbackSeconds);
        }
        // The button is looked up again through its reference, as it may have been destroyed
        // during the wait.
        if (MenuItem_Item* still = item.get()) {
            still->hasBeenActivatedThisTurn = false;
        }
    }
}

// Opponent buttons keep their power in a field of their own and have no per-turn mark to clear
// here, so only powers still active for the opponent are played, with the same wait between them.
engine::Routine SubMenuPanel::OpponentActivationFeedback(Row row, PLAYER_ID opponent) {
    for (const auto& item : row) {
        MenuItem_Item* button = item.get();
        HudPower* power = button != nullptr ? button->gEntityLinkedOnlyForOpponentItems : nullptr;
        if (power != nullptr &&
            HudPowers::Current().HasEntityActive_WithOwner(power->clientID, opponent)) {
            HudPowers::Current().InitActivationFeedback(power);
            co_await engine::WaitForSeconds(kActivationFeedbackSeconds);
        }
    }
}

// Built once, on the first call, on top of the base class's table. The names are the keys by which
// these methods are found, so they must stay in step with whatever calls them by name.
const engine::MethodTable& SubMenuPanel::Methods() const {
    static const engine::MethodTable table =
        engine::MethodTable(&Behaviour::Methods())
            .Add("showSubMenuItems", &SubMenuPanel::showSubMenuItems)
            .Add("OnButtonSwitchPlayerUIClick", &SubMenuPanel::OnButtonSwitchPlayerUIClick)
            .Add("HideWithBackBtn", &SubMenuPanel::HideWithBackBtn)
            .Add("openMenu", &SubMenuPanel::openMenu);
    return table;
}

// Registers the fields under fixed names. ItemListSwitch later exchanges the contents of some of
// them, so during a local match itemsByCost may hold the row registered as
// opponentLocalItemsByCost.
void SubMenuPanel::Register() {
    engine::ComponentRegistry::Register<SubMenuPanel>("SubMenuPanel")
        .Member("infoAndItemMenu", &SubMenuPanel::infoAndItemMenu)
        .Member("rayCastBlocker", &SubMenuPanel::rayCastBlocker)
        .Member("buttonMenu", &SubMenuPanel::buttonMenu)
        .Member("textBtnMenu", &SubMenuPanel::textBtnMenu)
        .Member("blinkAnimator", &SubMenuPanel::blinkAnimator)
        .Member("txtGameDuration", &SubMenuPanel::txtGameDuration)
        .Member("txtTurnCounter", &SubMenuPanel::txtTurnCounter)
        .Member("itemsByCost", &SubMenuPanel::itemsByCost)
        .Member("levelUpScript", &SubMenuPanel::levelUpScript)
        .Member("levelUpLocalScript", &SubMenuPanel::levelUpLocalScript)
        .Member("opponentItemsByCost", &SubMenuPanel::opponentItemsByCost)
        .Member("opponentLocalItemsByCost", &SubMenuPanel::opponentLocalItemsByCost)
        .Member("goItemEntities", &SubMenuPanel::goItemEntities)
        .Member("goOpponentItemEntities", &SubMenuPanel::goOpponentItemEntities)
        .Member("buttonSwitchPlayerUI", &SubMenuPanel::buttonSwitchPlayerUI)
        .Member("playerItemUI", &SubMenuPanel::playerItemUI)
        .Member("opponentItemUI", &SubMenuPanel::opponentItemUI)
        .Member("opponentLocalItemUI", &SubMenuPanel::opponentLocalItemUI)
        .Member("textCostPlayer", &SubMenuPanel::textCostPlayer)
        .Member("textCostOpp", &SubMenuPanel::textCostOpp)
        .Member("textCostOppLocal", &SubMenuPanel::textCostOppLocal)
        .Member("switchPlayerItemImage", &SubMenuPanel::switchPlayerItemImage)
        .Member("switchPlayerItemFrame", &SubMenuPanel::switchPlayerItemFrame);
}
