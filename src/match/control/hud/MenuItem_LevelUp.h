#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/render/Material.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

// The shop's level-up button: outside his own turn the local player buys level-ups for all his
// heroes, each purchase moving to the next price of "LEVEL_UP_COSTS" (entries 0 to 8). Bought
// level-ups are applied at the start of the own turn, one every 0.7 s.
class MenuItem_LevelUp : public engine::Behaviour {
public:
    static constexpr float kWidth = 135.0f;
    static constexpr float kHeight = 216.75f;
    static constexpr int32_t kLastPriceIndex = 8;
    static constexpr float kApplySeconds = 0.7f;   // scaled seconds between applications
    static constexpr float kFeedbackDelay = 0.2f;  // scaled seconds before the gold text

    std::shared_ptr<engine::Material> grayscaleMaterial;
    engine::Ref<engine::Text> textCost;
    int32_t levelUp_cost = 11;
    bool enoughGold = false;
    engine::Ref<engine::Image> imageLevelUp;
    std::vector<int32_t> levelUpCosts;
    int32_t index_cost = 0;
    int32_t nb_PendingLevelUps = 0;
    bool isLevelingUp = false;
    bool isPulsing = false;

    // The prices of "LEVEL_UP_COSTS", padded to nine with the last one; empty without the define.
    static std::vector<int32_t> Prices();

    void Start() override;
    // Reads the prices and resets the purchases (also when the shop panel starts).
    void Init();
    void UpdateUI();
    void DesactivateButton(bool isPermanent);
    void OnClick();
    void IncreaseLevelUpCost();
    void ApplyPendingLevelUps();
    bool IsInteractable() const;

    const engine::MethodTable& Methods() const override;
    static void Register();

private:
    static engine::Routine FeedbackBuyLevelAfterDelay(float x, int32_t cost);
    static engine::Routine LevelUpSequence(engine::Ref<MenuItem_LevelUp> self);
    void SetSize(float factor);
    engine::Button* ButtonOf() const;
    void SetGrey(bool grey);
};
