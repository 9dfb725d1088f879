#pragma once

#include <cstdint>
#include <string>

#include "core/Value.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

// The free chest of the home screen: up to two wait at a time on the server's schedule
// (PlayerScheduledChest). It shows the countdown to the next one or the "OPEN" button, and opens
// a waiting chest with "ChestGateway_openScheduledChest" through the chest command resender.
class ScheduledChest : public engine::Behaviour {
public:
    static engine::Ref<ScheduledChest> instance;

    engine::Ref<engine::Image> chestImg[2];
    engine::Ref<engine::GameObject> timerPanel;
    engine::Ref<engine::Text> timerText;
    engine::Ref<engine::GameObject> openPanel;
    engine::Ref<engine::Text> openChestText;
    engine::Ref<engine::GameObject> currentFadingPopup;
    bool hasSendOpenChestCall = false;
    int32_t nbChestAvailable = 2;
    float timerBetweenCheck = 0.0f;

    // The widget with its parts under parent (as the home screen's scene would hold them).
    static ScheduledChest* Create(engine::Transform* parent);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    void Init();
    void Hide();
    void UpdateUI();
    // The chests' animators (on the pictures' objects): both reset to scale one, the first
    // switched, and with count 2 the second. Switched on, the first gets "CanOpen" 0.1 s later
    // and, with count 2, the second a random 0.3 to 1 s later (game time, on the game manager).
    void EnableChestAnimator(bool enabled, int32_t count);
    static constexpr const char* CAN_OPEN_TRIGGER = "CanOpen";
    void OnClickOnChest();
    void OnOpenScheduledChest(const core::Value& reply);

    // The scene's button calls.
    const engine::MethodTable& Methods() const override;
    static void Register();

private:
    static engine::Routine TriggerLater(engine::Ref<engine::Image> picture, float delay);
    bool seenSent_ = false;
};

// The reminder notice of the timed chests: replaces the one shown before, 1 s visible and a
// 0.75 s fade, 200 units up.
void ShowChestReminder(engine::Ref<engine::GameObject>& current, const std::string& text);
