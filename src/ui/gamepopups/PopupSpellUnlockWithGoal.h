#pragma once

#include <cstdint>
#include <string>

#include "core/Vector.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "ui/popups/Popup.h"

namespace engine {
class RawImage;
}

// Presents a hero with its two abilities and the goal that unlocks each; the lobby shows it
// from its main-menu data. Each ability triggered by a tap gets a pulsing marker; both markers
// share one pulse.
class PopupSpellUnlockWithGoal : public Popup {
public:
    engine::Ref<engine::RawImage> heroIcon;
    engine::Ref<engine::Text> heroName;
    engine::Ref<engine::Text> firstSkillUnlockDescriptionText;
    engine::Ref<engine::RawImage> spellIcon;
    engine::Ref<engine::Text> spellName;
    engine::Ref<engine::Text> description;
    engine::Ref<engine::GameObject> rainbowQTE;
    engine::Ref<engine::Text> secondSkillUnlockDescriptionText;
    engine::Ref<engine::RawImage> spell2Icon;
    engine::Ref<engine::Text> spell2Name;
    engine::Ref<engine::Text> description2;
    engine::Ref<engine::GameObject> rainbowQTE2;
    bool isExpending = false;
    core::Vector2 scaleRainbow1{1.0f, 1.0f};
    core::Vector2 scaleRainbow2{1.0f, 1.0f};
    float timerScaleEffect = 0.0f;

    void Start() override;
    void Update() override;
    void PopupHaveBeenActivated() override;

    void SetData(int32_t heroID, const std::string& firstSkillUnclockDescription,
                 int32_t firstSpellID, const std::string& secondSkillUnlockDescription,
                 int32_t secondSpellID);

    // VornhalPopupTemplate::defaultPopupSpellUnlockWithUnlock, named
    // "Popup Spell Unlock with goal".
    static PopupSpellUnlockWithGoal* Create();
    // The confirm callback is not used.
    static PopupSpellUnlockWithGoal* Show(int32_t heroID,
                                          const std::string& firstSkillUnclockDescription,
                                          int32_t firstSkillID,
                                          const std::string& secondSkillUnclockDescription,
                                          int32_t secondSkillID, Action confirmCallback = {},
                                          Action closeCallback = {}, bool force = false);
    static void Show(PopupSpellUnlockWithGoal* popup, int32_t heroID,
                     const std::string& firstSkillUnclockDescription, int32_t firstSkillID,
                     const std::string& secondSkillUnclockDescription, int32_t secondSkillID,
                     Action confirmCallback, Action closeCallback, bool force);

    static void Register();
};
