/*
 * Sells hero level-ups from a price list and applies the purchases later, in one timed batch. Init
 * loads the prices, and UpdateUI then decides from gold, turn and hero state whether the button is
 * live, grey or pulsing. OnClick takes the gold, counts one more pending level-up and moves to the
 * next price, which refreshes the button. ApplyPendingLevelUps starts a coroutine that hands the
 * pending count to PlayerControl one level at a time. Both coroutines run on HudRules' long-lived
 * host, not on the button.
 */
#include "match/control/hud/MenuItem_LevelUp.h"

#include "app/pools/QGSoundManager.h"
#include "app/texts/TextManager.h"
#include "core/Log.h"
#include "data/GDDefines.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "match/control/PlayerControl.h"
#include "match/control/hud/HudFeedbacks.h"
#include "match/control/hud/HudRules.h"
#include "match/control/hud/SubMenuPanel.h"
#include "match/session/MatchDefines.h"

namespace {
constexpr const char* kLog = "match.hud";
}  // namespace

// The padding lets index_cost run from 0 to 8 without a bounds check: prices {5, 8} become 5
// followed by eight times 8. A list longer than nine is kept whole, but its entries past index 8
// are not reached.
std::vector<int32_t> MenuItem_LevelUp::Prices() {
    std::vector<int32_t> costs;
    if (!MatchDefines::Has("LEVEL_UP_COSTS")) {
        return costs;
    }
    if (core::ListPtr list = GDDefines::GetArray("LEVEL_UP_COSTS")) {
        for (const core::Value& entry : *list) {
            // An entry that is not a number still takes its place as price 0, so the later prices
            // keep their index.
            costs.push_back(entry.IsNumber() ? entry.ToInt32() : 0);
        }
    }
    if (!costs.empty() && costs.size() <= static_cast<size_t>(kLastPriceIndex)) {
        // A configuration error of the defines: the missing prices repeat the last one.
        core::Log::Warning(
            kLog, "LEVEL_UP_COSTS holds " + std::to_string(costs.size()) + " prices, 9 expected");
        costs.resize(kLastPriceIndex + 1, costs.back());
    }
    return costs;
}

void MenuItem_LevelUp::Start() {
    Init();
}

void MenuItem_LevelUp::Init() {
    levelUpCosts = Prices();
    index_cost = 0;
    nb_PendingLevelUps = 0;
    isLevelingUp = false;
    isPulsing = false;
    // The list stays empty from here on, and UpdateUI, OnClick and IncreaseLevelUpCost each test
    // for that before they use a price.
    if (levelUpCosts.empty()) {
        // A match without level-up prices sells none.
        core::Log::Info(kLog, "no LEVEL_UP_COSTS: the level-up button stays off");
        DesactivateButton(true);
        return;
    }
    levelUp_cost = levelUpCosts[0];
    UpdateUI();
}

engine::Button* MenuItem_LevelUp::ButtonOf() const {
    return gameObject()->GetComponent<engine::Button>();
}

bool MenuItem_LevelUp::IsInteractable() const {
    const engine::Button* button = ButtonOf();
    return button != nullptr && button->interactable();
}

// Without the grayscale material the image has a null material, not a saved earlier one.
void MenuItem_LevelUp::SetGrey(bool grey) {
    if (engine::Image* image = imageLevelUp.get()) {
        image->material = grey ? grayscaleMaterial : nullptr;
    }
}

// The button and its "Image" child get the same absolute size, computed from the constants, so
// repeated calls do not accumulate.
void MenuItem_LevelUp::SetSize(float factor) {
    const core::Vector2 size{kWidth * factor, kHeight * factor};
    if (auto* rect = dynamic_cast<engine::RectTransform*>(transform())) {
        rect->SetSizeDelta(size);
    }
    if (engine::Transform* child = transform()->Find("Image")) {
        if (auto* rect = dynamic_cast<engine::RectTransform*>(child)) {
            rect->SetSizeDelta(size);
        }
    }
}

void MenuItem_LevelUp::UpdateUI() {
    if (levelUpCosts.empty()) {
        return;
    }
    if (engine::Text* text = textCost.get()) {
        text->SetText(std::to_string(levelUp_cost));
    }
    enoughGold = HudRules::Gold() >= levelUp_cost;
    const PlayerControl* control = PlayerControl::Instance();
    // The pending count goes into the question because bought levels are not yet applied to the
    // heroes: without it the button would go on selling levels they cannot take.
    if (control == nullptr || !control->isLevelUpPossible(nb_PendingLevelUps)) {
        DesactivateButton(false);
        // The badge says why a grey button takes no gold: no hero has a level left to gain.
        if (engine::Text* text = textCost.get(); text != nullptr && control != nullptr) {
            text->SetText(TextManager::Tr("_TOOLTIP_LEVEL_MAX", "Level Max"));
        }
        return;
    }
    // Online, buying is shut during the own turn; in local mode it stays open in that turn too.
    const bool ownTurnOnline = HudRules::IsPlayerTurn() && !HudRules::IsLocalMode();
    if (!enoughGold || ownTurnOnline) {
        // With enough gold but a closed purchase window, or in round 0, neither branch runs and
        // the button keeps its present state.
        DesactivateButton(false);
    } else if (HudRules::PurchaseWindowOpen() && HudRules::RoundCounter() > 0) {
        if (engine::Button* button = ButtonOf()) {
            button->SetInteractable(true);
        }
        SetGrey(false);
        isPulsing = true;
    }
    if (isPulsing) {
        SubMenuPanel* panel = SubMenuPanel::instance.get();
        if (panel != nullptr) {
            if (!panel->isButtonShopPulseAlreadyDoneForThisTurn) {
                panel->SetButtonShopPulsing(true);
            }
            // The shop panel's shared timer drives the pulse. The factor climbs from 1 to 1.15 in
            // the first 0.35 s and falls back to 1 at 0.7 s: t = 0.175 gives 1.075, t = 0.525
            // gives 1.075 again.
            const float t = panel->item_timerPulse;
            const float f =
                t <= 0.35f ? 1.0f + 0.15f * (t / 0.35f) : 1.15f - 0.15f * ((t - 0.35f) / 0.35f);
            SetSize(f);
        }
    }
}

