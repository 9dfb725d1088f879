#pragma once

#include "app/bus/BusEvent.h"

#include <cstdint>
#include <vector>

#include "core/Value.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "ui/popups/PopupAlert.h"

namespace engine {
class Animator;
class GameObject;
class Image;
}  // namespace engine

// The chest-opening pop-up of one chest type. It is shown when the open command is sent and
// listens to ChestDatas::OPEN_CHEST_REWARD while it exists; the content may arrive before or
// after the chest has popped (kChestPopSeconds after the pop-up becomes current). It then reveals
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
    engine::Text* nbCardInChestTxt = nullptr;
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
    engine::Button* nextBtn = nullptr;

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
    engine::Routine WaitChestDatas();
    engine::Routine AnimCurrencyWon(int32_t currentAmount, int32_t amountWonValue);
    engine::Routine AnimEntityWon(int32_t entityIndex);
    void ShowEntityFinal(const EntityWonData& won);
    void DecrementCounter();
    void WriteCounter();

    engine::Coroutine reveal_;
    engine::Coroutine waiting_;
    bool listening_ = false;
    bool requestFailed_ = false;
};
