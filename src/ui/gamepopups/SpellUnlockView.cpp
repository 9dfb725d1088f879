/*
 * Looks up heroes and abilities in the catalogue, writes them into the widgets it is given, and
 * computes the marker's pulse. It keeps no state of its own: the caller stores the start size from
 * PrepareMarker and passes it to AnimateMarker with the direction and clock that AdvancePulse
 * updates by reference.
 */
#include "ui/gamepopups/SpellUnlockView.h"

#include <algorithm>
#include <cctype>

#include "app/pictures/PopupPictures.h"
#include "app/texts/TextManager.h"
#include "core/Log.h"
#include "core/Mathf.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "ui/widgets/WidgetSteps.h"

namespace {

// ASCII letters only: the bytes of other UTF-8 characters are left as they are.
std::string UpperCase(std::string text) {
    // The parameter is unsigned because std::toupper is undefined for negative values, which bytes
    // above 127 become where char is signed.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
        return static_cast<char>(c < 0x80 ? std::toupper(c) : c);
    });
    return text;
}

}  // namespace

void SpellUnlockView::ShowHero(int32_t heroID, engine::RawImage* icon, engine::Text* name) {
    const std::optional<HeroFace> hero = AbilityCatalogue::GetHero(heroID);
    if (!hero) {
        core::Log::Warning(
            "ui", "ability unlock: no hero " + std::to_string(heroID) + " in the catalogue");
        // Both widgets are overwritten even on failure, so no earlier hero stays visible beside
        // the new ability.
        ui::SetLabel(name, "");
        PopupPictures::Show(icon, "entity_hero/face_v2", "");
        return;
    }
    // The faces are shipped as "B_<image name>", as every other screen asks for them.
    PopupPictures::Show(icon, "entity_hero/face_v2", "B_" + hero->image_name, 1, "png");
    ui::SetLabel(name, hero->name);
}

std::optional<AbilityInfo> SpellUnlockView::ShowAbility(int32_t spellID, engine::Text* name,
                                                        engine::Text* description,
                                                        engine::RawImage* icon,
                                                        engine::GameObject* marker) {
    const std::optional<AbilityInfo> ability = AbilityCatalogue::Get(spellID);
    if (!ability) {
        core::Log::Warning(
            "ui", "ability unlock: no ability " + std::to_string(spellID) + " in the catalogue");
    }
    ui::SetLabel(name, ability ? ability->name : "");
    ui::SetLabel(description, ability ? ability->description_short : "");
    PopupPictures::Show(icon, "ability/icon", ability ? ability->slug : "", 1, "png");
    if (marker != nullptr) {
        // The test for a found ability comes first, as the trigger type can be read only then.
        // Hiding the marker also halts its animation, since the pop-ups animate active markers
        // only.
        marker->SetActive(ability && IsTapTriggered(ability->trigger_type));
    }
    return ability;
}

std::string SpellUnlockView::Title(const std::string& abilityName) {
    return TextManager::Tr("HERO_SPELL_UNLOCK_TITLE", "ABILITY <i>{0}</i> UNLOCKED",
                           std::vector<core::Value>{core::Value(UpperCase(abilityName))});
}

bool SpellUnlockView::IsTapTriggered(const std::string& triggerType) {
    return triggerType.find("TAP") != std::string::npos;
}

core::Vector2 SpellUnlockView::PrepareMarker(engine::GameObject* marker) {
    const core::Vector2 start{1.0f, 1.0f};
    if (marker != nullptr) {
        // A marker without a RectTransform keeps its size, yet the caller still gets the same
        // start value.
        if (auto* rt = dynamic_cast<engine::RectTransform*>(marker->transform())) {
            rt->SetSizeDelta(start);
        }
    }
    return start;
}

void SpellUnlockView::AnimateMarker(engine::GameObject* marker, const core::Vector2& startSize,
                                    bool growing, float pulseTime) {
    auto* rt = dynamic_cast<engine::RectTransform*>(marker->transform());
    if (rt == nullptr) {
        return;
    }
    const float k = core::Mathf::Clamp01(pulseTime / kPulseSeconds);
    const core::Vector2 grown = startSize + core::Vector2(kPulseGrowth, kPulseGrowth);
    const core::Vector2 from = growing ? startSize : grown;
    const core::Vector2 to = growing ? grown : startSize;
    // The size is worked out from the start size and the clock, not from the current size, so
    // errors do not build up. From start size 1 the far end is 36; at 0.1 s of 0.4 s, k is 0.25,
    // giving 9.75 while growing and 27.25 while shrinking. The turn below, by contrast, adds to
    // the present rotation.
    rt->SetSizeDelta(from + (to - from) * k);
    // Clockwise, seen on the screen.
    rt->Rotate({0.0f, 0.0f, -kTurnDegreesPerSecond * engine::Time::deltaTime()});
}

void SpellUnlockView::AdvancePulse(bool anyMarkerShown, bool& growing, float& pulseTime) {
    if (!anyMarkerShown) {
        return;
    }
    pulseTime += engine::Time::deltaTime();
    if (pulseTime >= kPulseSeconds) {
        // Time beyond the end is dropped: 0.39 s plus a 0.03 s frame restarts at 0, not 0.02. The
        // flip swaps the two end sizes, so the next half-pulse begins at the size this one was
        // heading for.
        pulseTime = 0.0f;
        growing = !growing;
    }
}
