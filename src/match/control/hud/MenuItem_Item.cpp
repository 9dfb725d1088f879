/*
 * Runs one item button of the match HUD: its icon and labels, its purchase and refund, and its
 * tooltip. InitItem binds a power of one's own and InitOpponentItem one that can only be looked
 * at. UpdateUI then derives pulse, grey and indicator from gold, purchase window, active state and
 * isActivationPending. A short press goes through OnPointerUp to OnClick, which buys or cancels,
 * while a longer one shows the tooltip. Pulse and glow timers are read from the shared
 * SubMenuPanel, so the buttons animate in step.
 */
#include "match/control/hud/MenuItem_Item.h"

#include "app/pictures/AsyncImage.h"
#include "app/pictures/ImageManager.h"
#include "app/texts/TextManager.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/FastCast.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "match/control/hud/HudFeedbacks.h"
#include "match/control/hud/HudRules.h"
#include "match/control/hud/ItemInfo_Manager.h"
#include "match/control/hud/ItemReplayUI.h"
#include "match/control/hud/SubMenuPanel.h"
#include "match/control/hud/ToolTips_Manager.h"
#include "match/session/MatchTutorialHooks.h"
#include "ui/widgets/WidgetSteps.h"

namespace {
// Rises from 1 to `peak` over the first half of the cycle and back over the second.
float PulseFactor(float t, float cycle, float peak) {
    // With cycle 0.7 and peak 1.2, t = 0.175 gives 1.1, t = 0.35 gives 1.2 and t = 0.7 is back at
    // 1. Past the end of the cycle the result would drop below 1, so t must stay within it.
    const float half = cycle * 0.5f;
    return t <= half ? 1.0f + (peak - 1.0f) * (t / half)
                     : peak - (peak - 1.0f) * ((t - half) / half);
}

// Reads the round from the digits at the start of the displayed counter: "12/20" gives 12, while a
// text that starts with another character gives 0.
int32_t ParseRound(const SubMenuPanel* panel) {
    if (panel == nullptr || !panel->txtTurnCounter) {
        return 0;
    }
    const std::string& text = panel->txtTurnCounter->text();
    int32_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            break;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}
}  // namespace

void MenuItem_Item::Awake() {
    GetAsyncImage();
}

AsyncImage* MenuItem_Item::GetAsyncImage() {
    if (!asyncImage) {
        // Tried again on later calls as long as the component has not been found.
        if (engine::Transform* icon = transform()->Find("MaskItem/ImgItem")) {
            asyncImage = icon->gameObject()->GetComponent<AsyncImage>();
        }
    }
    return asyncImage.get();
}

engine::RectTransform* MenuItem_Item::Mask() const {
    // Read for every button every frame: the cast through the UI's remembered offsets.
    return engine::FastCast<engine::RectTransform>(transform()->Find("MaskItem"));
}

engine::RectTransform* MenuItem_Item::Icon() const {
    return engine::FastCast<engine::RectTransform>(transform()->Find("MaskItem/ImgItem"));
}

void MenuItem_Item::ShowIcon(const std::string& name) {
    // Recorded even when no picture can be loaded, so iconName tells what the slot stands for.
    iconName = name;
    // Without a picture cache (a match with no server) the icon keeps its plain image.
    AsyncImage* image = GetAsyncImage();
    if (image != nullptr && ImageManager::GetInstance()) {
        image->SetImage("entity/icon", iconName, 1, "png");
    }
}

void MenuItem_Item::SetIconGrey(bool grey) {
    iconGrey = grey;
    if (AsyncImage* image = GetAsyncImage()) {
        if (engine::RawImage* element = image->Element()) {
            // A null material puts the element back to its normal drawing.
            element->material = grey ? grayscaleMaterial : nullptr;
        }
    } else if (engine::Transform* icon = transform()->Find("MaskItem/ImgItem")) {
        // Reached only when the icon has no AsyncImage; a plain Image is greyed in the same way.
        if (auto* graphic = icon->gameObject()->GetComponent<engine::Image>()) {
            graphic->material = grey ? grayscaleMaterial : nullptr;
        }
    }
}

