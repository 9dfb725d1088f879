#pragma once

#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/render/Material.h"
#include "engine/ui/EventInterfaces.h"
#include "match/api/GameConstants.h"
#include "match/control/hud/HudPowers.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
class Toggle;
}  // namespace engine
class AsyncImage;
class ItemReplayUI;

// One deck-power button of the shop panel. An own-row button shows one of the local side's
// powers: it pulses while the power can be bought, buys it for the owner's next turn on a tap
// shorter than 0.2 s, refunds it on a second tap, and shows the power's tooltip on a longer
// press. An opponent-row button shows the other side's power read-only.
class MenuItem_Item : public engine::Behaviour,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler {
public:
    using PLAYER_ID = GameConstants::PLAYER_ID;
    enum class ITEM_BUTTON_STATE : int32_t { MY_ITEM = 0, OPPONENT_ITEM = 1 };

    static constexpr float kTapSeconds = 0.2f;  // scaled seconds
    // The icon of a slot without a power.
    static constexpr const char* kNoItemIcon = "placeholder_no_item";
    static constexpr float kMaskSize = 100.0f;
    static constexpr float kIconSize = 110.0f;
    static constexpr core::Color kIndicatorColor{1.0f, 200.0f / 255.0f, 0.0f, 1.0f};
    static constexpr core::Color kDurationActiveColor{0.0f, 1.0f, 0.0f, 1.0f};
    static constexpr core::Color kDurationEndedColor{200.0f / 255.0f, 200.0f / 255.0f,
                                                     200.0f / 255.0f, 1.0f};

    int32_t item_clientID = -1;
    int32_t item_cost = -1;
    HudPower* gEntityLinked = nullptr;
    HudPower* gEntityLinkedOnlyForOpponentItems = nullptr;
    // The same item's view in the replay HUD.
    engine::Ref<ItemReplayUI> itemReplayClone;
    engine::Ref<engine::Toggle> indicator;
    std::shared_ptr<engine::Material> grayscaleMaterial;
    engine::Ref<engine::Text> textLevel;
    engine::Ref<engine::Text> textRarity;
    // The power's name under its button, so that the panel reads without a long press.
    engine::Ref<engine::Text> textName;
    engine::Ref<AsyncImage> asyncImage;
    bool enoughGold = false;
    bool isActivationPending = false;
    engine::Ref<engine::GameObject> goDurationImage;
    GamePlayEntity_DurationType durationType = GamePlayEntity_DurationType::GPE_PERMANENT;
    bool isPulsing = false;
    bool hasBeenActivatedThisTurn = false;
    bool showToolTip = false;
    bool buyItem = false;
    bool isBuyable = false;
    engine::Coroutine iShowToolTip;
    std::string itemName;
    std::string itemDesc;
    ITEM_BUTTON_STATE buttonState = ITEM_BUTTON_STATE::MY_ITEM;
    // The icon asked for ("entity/icon" file name without extension) and whether it is grey.
    std::string iconName;
    bool iconGrey = false;

    void Awake() override;

    void InitItem(HudPower* power);
    void InitOpponentItem(HudPower* power);
    AsyncImage* GetAsyncImage();
    void UpdateUI();
    // Buy or cancel.
    void OnClick();
    void OnActivation();
    void OnEndActivation();
    void ShowDurationImage(bool changeColor);
    void UpdateDurationImage();
    void HideDurationImage();
    // The duration label's text for the power in that state.
    static std::string DurationText(GamePlayEntity_DurationType type, int32_t max, bool active,
                                    int32_t round);
    GamePlayEntity_DurationType GetDurationType() const { return durationType; }
    bool IsInActivationPending() const { return isActivationPending; }

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    static void Register();

private:
    engine::Routine waitBeforeShowToolTip();
    bool IsActive() const;
    void SetIconGrey(bool grey);
    // Asks for that "entity/icon" picture where there is a picture cache.
    void ShowIcon(const std::string& name);
    void Buy(PLAYER_ID owner);
    void Cancel(PLAYER_ID owner);
    void SetIndicator(bool on);
    void ShowCheckMark(bool shown);
    void FillLabels(HudPower& power);
    void ShowName(const std::string& name);
    void ResetSizes();
    engine::RectTransform* Mask() const;
    engine::RectTransform* Icon() const;
};
