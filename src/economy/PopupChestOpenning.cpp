/*
 * Builds the chest-opening pop-up in code and steps the player through what the chest held. Show
 * subscribes to the reward event and starts the chest's pop, whose end calls ShowChestContent;
 * that uses the stored content or waits for it. SetDatas adds the cards to the collection at once,
 * so the card steps only display the result. Each tap runs ShowNextEntityWon, which finishes a
 * running reveal, then shows gold, gems and the cards in turn and closes at the end. If the pop-up
 * goes before its content, a listener on the GameManager object applies the cards instead.
 */
#include "economy/PopupChestOpenning.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/bus/Messenger.h"
#include "app/pictures/AsyncImage.h"
#include "app/pictures/Palette.h"
#include "app/pictures/SpriteManager.h"
#include "app/pools/PopupSounds.h"
#include "app/shell/GameManager.h"
#include "app/texts/TextManager.h"
#include "app/util/HashtableExtensions.h"
#include "core/Log.h"
#include "data/ChestDatas.h"
#include "data/CurrencyBalance.h"
#include "data/EntityCollectionDatas.h"
#include "data/EntityDatas.h"
#include "data/EntityHeroDatas.h"
#include "data/HeroCollectionDatas.h"
#include "economy/EconomyPopupBuilder.h"
#include "economy/PlayerWallets.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "lobby/api/LobbyLinks.h"
#include "match/api/GameConstants.h"
#include "tutorial/api/TutorialLobbyHooks.h"

namespace {

using HT = HashtableExtensions;
using Won = PopupChestOpenning::EntityWonData;

constexpr const char* kDomain = "economy";

// Guards the removal of a listener, since the event may have left the bus table by then.
bool Bus(const char* name) {
    return Messenger::eventTable().contains(name);
}

// Copies needed for the card's next tier, 0 at its top tier or for an unknown card.
int32_t RequiredFor(const Won& won, int32_t& maxTier) {
    const auto entity = EntityDatas::instance().GetEntity(won.entityID);
    maxTier = entity ? entity->GetMaxTier() : 0;
    // The top tier is written before this return because callers compare it with the card's tier
    // to choose the "MAX" display.
    if (!entity || won.currentTier >= maxTier) {
        return 0;
    }
    // The requirement is stored with the tier to be reached: a card at tier 2 reads the row of
    // tier 3. A missing row gives 0, which callers show as a full bar.
    const auto* next = entity->tiers.Find(won.currentTier + 1);
    return next ? next->quantityRequired : 0;
}

std::string LevelText(const std::string& value) {
    return TextManager::Tr("_TXT_LEVEL", "LEVEL {0}", {value});
}

void PlaySound(const char* name) {
    PopupSounds::Current().Play(name);
}

const Palette* ThePalette() {
    // Null without a manager, in which case Paint leaves the text in the colour it had.
    const GameManager* manager = GameManager::instance().get();
    return manager ? manager->palette.get() : nullptr;
}

// Takes the colour as a pointer to a member, so callers can name one without first checking that a
// palette exists.
void Paint(engine::Text* text, core::Color Palette::*colour) {
    if (const Palette* palette = ThePalette(); palette && text) {
        text->color = palette->*colour;
    }
}

using economy::LoadPicture;

// The pop-up's dark ink on its light panel, centred.
engine::Text* Ink(engine::Text* text, int32_t fontSize) {
    text->color = core::Color(0.12f, 0.15f, 0.2f);
    text->fontSize = fontSize;
    text->alignment = engine::TextAnchor::MiddleCenter;
    // Labels do not catch taps, so they cannot keep one from the button that steps through the
    // chest.
    text->raycastTarget = false;
    return text;
}

void Place(engine::GameObject* go, core::Vector2 position, core::Vector2 size) {
    // The cast holds only for objects made with CreateUI or otherwise given a rect transform.
    auto* rect = static_cast<engine::RectTransform*>(go->transform());
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
}

void SetScale(engine::Transform* t, float s) {
    t->SetLocalScale({s, s, 1.0f});
}

AsyncImage* AddPicture(const char* name, engine::Transform* parent, core::Vector2 position,
                       core::Vector2 size) {
    engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
    auto* rect = static_cast<engine::RectTransform*>(go->transform());
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    go->AddComponent<engine::RawImage>();
    return go->AddComponent<AsyncImage>();
}

// A one-shot burst, kept inactive as the template of an effect.
engine::GameObject* AddEffect(const char* name, engine::Transform* parent, int32_t count,
                              bool destroyWhenDone) {
    engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
    go->SetActive(false);  // set up before it may play
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->main.duration = 1.0f;
    ps->main.loop = false;
    ps->main.startLifetime = 0.8f;
    ps->main.playOnAwake = false;
    // A copy that nobody keeps track of must remove itself when it ends; the others are destroyed
    // through DestroyEffects.
    ps->main.stopAction = destroyWhenDone ? engine::ParticleSystemStopAction::Destroy
                                          : engine::ParticleSystemStopAction::None;
    // With no steady rate, the single burst at time 0 is the only source of particles.
    ps->emission.rateOverTime = 0.0f;
    ps->emission.bursts = {engine::ParticleBurst{0.0f, count, 1, 0.01f}};
    return go;
}

// The pop-up's own chest and card animation: the chest pops in from its waiting place and, at
// the end of its pop, calls ChestPopEnd; each card rises out of the chest.
constexpr const char* kChestAnimation = R"({
  "parameters": [{"name": "ChestPop", "type": "Trigger"},
                 {"name": "EntityGetOutOfChest", "type": "Trigger"}],
  "clips": {
    "Pop": {"length": 0.6,
      "curves": [
        {"path": "Chest", "property": "anchoredPosition.x", "keys": [[0, 0], [0.6, 0]]},
        {"path": "Chest", "property": "anchoredPosition.y", "keys": [[0, 0], [0.6, 0]]},
        {"path": "Chest", "property": "scale.x", "keys": [[0, 0], [0.4, 1.2], [0.6, 1]]},
        {"path": "Chest", "property": "scale.y", "keys": [[0, 0], [0.4, 1.2], [0.6, 1]]}],
      "events": [{"time": 0.6, "function": "ShowChestContent"}]},
    "CardOut": {"length": 0.4,
      "curves": [
        {"path": "Card", "property": "anchoredPosition.y", "keys": [[0, -60], [0.135, -60], [0.4, 0]]},
        {"path": "Card", "property": "scale.x", "keys": [[0, 0.3], [0.135, 0.3], [0.4, 1]]},
        {"path": "Card", "property": "scale.y", "keys": [[0, 0.3], [0.135, 0.3], [0.4, 1]]}]}},
  "layers": [{"name": "Base Layer", "states": [
    {"name": "Closed", "transitions": [{"to": "Pop",
      "conditions": [{"parameter": "ChestPop", "mode": "If"}]}]},
    {"name": "Pop", "clip": "Pop", "transitions": [{"to": "Opened", "hasExitTime": true,
      "exitTime": 1}]},
    {"name": "Opened", "transitions": [{"to": "CardOut",
      "conditions": [{"parameter": "EntityGetOutOfChest", "mode": "If"}]}]},
    {"name": "CardOut", "clip": "CardOut", "transitions": [{"to": "Opened",
      "hasExitTime": true, "exitTime": 1}]}]}]})";