void MenuItem_Item::FillLabels(HudPower& power) {
    ShowIcon(power.imageName);
    item_clientID = power.clientID;
    item_cost = power.goldCost;
    if (engine::Text* level = textLevel.get()) {
        level->gameObject()->SetActive(true);
        level->SetText(TextManager::Tr("_TXT_LEVEL_IN_GAME_SHORT", "Lvl {0}", power.entityLevel));
    }
    if (engine::Text* rarity = textRarity.get()) {
        const std::string r = std::to_string(power.rarity);
        rarity->gameObject()->SetActive(true);
        rarity->SetText(TextManager::Tr("_TXT_RARITY_" + r + "_SHORT", "rarity_" + r));
    }
    // Cleared before the lookup so that a card without a catalogue entry does not show the name of
    // the slot's previous item. Whole cards have no iData and so end up without a name here.
    itemName.clear();
    itemDesc.clear();
    if (const auto* info =
            ItemInfo_Manager::instance().GetItemByClientId(power.owner, power.clientID)) {
        if (info->iData) {
            itemName = info->iData->name.value_or("");
            itemDesc = info->iData->description_short.value_or("");
        }
    }
    ShowName(itemName);
}

void MenuItem_Item::ShowName(const std::string& name) {
    if (engine::Text* label = textName.get()) {
        label->SetText(name);
        label->gameObject()->SetActive(!name.empty());
    }
}

void MenuItem_Item::InitItem(HudPower* power) {
    if (ItemReplayUI* clone = itemReplayClone.get()) {
        clone->InitItem(power);
    }
    buttonState = ITEM_BUTTON_STATE::MY_ITEM;
    if (power != nullptr) {
        FillLabels(*power);
        isBuyable = true;
        // Linked, and durationType set, before ShowDurationImage below: UpdateDurationImage
        // returns early while gEntityLinked is null and builds its text from durationType.
        gEntityLinked = power;
        durationType = power->durationType;
        SetIconGrey(true);
        ShowDurationImage(false);
    } else {
        ShowIcon(kNoItemIcon);
        isBuyable = false;
        // -1 marks an empty slot. As a cost it would pass the gold test, so UpdateUI and OnClick
        // check gEntityLinked as well.
        item_clientID = -1;
        item_cost = -1;
        gEntityLinked = nullptr;
        if (textLevel) {
            textLevel->gameObject()->SetActive(false);
        }
        if (textRarity) {
            textRarity->gameObject()->SetActive(false);
        }
        ShowName("");
        if (goDurationImage) {
            goDurationImage->SetActive(false);
        }
    }
    isPulsing = false;
    if (engine::Toggle* toggle = indicator.get()) {
        if (auto* glow = dynamic_cast<engine::Image*>(toggle->graphic.get())) {
            // Restores the full colour, since UpdateUI fades this graphic's alpha.
            glow->color = kIndicatorColor;
        }
    }
    UpdateUI();
}

// Keeps the power in a separate field and leaves gEntityLinked alone, because that field drives
// buying, pulsing and the active test. With isBuyable false a release never reaches OnClick, while
// the tooltip still works from the opponent field.
void MenuItem_Item::InitOpponentItem(HudPower* power) {
    isBuyable = false;
    buttonState = ITEM_BUTTON_STATE::OPPONENT_ITEM;
    if (ItemReplayUI* clone = itemReplayClone.get()) {
        clone->InitItem(power);
    }
    if (power != nullptr) {
        FillLabels(*power);
        gEntityLinkedOnlyForOpponentItems = power;
        SetIconGrey(true);
    } else {
        ShowIcon(kNoItemIcon);
        item_clientID = -1;
        item_cost = -1;
        gEntityLinkedOnlyForOpponentItems = nullptr;
        if (textLevel) {
            textLevel->gameObject()->SetActive(false);
        }
        if (textRarity) {
            textRarity->gameObject()->SetActive(false);
        }
        ShowName("");
    }
    if (engine::Toggle* toggle = indicator.get()) {
        if (auto* glow = dynamic_cast<engine::Image*>(toggle->graphic.get())) {
            glow->color = kIndicatorColor;
        }
    }
    isPulsing = false;
}