void MenuItem_LevelUp::DesactivateButton(bool isPermanent) {
    if (engine::Button* button = ButtonOf()) {
        button->SetInteractable(false);
    }
    SetGrey(true);
    isPulsing = false;
    // Clearing isPulsing stops further resizing, so the size must be put back here or the button
    // would freeze in mid-pulse.
    SetSize(1.0f);
    if (isPermanent) {
        if (engine::Image* image = imageLevelUp.get()) {
            image->gameObject()->SetActive(false);
        }
        if (engine::Transform* badge = transform()->Find("Cost_Image")) {
            badge->gameObject()->SetActive(false);
        }
    }
}

// Gold and turn are tested again at the click, since the button's look dates from the last
// UpdateUI.
void MenuItem_LevelUp::OnClick() {
    if (levelUpCosts.empty() || HudRules::Gold() < levelUp_cost ||
        (HudRules::IsPlayerTurn() && !HudRules::IsLocalMode())) {
        return;
    }
    nb_PendingLevelUps += 1;
    // The price is kept before IncreaseLevelUpCost overwrites levelUp_cost; the gold text must
    // show what was paid.
    const int32_t paid = levelUp_cost;
    HudRules::RemoveGold(paid);
    if (engine::Behaviour* host = HudRules::LongLivedHost()) {
        host->StartCoroutine(FeedbackBuyLevelAfterDelay(transform()->localPosition().x, paid));
    }
    // This comes after the gold and the pending count have changed, because the refresh inside it
    // reads both. With 20 gold and prices 5 then 8, the refresh compares 15 with 8.
    IncreaseLevelUpCost();
    LevelUpFeedbackMenu::Spawn();
    if (QGSoundManager* sounds = QGSoundManager::instance().get()) {
        sounds->Play("AudioS HeroCollision");
    }
}

void MenuItem_LevelUp::IncreaseLevelUpCost() {
    // From index 8 on, each further purchase costs the same last price.
    if (index_cost >= kLastPriceIndex || levelUpCosts.empty()) {
        return;
    }
    index_cost += 1;
    levelUp_cost = levelUpCosts[static_cast<size_t>(index_cost)];
    UpdateUI();
}

// Static, with both values passed by copy, so nothing of the button is read after the wait.
engine::Routine MenuItem_LevelUp::FeedbackBuyLevelAfterDelay(float x, int32_t cost) {
    co_await engine::WaitForSeconds(kFeedbackDelay);
    FeedbackMenu_BuyItem::Spawn(x, cost, false);
}

void MenuItem_LevelUp::ApplyPendingLevelUps() {
    if (nb_PendingLevelUps <= 0) {
        return;
    }
    isLevelingUp = true;
    if (engine::Behaviour* host = HudRules::LongLivedHost()) {
        host->StartCoroutine(LevelUpSequence(engine::Ref<MenuItem_LevelUp>(this)));
    }
}

engine::Routine MenuItem_LevelUp::LevelUpSequence(engine::Ref<MenuItem_LevelUp> self) {
    // The count is copied first, so the remaining levels are still applied if the button
    // disappears during a wait. Three pending levels are applied at 0, 0.7 and 1.4 s, and the
    // closing steps follow at 2.1 s.
    const int32_t n = self ? self->nb_PendingLevelUps : 0;
    for (int32_t i = 0; i < n; ++i) {
        if (self) {
            self->nb_PendingLevelUps -= 1;
        }
        if (PlayerControl* control = PlayerControl::Instance()) {
            control->ApplyLevelUp();
        }
        co_await engine::WaitForSeconds(kApplySeconds);
    }
    if (self) {
        self->nb_PendingLevelUps = 0;
        self->isLevelingUp = false;
    }
    if (PlayerControl* control = PlayerControl::Instance()) {
        // Called once after the whole batch, when isLevelingUp is already false.
        control->CheckAllHeroesInactive("LevelUp", false);
    }
}

const engine::MethodTable& MenuItem_LevelUp::Methods() const {
    static const engine::MethodTable table =
        engine::MethodTable(&Behaviour::Methods()).Add("OnClick", &MenuItem_LevelUp::OnClick);
    return table;
}

void MenuItem_LevelUp::Register() {
    engine::ComponentRegistry::Register<MenuItem_LevelUp>("MenuItem_LevelUp")
        .Member("grayscaleMaterial", &MenuItem_LevelUp::grayscaleMaterial)
        .Member("textCost", &MenuItem_LevelUp::textCost)
        .Member("imageLevelUp", &MenuItem_LevelUp::imageLevelUp);
}