// Catches the content of a chest whose pop-up went before it arrived, applies it to the
// collection and goes. It sits on the long-lived GameManager object.
class LateChestContent : public engine::Behaviour {
public:
    // Long enough for every resend of an open command; a content later than that is not this
    // chest's.
    static constexpr float kWaitSeconds = 300.0f;

    int32_t chestType = -1;
    float waited = 0.0f;

    // The type is set before subscribing, so that the first content to arrive is already compared
    // with the right chest.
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
        // The component may still be listening for a moment after Destroy. No chest has the type
        // -2, so a further content that names its type is turned away.
        chestType = -2;  // taken
    }
    void Update() override {
        // Unscaled time keeps the wait running out even while the game's time scale is zero.
        waited += engine::Time::unscaledDeltaTime();
        if (waited >= kWaitSeconds) {
            engine::Object::Destroy(this);
        }
    }
    void OnDestroy() override {
        // Runs both after the content was taken and after the wait ran out, so the listener is
        // removed in one place.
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
    // The chest and the card coming out of it, animated together.
    engine::GameObject* stage = engine::GameObject::CreateUI("ChestAndCard", t);
    static_cast<engine::RectTransform*>(stage->transform())->SetAnchoredPosition({0.0f, 60.0f});
    // "Chest" here and "Card" below are the paths used by the curves of kChestAnimation, relative
    // to the stage that carries the animator. Renaming either object detaches it from its
    // animation.
    popup->chestImg = AddPicture("Chest", stage->transform(), {0.0f, 0.0f}, {300.0f, 300.0f});
    engine::GameObject* card = engine::GameObject::CreateUI("Card", stage->transform());
    popup->entityImg = AddPicture("Picture", card->transform(), {0.0f, 0.0f}, {220.0f, 300.0f});
    auto* animator = stage->AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(
        engine::AnimatorController::FromJson("ChestOpening", kChestAnimation));
    popup->cardAndChestAnimator = animator;
    // The clip's event calls a method on the animator's own object, so this component has to sit
    // on the stage and know its pop-up. PopEndsOnItsOwn checks for exactly this link.
    stage->AddComponent<ChestPopEnd>()->popupChestOpenning = popup;

    // The counter is shown and hidden through this holder, which other methods reach as the text's
    // parent; the text must stay its direct child.
    engine::GameObject* holder = engine::GameObject::CreateUI("CounterHolder", t);
    static_cast<engine::RectTransform*>(holder->transform())
        ->SetAnchoredPosition({-380.0f, 240.0f});
    popup->nbCardInChestTxt =
        Ink(economy::AddText("Counter", holder->transform(), {0.0f, 0.0f}, {100.0f, 60.0f}), 32);
    popup->amountWon = economy::AddText("AmountWon", t, {0.0f, 160.0f}, {400.0f, 60.0f});
    popup->amountWon->alignment = engine::TextAnchor::MiddleCenter;
    popup->amountWon->fontSize = 40;
    // The card's panel: its background behind the card (drawn before the chest and the card),
    // its name and counts under the card, in the panel's ink (the panel is light).
    popup->entityPanel = engine::GameObject::CreateUI("EntityPanel", t);
    // Taking over the stage's index moves the stage one place later, so the chest and the card are
    // drawn over the panel.
    popup->entityPanel->transform()->SetSiblingIndex(stage->transform()->GetSiblingIndex());
    engine::Transform* e = popup->entityPanel->transform();
    engine::GameObject* background = engine::GameObject::CreateUI("Background", e);
    // The same centre as the stage, and 20 units larger than the card picture each way (240 by 320
    // against 220 by 300), which leaves a border of 10 around the card.
    Place(background, {0.0f, 60.0f}, {240.0f, 320.0f});
    popup->cardBackgroungImg = background->AddComponent<engine::Image>();
    popup->cardBackgroungImg->raycastTarget = false;
    popup->entityName = Ink(economy::AddText("Name", e, {0.0f, -125.0f}, {800.0f, 50.0f}), 34);
    popup->entityRarity = Ink(economy::AddText("Rarity", e, {0.0f, -163.0f}, {600.0f, 34.0f}), 26);
    popup->entityLevel = Ink(economy::AddText("Level", e, {0.0f, -198.0f}, {600.0f, 34.0f}), 26);
    engine::GameObject* bar = engine::GameObject::CreateUI("Bar", e);
    Place(bar, {0.0f, -236.0f}, {320.0f, 34.0f});
    popup->entityCounterImage = bar->AddComponent<engine::Image>();
    popup->entityCounterImage->color = core::Color(0.3f, 0.75f, 0.35f);
    // A filled image shows only the share given as its fill amount: 3 copies of 12 draw a quarter
    // of the bar.
    popup->entityCounterImage->type = engine::ImageType::Filled;
    popup->entityCounterImage->fillMethod = engine::FillMethod::Horizontal;
    popup->entityCounterImage->raycastTarget = false;
    popup->entityCounterText =
        Ink(economy::AddText("CounterText", e, {0.0f, -236.0f}, {600.0f, 34.0f}), 24);
    popup->newCardFeedback = engine::GameObject::CreateUI("New", e);
    popup->upgradeMaterial = engine::Material::Create("UI/Upgrade");
    // The gold or gems won, under the chest.
    popup->currencyPanel = engine::GameObject::CreateUI("CurrencyPanel", t);
    engine::Transform* c = popup->currencyPanel->transform();
    popup->currencyName = Ink(economy::AddText("Name", c, {0.0f, -135.0f}, {600.0f, 50.0f}), 34);
    popup->currencyBalance =
        Ink(economy::AddText("Balance", c, {0.0f, -185.0f}, {600.0f, 50.0f}), 30);
    popup->currencyPackImage = AddPicture("Pack", c, {-330.0f, -160.0f}, {140.0f, 140.0f});
    engine::GameObject* icon = engine::GameObject::CreateUI("Icon", c);
    Place(icon, {120.0f, -185.0f}, {44.0f, 44.0f});
    popup->currencyIcon = icon->AddComponent<engine::Image>();
    engine::GameObject* effects = engine::GameObject::CreateUI("Effects", t);
    // The effects below are only templates. Their inactive parent keeps them from playing, and
    // SpawnEffect makes the live copies elsewhere.
    effects->SetActive(false);
    popup->particleNew = AddEffect("ParticleNew", effects->transform(), 24, false);
    popup->particleChestOpenned = AddEffect("ParticleChestOpenned", effects->transform(), 40, true);
    popup->particleLegendaryHero =
        AddEffect("ParticleLegendaryHero", effects->transform(), 60, false);
    popup->nextBtn = economy::AddButton("NextButton", t, {0.0f, -100.0f}, {860.0f, 200.0f});
    // It takes the taps over the lower part of the pop-up; it is not seen (a white block over
    // the card otherwise).
    popup->nextBtn->GetComponent<engine::Image>()->color = core::Color(1.0f, 1.0f, 1.0f, 0.0f);
    // The Ref makes a tap that arrives after the pop-up's destruction do nothing.
    popup->nextBtn->onClick.AddListener([ref = engine::Ref<PopupChestOpenning>(popup)] {
        if (PopupChestOpenning* p = ref.get()) {
            p->ShowNextEntityWon();
        }
    });
    // The chest's pop-up has no confirm step: a tap anywhere on it steps.
    parts.confirm->gameObject()->SetActive(false);
    parts.close->gameObject()->SetActive(false);
    parts.root->SetActive(true);

    // PopupHaveBeenActivated builds the name of the closed chest's picture from the type, so it is
    // set before the final call that shows the pop-up.
    popup->chestType = chest_type;
    const core::Value info = ChestDatas::instance().GetChestInfo(chest_type);
    // A type without chest information leaves the title as it was built.
    if (info.IsTable()) {
        popup->SetTitle(HT::getString(info, "name").value_or(""));
    }
    // From here the content may come before or after the end of the chest's pop. The handler
    // therefore only stores it and leaves the display to ShowChestContent.
    Messenger::AddListener(ChestDatas::OPEN_CHEST_REWARD, popup,
                           &PopupChestOpenning::receiveChestDatas);
    // OnDestroy uses this flag to tell a pop-up that was really opened from one that never
    // subscribed and so has neither a listener to remove nor content to wait for.
    popup->listening_ = true;
    popup->SetConfirmCallback(std::move(confirmCallback));
    popup->SetCloseCallback(std::move(closeCallback));
    popup->forced = force;
    // The base method has to be named in full because this class's static Show hides it.
    popup->Popup::Show();
    return popup;
}

