/*
 * Passes the tutorial's questions about match objects on to functions installed in one shared
 * instance. A missing function or a null object gives NEUTRAL, false or no action, so callers need
 * no checks of their own.
 */
#include "tutorial/TutorialMatchLinks.h"

#include "data/SingleInstance.h"

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;

template <class T>
PLAYER_ID Read(const std::function<PLAYER_ID(const T&)>& reader, const T* object) {
    // The null test comes first because the reader takes a reference: a null tower reads as
    // NEUTRAL even with a reader installed.
    return object != nullptr && reader ? reader(*object) : PLAYER_ID::NEUTRAL;
}

}  // namespace

TutorialMatchLinks& TutorialMatchLinks::Get() {
    return SingleInstance<TutorialMatchLinks>("TutorialMatchLinks");
}

PLAYER_ID TutorialMatchLinks::Of(const TowerScript* tower) {
    return Read(Get().tower, tower);
}

PLAYER_ID TutorialMatchLinks::Of(const CoreScript* core) {
    return Read(Get().core, core);
}

PLAYER_ID TutorialMatchLinks::Of(const HeroScript* hero) {
    return Read(Get().hero, hero);
}

PLAYER_ID TutorialMatchLinks::Of(const SpellBase* spell) {
    return Read(Get().spell, spell);
}

void TutorialMatchLinks::ShowResultButtons() {
    if (Get().showResultButtons) {
        Get().showResultButtons();
    }
}

bool TutorialMatchLinks::IsHero(const engine::GameObject* object) {
    return object != nullptr && Get().isHero && Get().isHero(*object);
}
