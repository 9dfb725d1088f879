// The fog: shown by the scene or the game mode, never by the turn flow itself.
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "match/arena/CoreScript.h"
#include "match/arena/TowerScript.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/session/Round_Manager.h"
#include "ui/widgets/WidgetSteps.h"

void Round_Manager::ActiveFog(bool opponent) {
    if (engine::GameObject* shown = fog.get()) {
        shown->SetActive(true);
    }
    PlayerControl* control = PlayerControl::Instance();
    if (control == nullptr) {
        if (opponent) {
            isFogActive = true;
        }
        return;
    }
    const PLAYER_ID other =
        control->player_owner == PLAYER_ID::PLAYER_1 ? PLAYER_ID::PLAYER_2 : PLAYER_ID::PLAYER_1;
    if (opponent) {
        isFogActive = true;
        for (const engine::Ref<HeroScript>& held : control->heroesScriptList(other)) {
            if (HeroScript* hero = held.get()) {
                hero->CheckVisibility(false);
            }
        }
        return;
    }
    for (const engine::Ref<HeroScript>& held : control->heroesScriptList(other)) {
        if (HeroScript* hero = held.get()) {
            hero->set_forceRevealer(true);
            ui::SetChildShown(hero->gameObject(), "FOGRevealer", true);
        }
    }
    for (const engine::Ref<TowerScript>& held : control->FullTowersList()) {
        if (TowerScript* tower = held.get(); tower != nullptr && tower->owner == other) {
            ui::SetChildShown(tower->gameObject(), "FOGRevealer", true);
        }
    }
    if (CoreScript* core = control->PlayerCoreScript(other)) {
        ui::SetChildShown(core->gameObject(), "FOGRevealer", true);
    }
}