void PopupChestOpenning::OnDestroy() {
    PopupAlert::OnDestroy();
    DestroyEffects();
    if (!listening_) {
        return;
    }
    // Cleared first, so a second call would neither remove the listener again nor leave another
    // late one.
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
            // The manager's object outlives the pop-up, so the component added there can still
            // receive the content. The type lets it recognise the right chest.
            manager->gameObject()->AddComponent<LateChestContent>()->Listen(chestType);
        }
    }
}

void PopupChestOpenning::CloseAfterFailure() {
    // Set before closing, because OnDestroy reads it to decide whether a late content is still to
    // be expected.
    requestFailed_ = true;
    Close();
}

void PopupChestOpenning::PopupHaveBeenActivated() {
    PopupAlert::PopupHaveBeenActivated();
    // The panels, the amount and the counter start hidden; the steps in ShowNextEntityWon bring
    // them back as they are needed.
    entityPanel->SetActive(false);
    currencyPanel->SetActive(false);
    amountWon->gameObject()->SetActive(false);
    nbCardInChestTxt->transform()->parent()->gameObject()->SetActive(false);
    // The chest pops once: a pop-up activated again (another one went over it) keeps its state.
    if (popped_ || reveal_.isRunning() || waiting_.isRunning() || popStarted_) {
        return;
    }
    // Marks the pop as begun even when the animation drives it, since no routine is running then
    // to show it.
    popStarted_ = true;
    if (chestImg) {
        if (auto* rect = dynamic_cast<engine::RectTransform*>(chestImg->transform())) {
            // Kept off screen until the Pop clip's first key places the chest at 0, 0 with scale
            // zero; otherwise it could be seen at full size before it pops.
            rect->SetAnchoredPosition({kChestOffScreen, kChestOffScreen});
        }
    }
    LoadPicture(chestImg, "shop/chest_packs/close", "Runes_pack_" + std::to_string(chestType));
    if (engine::Animator* animator = cardAndChestAnimator.get()) {
        animator->SetTrigger(CHEST_POP_TRIGGER);
    }
    // Without a component to receive the clip's event, a timed routine ends the pop instead, so
    // the content is still shown.
    if (!PopEndsOnItsOwn()) {
        reveal_ = StartCoroutine(ChestPop());
    }
}

