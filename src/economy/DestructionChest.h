#pragma once

#include <cstdint>
#include <vector>

#include "core/Value.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class Animator;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

// The destruction chest of the home screen (PlayerDestructionChest): after its rest it collects
// the buildings destroyed in matches, one bar each; with the required number it opens with
// "ChestGateway_openDestructionChest" through the chest command resender. The destructions won
// since the screen last showed them fly in as stars (five at most), each filling its bar.
class DestructionChest : public engine::Behaviour {
public:
    static engine::Ref<DestructionChest> instance;

    // At most this many stars fly at once.
    static constexpr int32_t kMaxStars = 5;
    // Seconds (game time) before a star leaves, and of its flight to bar 0; bar i takes
    // i / kStarStagger seconds longer.
    static constexpr float kStarDelaySeconds = 0.5f;
    static constexpr float kStarFlightSeconds = 0.75f;
    static constexpr float kStarStagger = 30.0f;
    static constexpr float kStarStartScale = 1.5f;
    static constexpr const char* CAN_OPEN_TRIGGER = "CanOpen";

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
    // The chest picture's animator, when it has one: on only while the chest can be opened.
    engine::Ref<engine::Animator> chestAnimator;
    // The stars: a template (inactive), their start points and where they land. A widget whose
    // scene sets none builds plain ones.
    engine::Ref<engine::GameObject> starTemplate;
    std::vector<engine::Ref<engine::Transform>> initalStarsPos;
    engine::Ref<engine::Transform> finalStarsPos;
    bool hasSendOpenChestCall = false;
    bool chestAvailable = false;

    static DestructionChest* Create(engine::Transform* parent);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Shows the widget and flies the stars of the destructions not shown yet (on the game
    // manager, once no pop-up is current).
    void Init();
    void Hide();
    // Redraws for a destruction count; -1: the current one.
    void UpdateUI(int32_t count);
    void OnClickOnChest();
    void OnOpenDestructionChest(const core::Value& reply);

    // The scene's button calls.
    const engine::MethodTable& Methods() const override;
    static void Register();

    // A star's flight into bar `index` (a routine the game manager runs).
    static engine::Routine MoveStarToProgressBar(engine::Ref<DestructionChest> chest,
                                                 engine::Ref<engine::GameObject> star, float time,
                                                 int32_t index);

private:
    void BuildBars();
    void EnsureStarParts();
    static engine::Routine InitRoutine(engine::Ref<DestructionChest> chest);
};
