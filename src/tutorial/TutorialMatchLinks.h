#pragma once

#include <functional>

#include "match/api/GameConstants.h"

namespace engine {
class GameObject;
}  // namespace engine
class CoreScript;
class HeroScript;
class SpellBase;
class TowerScript;

// What the tutorial needs of the match, which sits above it: the sides of the match's objects
// (the steps name them in their events) and the result screen's buttons. The client installs
// these at start-up; without them every object reads as NEUTRAL (an "ENEMY" in the event
// names) and no result screen is on show.
struct TutorialMatchLinks {
    using PLAYER_ID = GameConstants::PLAYER_ID;

    std::function<PLAYER_ID(const TowerScript&)> tower;
    std::function<PLAYER_ID(const CoreScript&)> core;
    // HeroScript::GetOwner: the side the hero plays for now.
    std::function<PLAYER_ID(const HeroScript&)> hero;
    // The side of the spell's hero (SpellBase::heroOwner); NEUTRAL without one.
    std::function<PLAYER_ID(const SpellBase&)> spell;
    // Whether the object carries a hero (HeroScript).
    std::function<bool(const engine::GameObject&)> isHero;
    // Shows the result screen's buttons when a match is on screen (EndGame::ShowButton).
    std::function<void()> showResultButtons;

    static TutorialMatchLinks& Get();
    static PLAYER_ID Of(const TowerScript* tower);
    static PLAYER_ID Of(const CoreScript* core);
    static PLAYER_ID Of(const HeroScript* hero);
    static PLAYER_ID Of(const SpellBase* spell);
    static void ShowResultButtons();
    static bool IsHero(const engine::GameObject* object);
};