bool PopupChestOpenning::PopEndsOnItsOwn() const {
    const engine::Animator* animator = cardAndChestAnimator.get();
    if (!animator) {
        return false;
    }
    const auto* end = animator->gameObject()->GetComponent<ChestPopEnd>();
    // The component must point back at this very pop-up; one that is unlinked or linked elsewhere
    // would never call it.
    return end && end->popupChestOpenning.get() == this;
}

engine::Routine PopupChestOpenning::ChestPop() {
    co_await engine::WaitForSeconds(kChestPopSeconds);
    // Cleared before going on: ShowNextEntityWon would otherwise take this routine for a running
    // reveal and stop it from within.
    reveal_ = {};
    ShowChestContent();
}

void PopupChestOpenning::receiveChestDatas(core::TablePtr table) {
    // The first content wins and later ones are ignored, so the cards of one chest are not added
    // twice by this pop-up.
    if (table && !chestDatas) {
        chestDatas = std::move(table);
    }
}

void PopupChestOpenning::ShowChestContent() {
    // Whether the clip's event or the timer gets here, only the first call counts; a second would
    // apply the content again.
    if (popped_) {
        return;
    }
    popped_ = true;
    PlaySound("AudioS ChestReward");
    if (chestDatas) {
        SetDatas(*chestDatas);
        ShowNextEntityWon();
        return;
    }
    // Hosted by the pop-up itself: it ends with it (its late content is caught on destroy).
    waiting_ = StartCoroutine(WaitChestDatas());
}

engine::Routine PopupChestOpenning::WaitChestDatas() {
    // Checked once per frame, with no time limit of its own; closing the pop-up or receiving the
    // content ends it.
    while (!chestDatas) {
        co_await engine::NextFrame();
    }
    waiting_ = {};
    SetDatas(*chestDatas);
    ShowNextEntityWon();
}