// Looks only at the slot's own power, matched by client id and owner, so the same item active for
// the other side does not count.
bool MenuItem_Item::IsActive() const {
    return gEntityLinked != nullptr && HudPowers::Current().HasEntityActive_WithOwner(
                                           gEntityLinked->clientID, gEntityLinked->owner);
}

void MenuItem_Item::ResetSizes() {
    // Mask() and Icon() in one walk: the icon is the mask object's child (every button, every
    // frame).
    engine::Transform* maskObject = transform()->Find("MaskItem");
    if (engine::RectTransform* mask = engine::FastCast<engine::RectTransform>(maskObject)) {
        mask->SetSizeDelta({kMaskSize, kMaskSize});
    }
    engine::Transform* iconObject = maskObject != nullptr ? maskObject->Find("ImgItem") : nullptr;
    if (engine::RectTransform* icon = engine::FastCast<engine::RectTransform>(iconObject)) {
        icon->SetSizeDelta({kIconSize, kIconSize});
    }
}

void MenuItem_Item::SetIndicator(bool on) {
    if (engine::Toggle* toggle = indicator.get()) {
        // Set without notification, so this refresh does not fire the toggle's change callbacks.
        toggle->SetIsOnWithoutNotify(on);
    }
}

void MenuItem_Item::UpdateUI() {
    enoughGold = HudRules::Gold() >= item_cost;
    const bool active = IsActive();
    const bool window = HudRules::PurchaseWindowOpen();
    // Only a slot with a power invites a purchase: an empty slot (cost -1) would otherwise
    // keep the shop button pulsing for the whole purchase window.
    isPulsing = gEntityLinked != nullptr && !active && enoughGold && !isActivationPending &&
                HudRules::RoundCounter() >= 1 && window;
    // Brings the icon back to its base size; a pulse that stops midway would otherwise leave it
    // enlarged.
    if (!isPulsing) {
        ResetSizes();
    }
    SetIndicator(active);
    // Full colour means active, already bought, or affordable while purchases are open. An empty
    // slot matches neither branch and keeps its material.
    if (active || isActivationPending || (enoughGold && window && gEntityLinked != nullptr)) {
        SetIconGrey(false);
    } else if (gEntityLinked != nullptr) {
        SetIconGrey(true);
    }
    SubMenuPanel* panel = SubMenuPanel::instance.get();
    if (gEntityLinked != nullptr) {
        UpdateDurationImage();
        if (isPulsing && panel != nullptr) {
            if (!panel->isButtonShopPulseAlreadyDoneForThisTurn) {
                panel->SetButtonShopPulsing(true);
            }
            // Mask and icon are scaled by the same factor, between 1 and 1.2, so the icon keeps
            // its proportion to its frame.
            const float f = PulseFactor(panel->item_timerPulse, 0.7f, 1.2f);
            if (engine::RectTransform* mask = Mask()) {
                mask->SetSizeDelta({kMaskSize * f, kMaskSize * f});
            }
            if (engine::RectTransform* icon = Icon()) {
                icon->SetSizeDelta({kIconSize * f, kIconSize * f});
            }
        }
    }
    engine::Toggle* toggle = indicator.get();
    if (toggle != nullptr && toggle->isOn() && panel != nullptr) {
        if (auto* glow = dynamic_cast<engine::Image*>(toggle->graphic.get())) {
            // The alpha falls from 1 to 0.2 over the first 0.6 of the timer and climbs back over
            // the next 0.6: g = 0.3 gives 0.6, g = 0.6 gives 0.2 and g = 1.2 gives 1.
            const float g = panel->item_timerGlowFade;
            glow->color.a =
                g <= 0.6f ? 1.0f - 0.8f * (g / 0.6f) : 0.2f + 0.8f * ((g - 0.6f) / 0.6f);
        }
    }
}

