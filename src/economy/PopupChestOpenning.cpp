#include "economy/PopupChestOpenning.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/bus/Messenger.h"
#include "app/shell/GameManager.h"
#include "app/texts/TextManager.h"
#include "app/util/HashtableExtensions.h"
#include "core/Log.h"
#include "data/ChestDatas.h"
#include "data/EntityCollectionDatas.h"
#include "data/EntityDatas.h"
#include "data/EntityHeroDatas.h"
#include "data/HeroCollectionDatas.h"
#include "economy/CurrencyBalance.h"
#include "economy/EconomyPopupBuilder.h"
#include "economy/PlayerWallets.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lobby/LobbyLinks.h"
#include "tutorial/TutorialMainMenu.h"

namespace {

using HT = HashtableExtensions;
using Won = PopupChestOpenning::EntityWonData;

constexpr const char* kDomain = "economy";

bool Bus(const char* name) {
    return Messenger::eventTable().contains(name);
}

// Copies needed for the card's next tier, 0 at its top tier or for an unknown card.
int32_t RequiredFor(const Won& won, int32_t& maxTier) {
    const auto entity = EntityDatas::instance().GetEntity(won.entityID);
    maxTier = entity ? entity->GetMaxTier() : 0;
    if (!entity || won.currentTier >= maxTier) {
        return 0;
    }
    const auto* next = entity->tiers.Find(won.currentTier + 1);
    return next ? next->quantityRequired : 0;
}

std::string LevelText(const std::string& value) {
    return TextManager::Tr("_TXT_LEVEL", "LEVEL {0}", {value});
}

// Catches the content of a chest whose pop-up went before it arrived, applies it to the
// collection and goes. It sits on the long-lived GameManager object.
class LateChestContent : public engine::Behaviour {
public:
    // Long enough for every resend of an open command; a content later than that is not this
    // chest's.
    static constexpr float kWaitSeconds = 300.0f;

    int32_t chestType = -1;
    float waited = 0.0f;

    void Listen(int32_t type) {
        chestType = type;
        Messenger::AddListener(ChestDatas::OPEN_CHEST_REWARD, this, &LateChestContent::OnContent);
    }
    void OnContent(core::TablePtr table) {
        if (!table) {
            return;
        }
        // Another chest's content (one with its own pop-up) is not ours.
        if (table->Contains("chest_type") && HT::getInt(*table, "chest_type") != chestType) {
            return;
        }
        PopupChestOpenning::ApplyToCollection(*table);
        engine::Object::Destroy(this);
        chestType = -2;  // taken
    }
    void Update() override {
        waited += engine::Time::unscaledDeltaTime();
        if (waited >= kWaitSeconds) {
            engine::Object::Destroy(this);
        }
    }
    void OnDestroy() override {
        if (Bus(ChestDatas::OPEN_CHEST_REWARD.name)) {
            Messenger::RemoveListener(ChestDatas::OPEN_CHEST_REWARD, this,
                                      &LateChestContent::OnContent);
        }
    }
};

}  // namespace