// Needs no widget, so LateChestContent can use it without a pop-up. It returns what each card
// looked like before the win, which the reveal needs because the collection already holds the new
// counts.
std::vector<Won> PopupChestOpenning::ApplyToCollection(const core::Table& table) {
    std::vector<Won> won;
    const core::Value& entities = table.Get("entities");
    // A content without a list of cards is valid and gives an empty result, as for a chest of
    // currency alone.
    if (!entities.IsList()) {
        return won;
    }
    EntityCollectionDatas& collection = EntityCollectionDatas::instance();
    for (const core::Value& pair : *entities.AsList()) {
        int32_t id = 0;
        int32_t quantity = 0;
        try {
            // Thrown inside the loop's own try, so a malformed pair costs only that card and the
            // rest are still applied.
            if (!pair.IsList() || pair.AsList()->Count() < 2) {
                throw FormatException("a card of the chest is not an [id, quantity] pair");
            }
            // The element is wrapped in a one-key table so that the table helper does the
            // conversion to an integer.
            id = HT::getInt(core::Value::Table({{"v", pair.AsList()->At(0)}}), "v");
            quantity = HT::getInt(core::Value::Table({{"v", pair.AsList()->At(1)}}), "v");
        } catch (const std::exception& error) {
            core::Log::Warning(kDomain, std::string("chest content: ") + error.what());
            continue;
        }
        // Zero and 1000000 are both accepted. A negative quantity would take cards away from the
        // player.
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
            // Copied before the addition, because the card's count runs from the old number to the
            // new one: with 7 held and 5 won it goes from 7 to 12.
            w.currentTier = owned->tier;
            w.currentQuantity = owned->quantity;
            // Added in 64 bits and capped at 1000000000, so the stored 32-bit quantity cannot
            // overflow.
            owned->quantity = static_cast<int32_t>(
                std::min<int64_t>(int64_t{owned->quantity} + quantity, 1000000000));
        } else {
            // A card not held before keeps the default tier and quantity of the record, is counted
            // for the lobby's notice and, if it is a hero, also joins the hero collection.
            w.isNew = true;
            LobbyLinks::Current().IncrNbNewEntityNotifValue();
            collection.AddNewEntityToCollection(id, quantity);
            if (EntityHeroDatas::instance().Contains(id)) {
                HeroCollectionDatas::instance().AddNewHeroToCollection(id);
            }
        }
        won.push_back(w);
        // Sent after the collection has changed, so that listeners read the new quantity.
        Messenger::Broadcast(REFRESH_ENTITY_INFO, id);
    }
    return won;
}

void PopupChestOpenning::SetDatas(const core::Table& table) {
    // The type named by the content replaces the one given to Show, and a content without a type
    // leaves it alone. The open chest's picture is named from the result.
    chestType = HT::isSet(table, "chest_type") ? HT::getInt(table, "chest_type") : chestType;
    currentEntityDisplay = 0;
    softCurrencyReward = 0;
    hardCurrencyReward = 0;
    const core::Value& currency = table.Get("currency_reward");
    if (currency.IsTable()) {
        // Negative amounts become zero, since any amount other than zero is shown as a step and
        // credited.
        softCurrencyReward = std::max(0, HT::getInt(currency, "softCurrency"));
        hardCurrencyReward = std::max(0, HT::getInt(currency, "hardCurrency"));
    }
    countPerEntityWon = ApplyToCollection(table);
    // From now on taps and the back button may step; before this both find nothing to show.
    contentShown = true;
    // Written after the cards too: a chest without cards would otherwise keep a stale count.
    WriteCounter();
}

void PopupChestOpenning::WriteCounter() {
    // Each kind of currency is one step, whatever its amount: 100 gold, no gems and 3 cards give 1
    // + 0 + 3 = 4.
    const int32_t steps = (softCurrencyReward != 0 ? 1 : 0) + (hardCurrencyReward != 0 ? 1 : 0) +
                          static_cast<int32_t>(countPerEntityWon.size());
    nbCardInChestTxt->SetText(std::to_string(steps));
}

void PopupChestOpenning::DecrementCounter() {
    int32_t n = 0;
    try {
        // The label itself holds the count, and text that is not a number is read as zero. Each
        // reveal takes one off as it begins, so the label tells how many steps are still to come
        // after the current one.
        n = std::stoi(nbCardInChestTxt->text());
    } catch (const std::exception&) {
        n = 0;
    }
    nbCardInChestTxt->SetText(std::to_string(std::max(0, n - 1)));
}

engine::GameObject* PopupChestOpenning::SpawnEffect(const engine::GameObject* effect) {
    // Copies go beside the card's picture, so without that picture or its parent there is nowhere
    // to put one. Callers may get null.
    if (!effect || !entityImg || !entityImg->transform()->parent()) {
        return nullptr;
    }
    // The effects are particle bursts: a copy takes the template's modules.
    engine::GameObject* copy =
        engine::GameObject::CreateUI(effect->name(), entityImg->transform()->parent());
    // Inactive until the modules are copied, so the burst does not begin with default settings.
    copy->SetActive(false);
    if (const auto* from = effect->GetComponent<engine::ParticleSystem>()) {
        auto* particles = copy->AddComponent<engine::ParticleSystem>();
        particles->main = from->main;
        particles->emission = from->emission;
        particles->shape = from->shape;
    }
    copy->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    copy->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    copy->SetActive(true);
    if (auto* particles = copy->GetComponent<engine::ParticleSystem>()) {
        // The templates are made with playOnAwake off, so activating the copy does not start it.
        particles->Play();
    }
    return copy;
}

void PopupChestOpenning::DestroyEffects() {
    for (engine::Ref<engine::GameObject>* effect :
         {&currentParticleNew, &currentParticleLegendaryHero}) {
        // An effect may already be gone. Both references are reset in either case, because later
        // steps test them to see whether a burst is present.
        if (engine::GameObject* go = effect->get()) {
            engine::Object::Destroy(go);
        }
        *effect = nullptr;
    }
}

