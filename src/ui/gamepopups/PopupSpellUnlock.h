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

// Announces that one ability of a hero is unlocked: the hero's face and name, the ability's
// name, short description and icon, and, for an ability triggered by a tap, a pulsing marker
// around the icon. The reward sound plays when it is asked for and each time it is shown.
class PopupSpellUnlock : public Popup {
public:
    engine::Ref<engine::RawImage> heroIcon;
    engine::Ref<engine::Text> heroName;
    engine::Ref<engine::Text> skillUnlockDescriptionText;
    engine::Ref<engine::RawImage> spellIcon;
    engine::Ref<engine::Text> spellName;
    engine::Ref<engine::Text> description;
    engine::Ref<engine::GameObject> rainbowQTE;
    bool isExpending = false;
    core::Vector2 scaleRainbow1{1.0f, 1.0f};
    float timerScaleEffect = 0.0f;

    void Start() override;
    void Update() override;
    void PopupHaveBeenActivated() override;

    void SetData(int32_t heroID, const std::string& skillUnlockDescription, int32_t skillID);

    // VornhalPopupTemplate::defaultPopupSpellUnlock, named "Popup Spell Unlock".
    static PopupSpellUnlock* Create();
    // The confirm callback is not used.
    static PopupSpellUnlock* Show(int32_t heroID, const std::string& spellUnlockDescription,
                                  int32_t skillID, Action confirmCallback = {},
                                  Action closeCallback = {}, bool force = false);
    static void Show(PopupSpellUnlock* popup, int32_t heroID,
                     const std::string& spellUnlockDescription, int32_t skillID,
                     Action confirmCallback, Action closeCallback, bool force);

    static void Register();
};