PopupChestOpenning* PopupChestOpenning::Show(int32_t chest_type, Action confirmCallback,
                                             Action closeCallback, bool force) {
    economy::PopupParts parts = economy::BuildPopupParts("Popup Chest Openning");
    engine::Transform* t = parts.root->transform();
    auto* popup = parts.root->AddComponent<PopupChestOpenning>();
    popup->titleText = parts.title;
    popup->messageText = parts.message;
    popup->confirmButton = parts.confirm;
    popup->confirmTitleButtonText = parts.confirmCaption;
    popup->closeButton = parts.close;
    popup->nbCardInChestTxt = economy::AddText("Counter", t, {-380.0f, 240.0f}, {100.0f, 60.0f});
    popup->amountWon = economy::AddText("AmountWon", t, {0.0f, 160.0f}, {400.0f, 60.0f});
    popup->entityPanel = engine::GameObject::CreateUI("EntityPanel", t);
    engine::Transform* e = popup->entityPanel->transform();
    popup->entityName = economy::AddText("Name", e, {0.0f, 80.0f}, {600.0f, 60.0f});
    popup->entityRarity = economy::AddText("Rarity", e, {0.0f, 30.0f}, {600.0f, 40.0f});
    popup->entityLevel = economy::AddText("Level", e, {0.0f, -20.0f}, {600.0f, 40.0f});
    popup->entityCounterText = economy::AddText("CounterText", e, {0.0f, -70.0f}, {600.0f, 40.0f});
    engine::GameObject* bar = engine::GameObject::CreateUI("Bar", e);
    popup->entityCounterImage = bar->AddComponent<engine::Image>();
    popup->newCardFeedback = engine::GameObject::CreateUI("New", e);
    popup->currencyPanel = engine::GameObject::CreateUI("CurrencyPanel", t);
    engine::Transform* c = popup->currencyPanel->transform();
    popup->currencyName = economy::AddText("Name", c, {0.0f, 80.0f}, {600.0f, 60.0f});
    popup->currencyBalance = economy::AddText("Balance", c, {0.0f, 0.0f}, {600.0f, 60.0f});
    popup->nextBtn = economy::AddButton("NextButton", t, {0.0f, -100.0f}, {860.0f, 200.0f});
    popup->nextBtn->onClick.AddListener([ref = engine::Ref<PopupChestOpenning>(popup)] {
        if (PopupChestOpenning* p = ref.get()) {
            p->ShowNextEntityWon();
        }
    });
    // The chest's pop-up has no confirm step: a tap anywhere on it steps.
    parts.confirm->gameObject()->SetActive(false);
    parts.close->gameObject()->SetActive(false);
    parts.root->SetActive(true);

    popup->chestType = chest_type;
    const core::Value info = ChestDatas::instance().GetChestInfo(chest_type);
    if (info.IsTable()) {
        popup->SetTitle(HT::getString(info, "name").value_or(""));
    }
    Messenger::AddListener(ChestDatas::OPEN_CHEST_REWARD, popup,
                           &PopupChestOpenning::receiveChestDatas);
    popup->listening_ = true;
    popup->SetConfirmCallback(std::move(confirmCallback));
    popup->SetCloseCallback(std::move(closeCallback));
    popup->forced = force;
    popup->Popup::Show();
    return popup;
}

void PopupChestOpenning::OnDestroy() {
    PopupAlert::OnDestroy();
    if (!listening_) {
        return;
    }
    listening_ = false;
    // The bus may have been emptied by a scene change since.
    if (Bus(ChestDatas::OPEN_CHEST_REWARD.name)) {
        Messenger::RemoveListener(ChestDatas::OPEN_CHEST_REWARD, this,
                                  &PopupChestOpenning::receiveChestDatas);
    }
    // Closed by the player before its content came: the cards still reach the collection.
    // (A request that failed brings no content to wait for.)
    if (!chestDatas && !requestFailed_) {
        if (GameManager* manager = GameManager::instance().get()) {
            manager->gameObject()->AddComponent<LateChestContent>()->Listen(chestType);
        }
    }
}

void PopupChestOpenning::CloseAfterFailure() {
    requestFailed_ = true;
    Close();
}

void PopupChestOpenning::PopupHaveBeenActivated() {
    PopupAlert::PopupHaveBeenActivated();
    entityPanel->SetActive(false);
    currencyPanel->SetActive(false);
    amountWon->gameObject()->SetActive(false);
    nbCardInChestTxt->gameObject()->SetActive(false);
    if (!contentShown && !reveal_.isRunning() && !waiting_.isRunning()) {
        if (engine::Animator* animator = cardAndChestAnimator.get()) {
            animator->SetTrigger(CHEST_POP_TRIGGER);
        }
        reveal_ = StartCoroutine(ChestPop());
    }
}

engine::Routine PopupChestOpenning::ChestPop() {
    co_await engine::WaitForSeconds(kChestPopSeconds);
    reveal_ = {};
    ShowChestContent();
}

