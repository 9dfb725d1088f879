/*
 * Fills the shared TutorialMatchLinks with functions that answer the tutorial's questions about
 * the match. They hold no match state and look it up at each call, so they can be installed before
 * a match exists.
 */
#include "main/TutorialMatchWiring.h"

#include "match/arena/CoreScript.h"
#include "match/arena/TowerScript.h"
#include "match/heroes/HeroScript.h"
#include "match/session/Base_Manager.h"
#include "match/session/EndGame.h"
#include "match/spells/framework/SpellBase.h"
#include "tutorial/TutorialMatchLinks.h"

void InstallTutorialMatchWiring() {
    using PLAYER_ID = GameConstants::PLAYER_ID;
    TutorialMatchLinks& links = TutorialMatchLinks::Get();
    links.tower = [](const TowerScript& tower) { return tower.owner; };
    links.core = [](const CoreScript& core) { return core.owner; };
    links.hero = [](const HeroScript& hero) { return hero.GetOwner(); };
    links.spell = [](const SpellBase& spell) {
        const HeroScript* hero = spell.Get_heroOwner();
        // A spell without a hero counts as neutral, so the null owner is never followed.
        return hero != nullptr ? hero->GetOwner() : PLAYER_ID::NEUTRAL;
    };
    links.isHero = [](const engine::GameObject& object) {
        return object.GetComponent<HeroScript>() != nullptr;
    };
    links.showResultButtons = [] {
        // Without a match or its end screen the call does nothing.
        if (Base_Manager* match = Base_Manager::instance.get()) {
            if (EndGame* screen = match->endGame.get()) {
                screen->ShowButton();
            }
        }
    };
}