// For a maximum of 3, a consumable reads "3 left" when active and "0/3" otherwise. A limited item
// with maximum 2 in round 5 reads "End round 7" when active and "2 round(s)" before that. Other
// types read "Permanent".
std::string MenuItem_Item::DurationText(GamePlayEntity_DurationType type, int32_t max, bool active,
                                        int32_t round) {
    switch (type) {
        case GamePlayEntity_DurationType::GPE_CONSUMABLE:
            return active ? std::to_string(max) + " left" : "0/" + std::to_string(max);
        case GamePlayEntity_DurationType::GPE_LIMITED_TIME:
            return active ? "End round " + std::to_string(max + round)
                          : std::to_string(max) + " round(s)";
        case GamePlayEntity_DurationType::GPE_PERMANENT:
        default:
            return "Permanent";
    }
}

void MenuItem_Item::UpdateDurationImage() {
    engine::GameObject* label = goDurationImage.get();
    if (label == nullptr || gEntityLinked == nullptr) {
        return;
    }
    if (auto* text = label->GetComponentInChildren<engine::Text>(true)) {
        text->SetText(DurationText(durationType, gEntityLinked->Get_DurationMaxValue(), IsActive(),
                                   ParseRound(SubMenuPanel::instance.get())));
    }
}

void MenuItem_Item::ShowDurationImage(bool changeColor) {
    engine::GameObject* label = goDurationImage.get();
    if (label == nullptr) {
        return;
    }
    label->SetActive(true);
    UpdateDurationImage();
    if (changeColor) {
        if (auto* text = label->GetComponentInChildren<engine::Text>(true)) {
            text->color = kDurationActiveColor;
        }
    }
}

// Only recolours the text to mark the end of the effect; the label itself stays visible.
void MenuItem_Item::HideDurationImage() {
    if (engine::GameObject* label = goDurationImage.get()) {
        if (auto* text = label->GetComponentInChildren<engine::Text>(true)) {
            text->color = kDurationEndedColor;
        }
    }
}

void MenuItem_Item::ShowCheckMark(bool shown) {
    ui::SetChildShown(transform(), "CheckMark", shown);
}

// Does not check the price or the turn, so callers must do that first. The activation is only
// pending afterwards, which is what lets a second click take it back through Cancel.
void MenuItem_Item::Buy(PLAYER_ID owner) {
    HudPowers::Current().ActivateEntity(owner, item_clientID, false);
    HudRules::RemoveGold(item_cost);
    isActivationPending = true;
    ShowCheckMark(true);
    isPulsing = false;
    FeedbackMenu_BuyItem::Spawn(transform()->localPosition().x, item_cost, false);
}

// Undoes Buy step by step and refunds the same item_cost. Callers first check that the power is
// still pending, since otherwise gold would be returned for an item already in use.
void MenuItem_Item::Cancel(PLAYER_ID owner) {
    HudPowers::Current().RemovePending(owner, gEntityLinked);
    HudRules::AddGold(item_cost);
    isActivationPending = false;
    ShowCheckMark(false);
    FeedbackMenu_BuyItem::Spawn(transform()->localPosition().x, item_cost, true);
}