void PopupChestOpenning::receiveChestDatas(core::TablePtr table) {
    if (table && !chestDatas) {
        chestDatas = std::move(table);
    }
}

void PopupChestOpenning::ShowChestContent() {
    if (contentShown) {
        return;
    }
    if (chestDatas) {
        SetDatas(*chestDatas);
        ShowNextEntityWon();
        return;
    }
    // Hosted by the pop-up itself: it ends with it (its late content is caught on destroy).
    waiting_ = StartCoroutine(WaitChestDatas());
}

engine::Routine PopupChestOpenning::WaitChestDatas() {
    while (!chestDatas) {
        co_await engine::NextFrame();
    }
    waiting_ = {};
    ShowChestContent();
}

std::vector<Won> PopupChestOpenning::ApplyToCollection(const core::Table& table) {
    std::vector<Won> won;
    const core::Value& entities = table.Get("entities");
    if (!entities.IsList()) {
        return won;
    }
    EntityCollectionDatas& collection = EntityCollectionDatas::instance();
    for (const core::Value& pair : *entities.AsList()) {
        int32_t id = 0;
        int32_t quantity = 0;
        try {
            if (!pair.IsList() || pair.AsList()->Count() < 2) {
                throw FormatException("a card of the chest is not an [id, quantity] pair");
            }
            id = HT::getInt(core::Value::Table({{"v", pair.AsList()->At(0)}}), "v");
            quantity = HT::getInt(core::Value::Table({{"v", pair.AsList()->At(1)}}), "v");
        } catch (const std::exception& error) {
            core::Log::Warning(kDomain, std::string("chest content: ") + error.what());
            continue;
        }
        if (quantity < 0 || quantity > 1000000) {
            core::Log::Warning(kDomain, "chest content: a quantity out of range");
            continue;
        }
        const auto entity = EntityDatas::instance().GetEntity(id);
        if (!entity) {
            continue;  // not in the catalogue
        }
        Won w;
        w.entityID = id;
        w.quantityWon = quantity;
        w.rarity = entity->rarity;
        if (const auto owned = collection.GetEntityCollection(id)) {
            w.currentTier = owned->tier;
            w.currentQuantity = owned->quantity;
            owned->quantity = static_cast<int32_t>(
                std::min<int64_t>(int64_t{owned->quantity} + quantity, 1000000000));
        } else {
            w.isNew = true;
            LobbyLinks::Current().IncrNbNewEntityNotifValue();
            collection.AddNewEntityToCollection(id, quantity);
            if (EntityHeroDatas::instance().Contains(id)) {
                HeroCollectionDatas::instance().AddNewHeroToCollection(id);
            }
        }
        won.push_back(w);
        Messenger::Broadcast(REFRESH_ENTITY_INFO, id);
    }
    return won;
}

void PopupChestOpenning::SetDatas(const core::Table& table) {
    chestType = HT::isSet(table, "chest_type") ? HT::getInt(table, "chest_type") : chestType;
    currentEntityDisplay = 0;
    softCurrencyReward = 0;
    hardCurrencyReward = 0;
    const core::Value& currency = table.Get("currency_reward");
    if (currency.IsTable()) {
        softCurrencyReward = std::max(0, HT::getInt(currency, "softCurrency"));
        hardCurrencyReward = std::max(0, HT::getInt(currency, "hardCurrency"));
    }
    countPerEntityWon = ApplyToCollection(table);
    contentShown = true;
    // Written after the cards too: a chest without cards would otherwise keep a stale count.
    WriteCounter();
}

void PopupChestOpenning::WriteCounter() {
    const int32_t steps = (softCurrencyReward != 0 ? 1 : 0) + (hardCurrencyReward != 0 ? 1 : 0) +
                          static_cast<int32_t>(countPerEntityWon.size());
    nbCardInChestTxt->SetText(std::to_string(steps));
}

void PopupChestOpenning::DecrementCounter() {
    int32_t n = 0;
    try {
        n = std::stoi(nbCardInChestTxt->text());
    } catch (const std::exception&) {
        n = 0;
    }
    nbCardInChestTxt->SetText(std::to_string(std::max(0, n - 1)));
}

