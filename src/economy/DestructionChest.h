#pragma once

#include <cstdint>
#include <vector>

#include "core/Value.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

// The destruction chest of the home screen (PlayerDestructionChest): after its rest it collects
// the buildings destroyed in matches, one bar each; with the required number it opens with
// "ChestGateway_openDestructionChest" through the chest command resender.
class DestructionChest : public engine::Behaviour {
public:
    static engine::Ref<DestructionChest> instance;

    engine::Ref<engine::Image> chestImg;
    engine::Ref<engine::GameObject> progressPanel;
    engine::Ref<engine::Text> quantityTxt;
    engine::Ref<engine::GameObject> progressBarContainer;
    std::vector<engine::Ref<engine::Image>> progressBars;
    engine::Ref<engine::GameObject> timerPanel;
    engine::Ref<engine::Text> timerText;
    engine::Ref<engine::GameObject> openPanel;
    engine::Ref<engine::Text> openChestText;
    engine::Ref<engine::GameObject> currentFadingPopup;
    bool hasSendOpenChestCall = false;
    bool chestAvailable = false;

    static DestructionChest* Create(engine::Transform* parent);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void Init();
    void Hide();
    // Redraws for a destruction count; -1: the current one.
    void UpdateUI(int32_t count);
    void OnClickOnChest();
    void OnOpenDestructionChest(const core::Value& reply);

private:
    void BuildBars();
};