// One step of the opening, called by taps, by the back button and once when the content is ready.
// It shows a single reward per call, or closes when none is left.
void PopupChestOpenning::ShowNextEntityWon() {
    if (!contentShown) {
        return;  // nothing to step through before the content
    }
    DestroyEffects();
    // Has to come before the card index moves on, because SkipAnim works on the card just begun.
    // Skipping also runs that card's final display, so its notice of a possible upgrade is not
    // lost when the player taps fast.
    if (reveal_.isRunning()) {
        SkipAnim();
    }
    if (currentEntityDisplay == 0) {
        // Each currency step comes back here: the chest stays open and bursts again.
        LoadPicture(chestImg, "shop/chest_packs/open", "Runes_pack_" + std::to_string(chestType));
        SpawnEffect(particleChestOpenned);
    }
    nbCardInChestTxt->transform()->parent()->gameObject()->SetActive(true);
    nextBtn->SetInteractable(true);
    amountWon->gameObject()->SetActive(true);
    const int32_t cards = static_cast<int32_t>(countPerEntityWon.size());
    // The content may be empty from the start, in which case the very first step closes the
    // pop-up.
    if (softCurrencyReward == 0 && hardCurrencyReward == 0 && currentEntityDisplay >= cards) {
        Popup::Close(false);
        // The opening pop-up is only ever shown in the lobby: no check for its hub's scene.
        if (TutorialMainMenuListener* tutorial = TutorialLobbyHooks::Raise()) {
            tutorial->OnChestOpened();
        }
        return;
    }
    if (softCurrencyReward != 0 || hardCurrencyReward != 0) {
        // Gold goes before gems. The amount shown is set to zero at the end of this block, so the
        // next step finds the gems, and the one after that the first card.
        const bool gold = softCurrencyReward != 0;
        const int32_t type =
            gold ? CurrencyBalance::TYPE_CURRENCY_SOFT : CurrencyBalance::TYPE_CURRENCY_HARD;
        const int32_t amount = gold ? softCurrencyReward : hardCurrencyReward;
        const auto colour = gold ? &Palette::Yellow : &Palette::Purple;
        currencyPanel->SetActive(true);
        entityPanel->SetActive(false);
        currentRewardIsEntity = false;
        amountWon->SetText("+" + std::to_string(amount));
        Paint(amountWon, colour);
        currencyName->SetText(gold ? TextManager::Tr("_SOFT_REWARD_NAME_TXT", "Gold resource")
                                   : TextManager::Tr("_HARD_REWARD_NAME_TXT", "Gem resource"));
        // Without player data there is no wallet: the balance then counts up from zero and nothing
        // is credited.
        CurrencyBalance* wallet = PlayerWallets::Get(type);
        const int32_t validated = wallet ? wallet->GetValidatedAmount() : 0;
        currencyBalance->SetText(std::to_string(validated));
        Paint(currencyBalance, colour);
        LoadPicture(currencyPackImage, gold ? "shop/soft_packs" : "shop/hard_packs",
                    gold ? "SoftCurrencyPack2" : "HardCurrencyPack2");
        if (currencyIcon) {
            currencyIcon->sprite = gold ? SpriteManager::getSoftCurrencySprite()
                                        : SpriteManager::getHardCurrencySprite();
        }
        // The old balance and the amount are passed by value, since the wallet and the reward
        // field both change right below while the animation is still running.
        reveal_ = StartCoroutine(AnimCurrencyWon(validated, amount));
        if (wallet) {
            // Credited now and not at the end of the animation, so skipping or closing cannot lose
            // it. The 64-bit sum is capped: 2147483000 plus 1000 becomes 2147483647.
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
    // The index is in range, since the check above has closed the pop-up once all the cards were
    // shown.
    const Won& won = countPerEntityWon[static_cast<size_t>(currentEntityDisplay)];
    amountWon->SetText("x" + std::to_string(won.quantityWon));
    Paint(amountWon, &Palette::Yellow);
    reveal_ = StartCoroutine(AnimEntityWon(currentEntityDisplay));
    // Raised as soon as the reveal begins, so during it the card on show is at this index minus
    // one.
    ++currentEntityDisplay;
}

engine::Routine PopupChestOpenning::Over(float seconds, std::function<void(float)> apply) {
    float elapsed = 0.0f;
    float f = 0.0f;
    while (f < 1.0f) {
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
        // A length of zero gives a single call with 1, one frame later, and avoids dividing by
        // zero.
        f = seconds > 0.0f ? std::min(1.0f, elapsed / seconds) : 1.0f;
        apply(f);
    }
}

engine::Routine PopupChestOpenning::AnimCurrencyWon(int32_t currentAmount, int32_t amountWonValue) {
    DecrementCounter();
    engine::Transform* label = amountWon->transform();
    // The label grows from 1 to the pulse scale and the next wait brings it back. With a scale of
    // 1.5 the halfway point is 1.25 both times.
    co_await Over(kPulseSeconds,
                  [label](float f) { SetScale(label, 1.0f + (kPulseScale - 1.0f) * f); });
    co_await Over(kPulseSeconds,
                  [label](float f) { SetScale(label, kPulseScale + (1.0f - kPulseScale) * f); });
    engine::Text* balance = currencyBalance;
    // Counts from the balance before the credit: 100 held and 50 won shows 125 halfway and 150 at
    // the end.
    co_await Over(kCountSeconds, [balance, currentAmount, amountWonValue](float f) {
        balance->SetText(
            std::to_string(currentAmount + static_cast<int32_t>(float(amountWonValue) * f)));
    });
    // An empty handle tells the next tap that there is nothing to skip.
    reveal_ = {};
}

engine::Routine PopupChestOpenning::AnimEntityWon(int32_t entityIndex) {
    // Copied, because a reference into the list would have to stay valid across each of the waits
    // below.
    const Won won = countPerEntityWon[static_cast<size_t>(entityIndex)];
    entityPanel->SetActive(false);
    DecrementCounter();
    // A new card sounds as such, except one of rarity 3.
    PlaySound(won.isNew && won.rarity != 3 ? "AudioS NewReward" : "AudioS SimpleReward");
    const auto entity = EntityDatas::instance().GetEntity(won.entityID);
    // A card or a name missing from the catalogue gives an empty text rather than ending the
    // reveal.
    std::string name = entity && entity->name ? *entity->name : std::string();
    const std::string image = entity && entity->image_name ? *entity->image_name : std::string();
    const bool hero = EntityHeroDatas::instance().Contains(won.entityID);
    if (hero) {
        const auto data = EntityHeroDatas::instance().GetHero(won.entityID);
        if (data && data->caption) {
            name += " - " + *data->caption;
        }
    }
    entityName->SetText(name);
    // Heroes show no rarity text; theirs is expressed by the card's background, which has a
    // version of its own for legendary ones.
    entityRarity->gameObject()->SetActive(!hero);
    int32_t background = SpriteManager::ITEM_CARD_BACKGROUND;
    if (hero) {
        background = won.rarity == GameConstants::LEGENDARY_HERO_RARITY
                         ? SpriteManager::LEGENDARY_HERO_CARD_BACKGROUND
                         : SpriteManager::HERO_CARD_BACKGROUND;
        // Hero pictures use the same folder as the other cards but carry the prefix "B_".
        LoadPicture(entityImg, "entity/icon", "B_" + image);
    } else {
        entityRarity->SetText(TextManager::Tr("_TXT_RARITY_" + std::to_string(won.rarity),
                                              std::to_string(won.rarity)));
        LoadPicture(entityImg, "entity/icon", image);
    }
    // The backgrounds may not be loaded, and a number may have no sprite. In both cases the card
    // is shown with the background it already has.
    if (cardBackgroungImg && !SpriteManager::getBuildItemBakgroundSprites().empty()) {
        try {
            cardBackgroungImg->sprite = SpriteManager::getBuildItemBakgroundSprite(background);
        } catch (const std::out_of_range&) {
            core::Log::Warning(kDomain, "no card background " + std::to_string(background));
        }
    }
    newCardFeedback->SetActive(won.isNew);
    int32_t maxTier = 0;
    const int32_t required = RequiredFor(won, maxTier);
    // All the widgets are first set to the state before the win; the count at the end of this
    // routine moves them on to the new one.
    const int32_t owned = won.currentQuantity;
    const int32_t reached = owned + won.quantityWon;
    // True at the top tier: with a maximum of 5, a card at tier 5 gives 5 < 6. There is no further
    // tier to count towards, so the text is a plain number.
    const bool atMax = maxTier < won.currentTier + 1;
    entityCounterText->SetText(atMax ? std::to_string(owned)
                                     : std::to_string(owned) + " / " + std::to_string(required));
    entityLevel->SetText(
        LevelText(atMax ? TextManager::Tr("_TXT_MAX", "MAX") : std::to_string(won.currentTier)));
    // The bar is full when there is nothing to reach, which also avoids a division by zero.
    entityCounterImage->SetFillAmount(atMax || required == 0 ? 1.0f
                                                             : float(owned) / float(required));
    // The upgrade look is on from the start only if the copies already held were enough without
    // this win.
    entityCounterImage->material =
        !atMax && required > 0 && owned >= required ? upgradeMaterial : nullptr;
    // The card comes out of the chest, then shows.
    entityPanel->SetActive(false);
    // Hidden while the card rises out of the chest, together with the panel, and shown again once
    // the wait below is over.
    amountWon->gameObject()->SetActive(false);
    if (engine::Animator* animator = cardAndChestAnimator.get()) {
        animator->SetTrigger(CARD_OUT_TRIGGER);
    }
    // Measured in real time, so a changed time scale neither shortens nor stretches it.
    co_await engine::WaitForSecondsRealtime(kCardOutSeconds);
    entityPanel->SetActive(true);
    amountWon->gameObject()->SetActive(true);
    // Bursts of the step before are removed first, since the assignments below would overwrite the
    // only references to them.
    DestroyEffects();
    if (won.rarity == GameConstants::LEGENDARY_HERO_RARITY) {
        currentParticleLegendaryHero = SpawnEffect(particleLegendaryHero);
    }
    if (won.isNew) {
        currentParticleNew = SpawnEffect(particleNew);
    }
    co_await engine::WaitForSecondsRealtime(kCardShowSeconds);
    // The widgets are taken into locals so that the function below captures them and the counts by
    // value.
    engine::Text* counter = entityCounterText;
    engine::Image* fill = entityCounterImage;
    co_await Over(kCountSeconds, [=](float f) {
        // With 7 held and 5 won, the halfway point adds 2 (2.5 cut to a whole number) and shows 9.
        const int32_t shown = owned + static_cast<int32_t>(float(reached - owned) * f);
        counter->SetText(atMax ? std::to_string(shown)
                               : std::to_string(shown) + " / " + std::to_string(required));
        if (!atMax && required > 0) {
            // The bar moves in step with the number: 2 held, 3 won and 10 required takes it from
            // 0.2 to 0.5.
            const float from = float(owned) / float(required);
            const float to = float(reached) / float(required);
            fill->SetFillAmount(from + (to - from) * f);
        }
    });
    // The reveal counts as finished before its end state is set, so a tap from now on moves
    // straight to the next reward.
    reveal_ = {};
    ShowEntityFinal(won, false);
}

// Sets the state after the win, both when the reveal ran to its end and when it was skipped. A
// skip can come at any moment, so this relies on nothing that the animation may have done.
void PopupChestOpenning::ShowEntityFinal(const Won& won, bool skipped) {
    // The reveal may have been cut short before its burst for a new card; one already playing is
    // kept and not doubled.
    if (skipped && won.isNew && !currentParticleNew) {
        currentParticleNew = SpawnEffect(particleNew);
    }
    entityPanel->SetActive(true);
    amountWon->gameObject()->SetActive(true);
    int32_t maxTier = 0;
    const int32_t required = RequiredFor(won, maxTier);
    const int32_t reached = won.currentQuantity + won.quantityWon;
    // At the top tier the count is all there is to show, and neither the upgrade look nor its
    // notice applies.
    if (maxTier < won.currentTier + 1) {
        entityCounterText->SetText(std::to_string(reached));
        entityLevel->SetText(LevelText(TextManager::Tr("_TXT_MAX", "MAX")));
        entityCounterImage->SetFillAmount(1.0f);
        entityCounterImage->material = nullptr;
        return;
    }
    entityCounterText->SetText(std::to_string(reached) + " / " + std::to_string(required));
    entityLevel->SetText(LevelText(std::to_string(won.currentTier)));
    // No requirement means a full bar, as at the start of the reveal.
    entityCounterImage->SetFillAmount(required > 0 ? float(reached) / float(required) : 1.0f);
    if (reached < required) {
        entityCounterImage->material = nullptr;
        return;
    }
    // The notice is raised only by the win that crosses the line. With 10 required, going from 7
    // to 12 counts, while going from 11 to 16 does not, as that card could be upgraded before.
    if (won.currentQuantity < required) {
        LobbyLinks::Current().IncrNbEntityUpgradableNotifValue();
    }
    entityCounterImage->material = upgradeMaterial;
    // A card already held that can now be upgraded bursts like a new one.
    if (!won.isNew) {
        // After a full reveal the old burst is replaced by a fresh one. After a skip a burst is
        // added only if none is playing.
        if (!skipped) {
            if (engine::GameObject* old = currentParticleNew.get()) {
                engine::Object::Destroy(old);
            }
            currentParticleNew = SpawnEffect(particleNew);
        } else if (!currentParticleNew) {
            currentParticleNew = SpawnEffect(particleNew);
        }
    }
}

void PopupChestOpenning::SkipAnim() {
    // Tells which kind of reveal is being stopped, as both share the one handle.
    const bool card = currentRewardIsEntity;
    // Stopped before the end state is set, so the routine cannot write an older count over it on a
    // later frame.
    StopCoroutine(reveal_);
    reveal_ = {};
    if (card && currentEntityDisplay >= 1) {
        // The index was raised when the card's reveal began, so with the third card on show it is
        // 3 and the card is found at position 2.
        ShowEntityFinal(countPerEntityWon[static_cast<size_t>(currentEntityDisplay - 1)], true);
    } else {
        // The wallet has been credited already: only the label's pulse is put back.
        SetScale(amountWon->transform(), 1.0f);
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
    // The back button acts like a tap: it shows the next reward and closes the pop-up only when
    // nothing is left.
    ShowNextEntityWon();
    if (currentEntityDisplay < static_cast<int32_t>(countPerEntityWon.size()) - 1) {
        Messenger::Broadcast(
            GameManager::ADD_POPUP_BACK_FUNCTION,
            GameManager::BackFunction(this, &PopupChestOpenning::CloseWithBackButton));
    }
}

void ChestPopEnd::ShowChestContent() {
    // The clip's event can fire while the pop-up is being destroyed; the Ref is then null and the
    // call does nothing.
    if (PopupChestOpenning* popup = popupChestOpenning.get()) {
        popup->ShowChestContent();
    }
}

const engine::MethodTable& ChestPopEnd::Methods() const {
    // The name added here must be the one in the "Pop" clip's event. With a mismatch the chest
    // would pop and stay closed, because PopEndsOnItsOwn would still find this component and start
    // no timer.
    static const engine::MethodTable table =
        engine::MethodTable(&Behaviour::Methods())
            .Add("ShowChestContent", &ChestPopEnd::ShowChestContent);
    return table;
}

void ChestPopEnd::Register() {
    // Show sets this link in code; registering it also lets a scene template fill it by name.
    engine::ComponentRegistry::Register<ChestPopEnd>("ChestPopEnd")
        .Member("popupChestOpenning", &ChestPopEnd::popupChestOpenning);
}