void PopupChestOpenning::ShowNextEntityWon() {
    if (!contentShown) {
        return;  // nothing to step through before the content
    }
    if (reveal_.isRunning()) {
        SkipAnim();
    }
    nbCardInChestTxt->gameObject()->SetActive(true);
    nextBtn->SetInteractable(true);
    amountWon->gameObject()->SetActive(true);
    const int32_t cards = static_cast<int32_t>(countPerEntityWon.size());
    if (softCurrencyReward == 0 && hardCurrencyReward == 0 && currentEntityDisplay >= cards) {
        Popup::Close(false);
        // The opening pop-up is only ever shown in the lobby: no check for its hub's scene.
        if (TutorialMainMenu* tutorial = TutorialMainMenu::Raise()) {
            tutorial->OnChestOpened();
        }
        return;
    }
    if (softCurrencyReward != 0 || hardCurrencyReward != 0) {
        const bool gold = softCurrencyReward != 0;
        const int32_t type =
            gold ? CurrencyBalance::TYPE_CURRENCY_SOFT : CurrencyBalance::TYPE_CURRENCY_HARD;
        const int32_t amount = gold ? softCurrencyReward : hardCurrencyReward;
        currencyPanel->SetActive(true);
        entityPanel->SetActive(false);
        currentRewardIsEntity = false;
        amountWon->SetText("+" + std::to_string(amount));
        currencyName->SetText(gold ? TextManager::Tr("_SOFT_REWARD_NAME_TXT", "Gold resource")
                                   : TextManager::Tr("_HARD_REWARD_NAME_TXT", "Gem resource"));
        CurrencyBalance* wallet = PlayerWallets::Get(type);
        const int32_t validated = wallet ? wallet->GetValidatedAmount() : 0;
        currencyBalance->SetText(std::to_string(validated));
        reveal_ = StartCoroutine(AnimCurrencyWon(validated, amount));
        if (wallet) {
            const int64_t credited = int64_t{validated} + amount;
            wallet->InitBalance(static_cast<int32_t>(
                std::min<int64_t>(credited, std::numeric_limits<int32_t>::max())));
        }
        (gold ? softCurrencyReward : hardCurrencyReward) = 0;
        return;
    }
    currentRewardIsEntity = true;
    currencyPanel->SetActive(false);
    entityPanel->SetActive(true);
    const Won& won = countPerEntityWon[static_cast<size_t>(currentEntityDisplay)];
    amountWon->SetText("x" + std::to_string(won.quantityWon));
    reveal_ = StartCoroutine(AnimEntityWon(currentEntityDisplay));
    ++currentEntityDisplay;
}

engine::Routine PopupChestOpenning::AnimCurrencyWon(int32_t currentAmount, int32_t amountWonValue) {
    DecrementCounter();
    const float duration = 0.6f;
    float elapsed = 0.0f;
    while (elapsed < duration) {
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
        const float f = std::min(1.0f, elapsed / duration);
        currencyBalance->SetText(
            std::to_string(currentAmount + static_cast<int32_t>(float(amountWonValue) * f)));
    }
    currencyBalance->SetText(std::to_string(currentAmount + amountWonValue));
    reveal_ = {};
}

