#pragma once

#include "app/bus/BusEvent.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/Value.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "ui/popups/PopupAlert.h"

class AsyncImage;

namespace engine {
class Animator;
class GameObject;
class Image;
class Material;
}  // namespace engine

// The chest-opening pop-up of one chest type. It is shown when the open command is sent and
// listens to ChestDatas::OPEN_CHEST_REWARD while it exists; the content may arrive before or
// after the chest has popped. The chest pops when its animation calls ChestPopEnd (the pop-up's
// own chest animation does so after kChestPopSeconds); a scene animator without a ChestPopEnd
// on its object leaves the pop to a kChestPopSeconds timer. It then reveals
// the gold, the gems and each card on a tap of `nextBtn` (or the back key), and closes on the
// step after the last.
//
// The collection is updated as soon as the content is read; the wallet learns each currency
// when its step is shown (the server's "player" section of the same reply corrects it anyway).
// Steps are ignored until the content is there. A pop-up closed before its content arrived
// still applies the content to the collection when it comes.
class PopupChestOpenning : public PopupAlert {
public:
    // Seconds (game time) the chest takes to pop before its content can show.
    static constexpr float kChestPopSeconds = 0.6f;
    // Where the chest waits while the pop-up is activated (its animation brings it in).
    static constexpr float kChestOffScreen = -1000.0f;
    // The amount label's pulse on a currency step (game time): up to kPulseScale, then back.
    static constexpr float kPulseSeconds = 0.25f;
    static constexpr float kPulseScale = 1.2f;
    // The count of a currency balance or of a card's copies (game time).
    static constexpr float kCountSeconds = 0.6f;
    // A card comes out of the chest, shows kCardOutSeconds later and starts its count
    // kCardShowSeconds after that (real time).
    static constexpr float kCardOutSeconds = 0.135f;
    static constexpr float kCardShowSeconds = 0.265f;
    // Bus event (card id): the copies held of a card changed.
    static constexpr BusEvent<int32_t> REFRESH_ENTITY_INFO{"SOCIAL_KARV_RT_REFRESH_ENTITY_INFO"};

    struct EntityWonData {
        int32_t entityID = 0;
        int32_t quantityWon = 0;
        bool isNew = false;
        int32_t currentQuantity = 0;  // copies held before
        int32_t currentTier = 1;
        int32_t rarity = 0;
    };

    int32_t chestType = -1;
    core::TablePtr chestDatas;  // the content received, or null
    int32_t softCurrencyReward = 0;
    int32_t hardCurrencyReward = 0;
    std::vector<EntityWonData> countPerEntityWon;
    int32_t currentEntityDisplay = 0;
    bool currentRewardIsEntity = false;
    bool contentShown = false;  // SetDatas has run: the steps may start

    // The chest's and card's animator, when the pop-up has one: "ChestPop" when the chest starts
    // to pop, "EntityGetOutOfChest" as each card comes out.
    engine::Ref<engine::Animator> cardAndChestAnimator;
    static constexpr const char* CHEST_POP_TRIGGER = "ChestPop";
    static constexpr const char* CARD_OUT_TRIGGER = "EntityGetOutOfChest";

    // Parts, built with the pop-up.
    AsyncImage* chestImg = nullptr;
    AsyncImage* entityImg = nullptr;
    engine::Image* cardBackgroungImg = nullptr;
    std::shared_ptr<engine::Material> upgradeMaterial;  // a bar that reaches its requirement
    engine::Text* nbCardInChestTxt = nullptr;           // its parent is the counter's holder
    engine::Text* amountWon = nullptr;
    engine::GameObject* entityPanel = nullptr;
    engine::Text* entityName = nullptr;
    engine::Text* entityRarity = nullptr;
    engine::Text* entityLevel = nullptr;
    engine::Text* entityCounterText = nullptr;
    engine::Image* entityCounterImage = nullptr;
    engine::GameObject* newCardFeedback = nullptr;
    engine::GameObject* currencyPanel = nullptr;
    engine::Text* currencyName = nullptr;
    engine::Text* currencyBalance = nullptr;
    AsyncImage* currencyPackImage = nullptr;
    engine::Image* currencyIcon = nullptr;
    engine::Button* nextBtn = nullptr;
    // Effect templates (inactive): a new card, the chest opening, a legendary hero.
    engine::GameObject* particleNew = nullptr;
    engine::GameObject* particleChestOpenned = nullptr;
    engine::GameObject* particleLegendaryHero = nullptr;
    // The effects spawned for the card on show.
    engine::Ref<engine::GameObject> currentParticleNew;
    engine::Ref<engine::GameObject> currentParticleLegendaryHero;

    static PopupChestOpenning* Show(int32_t chest_type, Action confirmCallback,
                                    Action closeCallback, bool force);

    void OnDestroy() override;
    void PopupHaveBeenActivated() override;
    void CloseWithBackButton() override;

    void receiveChestDatas(core::TablePtr table);
    // Closes the pop-up of a request that failed: no content will come for it.
    void CloseAfterFailure();
    // The end of the chest's pop: reveals the first step, or waits for the content.
    void ShowChestContent();
    // Reads the content and updates the collection.
    void SetDatas(const core::Table& table);
    void ShowNextEntityWon();
    void SkipAnim();

    // The collection part of SetDatas, for content that arrives when no pop-up shows it.
    static std::vector<EntityWonData> ApplyToCollection(const core::Table& table);

private:
    engine::Routine ChestPop();
    // Calls apply with the fraction of `seconds` (game time) gone, once a frame, up to 1.
    static engine::Routine Over(float seconds, std::function<void(float)> apply);
    // A copy of an effect template, active and playing, under the card picture's parent.
    engine::GameObject* SpawnEffect(const engine::GameObject* effect);
    void DestroyEffects();
    bool PopEndsOnItsOwn() const;
    engine::Routine WaitChestDatas();
    engine::Routine AnimCurrencyWon(int32_t currentAmount, int32_t amountWonValue);
    engine::Routine AnimEntityWon(int32_t entityIndex);
    // The card's final count, level, bar and effect: at the end of its count, or at once when
    // its count is skipped.
    void ShowEntityFinal(const EntityWonData& won, bool skipped);
    void DecrementCounter();
    void WriteCounter();

    engine::Coroutine reveal_;
    engine::Coroutine waiting_;
    bool listening_ = false;
    bool requestFailed_ = false;
    bool popStarted_ = false;  // the chest's pop has begun
    bool popped_ = false;      // the chest has popped: the content shows when it is there
};

// Sits on the chest's animated object: the chest animation's event "ShowChestContent" at the
// end of its pop starts the reveal.
class ChestPopEnd : public engine::Behaviour {
public:
    engine::Ref<PopupChestOpenning> popupChestOpenning;

    void ShowChestContent();

    const engine::MethodTable& Methods() const override;
    static void Register();
};
