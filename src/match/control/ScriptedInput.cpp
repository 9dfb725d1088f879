#include "match/control/ScriptedInput.h"

#include <cmath>

#include "engine/Runtime.h"
#include "engine/ui/Input.h"
#include "match/control/MatchPointer.h"
#include "match/control/PlayerControl.h"
#include "match/control/SpwanScript.h"
#include "match/control/hud/Menu_Manager.h"
#include "match/heroes/HeroScript.h"

namespace ScriptedInput {

namespace {
// Before each press: the surrender pop-up a press on the own core opened is closed.
void PressAt(core::Vector2 screen) {
    if (const Menu_Manager* menu = Menu_Manager::instance.get()) {
        for (const auto& popup : menu->surrendPopUp) {
            if (popup && popup->activeSelf()) {
                popup->SetActive(false);
            }
        }
    }
    engine::Input::QueuePointerDown(-1, screen);
}
}  // namespace

bool ScriptedLaunch(int32_t heroId, float angleDegrees, float amplitude) {
    PlayerControl* control = PlayerControl::Instance();
    HeroScript* hero = control->hero(heroId);
    engine::Runtime& runtime = engine::Runtime::Get();
    // The gesture is planned on the arena and played in screen pixels, through the same
    // camera mapping that reads the pointer back.
    const core::Vector3 at = hero->transform()->position();
    const float radians = angleDegrees * 3.14159265f / 180.0f;
    const core::Vector3 target{at.x + amplitude * std::cos(radians),
                               at.y + amplitude * std::sin(radians), at.z};
    const core::Vector2 start = MatchPointer::WorldToScreen(at);
    const core::Vector2 end = MatchPointer::WorldToScreen(target);
    const int32_t playedBefore = hero->movesPlayed;

    PressAt(start);
    runtime.Frames(1);
    // The press reaches the hero under it; when something else took it (a HUD element over
    // the hero, another hero on top), the hero's own press handler is run as a finger on it
    // would.
    if (control->goSelectedHero.get() != hero->gameObject()) {
        hero->OnPointerDown();
    }
    engine::Input::QueuePointerMove(-1, end);
    runtime.Frames(1);
    engine::Input::QueuePointerUp(-1, end);
    runtime.Frames(1);
    return hero->movesPlayed > playedBefore;
}

bool ScriptedRecall(int32_t heroId, SpwanScript& spawnPoint) {
    PlayerControl* control = PlayerControl::Instance();
    HeroScript* hero = control->hero(heroId);
    engine::Runtime& runtime = engine::Runtime::Get();
    const core::Vector2 at = MatchPointer::WorldToScreen(hero->transform()->position());
    const core::Vector2 point = MatchPointer::WorldToScreen(spawnPoint.transform()->position());

    PressAt(at);
    runtime.Frames(1);
    if (control->goSelectedHero.get() != hero->gameObject()) {
        hero->OnPointerDown();
    }
    engine::Input::QueuePointerUp(-1, at);
    runtime.Frames(1);
    PressAt(point);
    runtime.Frames(1);
    // A hero standing on the point takes the tap first; a finger on the point's edge would
    // reach it, so its own press handler is run.
    if (control->spwanCurrent.get() != spawnPoint.gameObject() &&
        control->goSelectedHero.get() == hero->gameObject()) {
        spawnPoint.OnPress();
    }
    engine::Input::QueuePointerUp(-1, point);
    runtime.Frames(1);
    return control->spwanCurrent.get() == spawnPoint.gameObject();
}

}  // namespace ScriptedInput