engine::Routine PopupChestOpenning::AnimEntityWon(int32_t entityIndex) {
    const Won won = countPerEntityWon[static_cast<size_t>(entityIndex)];
    DecrementCounter();
    const auto entity = EntityDatas::instance().GetEntity(won.entityID);
    std::string name = entity && entity->name ? *entity->name : std::string();
    const bool hero = EntityHeroDatas::instance().Contains(won.entityID);
    if (hero) {
        const auto data = EntityHeroDatas::instance().GetHero(won.entityID);
        if (data && data->caption) {
            name += " - " + *data->caption;
        }
    }
    entityName->SetText(name);
    entityRarity->gameObject()->SetActive(!hero);
    if (!hero) {
        entityRarity->SetText(TextManager::Tr("_TXT_RARITY_" + std::to_string(won.rarity),
                                              std::to_string(won.rarity)));
    }
    newCardFeedback->SetActive(won.isNew);
    int32_t maxTier = 0;
    const int32_t required = RequiredFor(won, maxTier);
    const int32_t owned = won.currentQuantity;
    const int32_t reached = owned + won.quantityWon;
    const bool atMax = maxTier < won.currentTier + 1;
    entityCounterText->SetText(atMax ? std::to_string(owned)
                                     : std::to_string(owned) + " / " + std::to_string(required));
    entityLevel->SetText(
        LevelText(atMax ? TextManager::Tr("_TXT_MAX", "MAX") : std::to_string(won.currentTier)));
    entityCounterImage->SetFillAmount(atMax || required == 0 ? 1.0f
                                                             : float(owned) / float(required));
    // The card comes out of the chest, then shows.
    entityPanel->SetActive(false);
    amountWon->gameObject()->SetActive(false);
    if (engine::Animator* animator = cardAndChestAnimator.get()) {
        animator->SetTrigger(CARD_OUT_TRIGGER);
    }
    co_await engine::WaitForSecondsRealtime(0.135f);
    entityPanel->SetActive(true);
    amountWon->gameObject()->SetActive(true);
    co_await engine::WaitForSecondsRealtime(0.265f);
    const float duration = 0.6f;
    float elapsed = 0.0f;
    while (elapsed < duration) {
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
        const float f = std::min(1.0f, elapsed / duration);
        const int32_t shown = owned + static_cast<int32_t>(float(reached - owned) * f);
        entityCounterText->SetText(atMax
                                       ? std::to_string(shown)
                                       : std::to_string(shown) + " / " + std::to_string(required));
        if (!atMax && required > 0) {
            entityCounterImage->SetFillAmount(float(shown) / float(required));
        }
    }
    reveal_ = {};
    ShowEntityFinal(won);
}

void PopupChestOpenning::ShowEntityFinal(const Won& won) {
    entityPanel->SetActive(true);
    amountWon->gameObject()->SetActive(true);
    int32_t maxTier = 0;
    const int32_t required = RequiredFor(won, maxTier);
    const int32_t reached = won.currentQuantity + won.quantityWon;
    if (maxTier < won.currentTier + 1) {
        entityCounterText->SetText(std::to_string(reached));
        entityLevel->SetText(LevelText(TextManager::Tr("_TXT_MAX", "MAX")));
        entityCounterImage->SetFillAmount(1.0f);
        return;
    }
    entityCounterText->SetText(std::to_string(reached) + " / " + std::to_string(required));
    entityLevel->SetText(LevelText(std::to_string(won.currentTier)));
    entityCounterImage->SetFillAmount(required > 0 ? float(reached) / float(required) : 1.0f);
    if (reached >= required && won.currentQuantity < required) {
        LobbyLinks::Current().IncrNbEntityUpgradableNotifValue();
    }
}

void PopupChestOpenning::SkipAnim() {
    const bool card = currentRewardIsEntity;
    StopCoroutine(reveal_);
    reveal_ = {};
    if (card && currentEntityDisplay >= 1) {
        ShowEntityFinal(countPerEntityWon[static_cast<size_t>(currentEntityDisplay - 1)]);
    }
}

void PopupChestOpenning::CloseWithBackButton() {
    if (!contentShown) {
        // Before the content there is nothing to step through: keep the back entry offered.
        Messenger::Broadcast(
            GameManager::ADD_POPUP_BACK_FUNCTION,
            GameManager::BackFunction(this, &PopupChestOpenning::CloseWithBackButton));
        return;
    }
    ShowNextEntityWon();
    if (currentEntityDisplay < static_cast<int32_t>(countPerEntityWon.size()) - 1) {
        Messenger::Broadcast(
            GameManager::ADD_POPUP_BACK_FUNCTION,
            GameManager::BackFunction(this, &PopupChestOpenning::CloseWithBackButton));
    }
}
