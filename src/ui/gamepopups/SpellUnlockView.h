#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/Vector.h"
#include "ui/gamepopups/AbilityCatalogue.h"

namespace engine {
class GameObject;
class RawImage;
class Text;
}  // namespace engine

// What the two ability-unlock pop-ups share: filling the hero and ability parts, the title, and
// the pulse of the tap marker around an ability's icon.
class SpellUnlockView {
public:
    static constexpr float kPulseSeconds = 0.4f;
    static constexpr float kPulseGrowth = 35.0f;
    static constexpr float kTurnDegreesPerSecond = 50.0f;
    static constexpr const char* kUnlockSound = "AudioS ChestReward";

    // The hero's face and name; an id the catalogue does not hold leaves both empty (logged).
    static void ShowHero(int32_t heroID, engine::RawImage* icon, engine::Text* name);
    // The ability's name, short description, icon and tap marker; an id the catalogue does not
    // hold leaves them empty and the marker hidden (logged).
    static std::optional<AbilityInfo> ShowAbility(int32_t spellID, engine::Text* name,
                                                  engine::Text* description, engine::RawImage* icon,
                                                  engine::GameObject* marker);
    // "ABILITY <i>NAME</i> UNLOCKED" (localised), the name in upper case.
    static std::string Title(const std::string& abilityName);
    // Case-sensitive: "TAP" anywhere in the trigger type.
    static bool IsTapTriggered(const std::string& triggerType);

    // Before the first frame: the marker's size becomes (1, 1), its start size.
    static core::Vector2 PrepareMarker(engine::GameObject* marker);
    // One frame of an active marker's pulse and turn.
    static void AnimateMarker(engine::GameObject* marker, const core::Vector2& startSize,
                              bool growing, float pulseTime);
    // Advances the shared pulse clock while a marker shows: at the end of a half-pulse it
    // restarts and the direction flips.
    static void AdvancePulse(bool anyMarkerShown, bool& growing, float& pulseTime);
};