void MenuItem_Item::OnClick() {
    // An empty slot (cost -1) sells nothing: buying it would add a gold piece.
    if (gEntityLinked == nullptr || IsActive()) {
        return;
    }
    const PLAYER_ID local = HudRules::LocalSide();
    HudPowers& powers = HudPowers::Current();
    // During the local side's turn this branch is taken but its inner test fails, so nothing
    // happens. Outside it, a click buys if nothing is pending yet and the gold suffices, and
    // otherwise falls to the cancel branch.
    if (!isActivationPending || HudRules::IsPlayerTurn()) {
        if (HudRules::Gold() >= item_cost && !HudRules::IsPlayerTurn()) {
            Buy(local);
            if (MatchTutorialHooks* tutorial = MatchTutorialHooks::InTutorial()) {
                tutorial->OnSelectedItem(this);
            }
        }
    } else if (powers.IsPending(local, gEntityLinked)) {
        Cancel(local);
        if (MatchTutorialHooks* tutorial = MatchTutorialHooks::InTutorial()) {
            tutorial->OnUnselectedItem(this);
        }
    }
    // Local mode acts for the power's own owner and has no turn test. During the local side's turn
    // the step above changes nothing, so the purchase or refund happens here.
    if (HudRules::IsLocalMode() && gEntityLinked != nullptr) {
        const PLAYER_ID owner = gEntityLinked->owner;
        if (isActivationPending) {
            if (powers.IsPending(owner, gEntityLinked)) {
                Cancel(owner);
            }
        } else if (HudRules::Gold() >= item_cost) {
            Buy(owner);
        }
    }
    // A bought item is pending, not active, so the indicator stays off until OnActivation or
    // UpdateUI turns it on.
    SetIndicator(false);
}

void MenuItem_Item::OnActivation() {
    SetIconGrey(false);
    SetIndicator(true);
    if (ItemReplayUI* clone = itemReplayClone.get()) {
        clone->OnActivate();
    }
}

// Reverses OnActivation, and the replay copy follows so that both show the same state.
void MenuItem_Item::OnEndActivation() {
    SetIconGrey(true);
    SetIndicator(false);
    if (ItemReplayUI* clone = itemReplayClone.get()) {
        clone->OnDeactivate();
    }
}

engine::Routine MenuItem_Item::waitBeforeShowToolTip() {
    co_await engine::WaitForSeconds(kTapSeconds);
    // The press has now lasted too long for a tap: clearing buyItem keeps the coming release from
    // buying, even when there is no tooltip to show.
    buyItem = false;
    // Each kind of slot keeps its power in its own field; an empty slot shows no tooltip.
    const bool hasPower = buttonState == ITEM_BUTTON_STATE::OPPONENT_ITEM
                              ? gEntityLinkedOnlyForOpponentItems != nullptr
                              : gEntityLinked != nullptr;
    if (showToolTip && hasPower) {
        if (ToolTips_Manager* tips = ToolTips_Manager::instance.get()) {
            tips->ShowToolTipItem(gameObject(), itemName, itemDesc);
        }
    }
}

void MenuItem_Item::OnPointerDown(engine::PointerEventData& eventData) {
    (void)eventData;
    showToolTip = true;
    buyItem = true;
    // The handle is kept so that OnPointerUp can stop the wait.
    iShowToolTip = StartCoroutine(waitBeforeShowToolTip());
}

void MenuItem_Item::OnPointerUp(engine::PointerEventData& eventData) {
    (void)eventData;
    // buyItem is still set only if the release came before kTapSeconds ran out.
    if (buyItem && isBuyable) {
        OnClick();
    }
    if (iShowToolTip) {
        // Without this, a tap would still bring up the tooltip after the finger has left.
        StopCoroutine(iShowToolTip);
    }
    showToolTip = false;
    buyItem = false;
    if (ToolTips_Manager* tips = ToolTips_Manager::instance.get()) {
        tips->HideToolTips();
    }
}

void MenuItem_Item::Register() {
    engine::ComponentRegistry::Register<MenuItem_Item>("MenuItem_Item")
        .Member("indicator", &MenuItem_Item::indicator)
        .Member("grayscaleMaterial", &MenuItem_Item::grayscaleMaterial)
        .Member("textLevel", &MenuItem_Item::textLevel)
        .Member("textRarity", &MenuItem_Item::textRarity)
        .Member("textName", &MenuItem_Item::textName)
        .Member("goDurationImage", &MenuItem_Item::goDurationImage)
        .Member("itemReplayClone", &MenuItem_Item::itemReplayClone);
}
