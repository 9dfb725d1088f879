/*
 * Connects the aiming arrow to the match. The selected hero is read from the player control, while
 * the objects the arrow touches are recognised and reset through the components they carry. No
 * result is kept between calls, so an answer reflects the scene at that moment.
 */
#include "match/hosts/MatchHeroArrowHost.h"

#include "engine/GameObject.h"
#include "match/arena/CoreScript.h"
#include "match/arena/Obstacle.h"
#include "match/arena/RedirectingCollider.h"
#include "match/arena/TowerScript.h"
#include "match/control/PlayerControl.h"

HeroScript* MatchHeroArrowHost::SelectedHero() {
    const PlayerControl* control = PlayerControl::Instance();
    return control != nullptr ? control->SelectedHero() : nullptr;
}

void MatchHeroArrowHost::ArrowLeft(engine::GameObject& touched) {
    // One object may carry several highlights, so its components are walked one by one and each
    // highlight is reset.
    touched.ForEachComponent([](engine::Component* c) {
        if (auto* highlight = dynamic_cast<ObstacleHighlightBase*>(c)) {
            highlight->HeroArrowDesactivated_CallBack();
        }
    });
    // Not an else branch: an object that is also a zone or an edge is reset as those too.
    if (auto* zone = touched.GetComponent<GenericRedirectingCollider>()) {
        zone->HeroArrowDesactivated_CallBack();
    }
    if (auto* edge = touched.GetComponent<RedirectingColliderEdge>()) {
        edge->set_isCollidingArrow(false);
    }
}

bool MatchHeroArrowHost::IsTowerDefense(const engine::GameObject& object) {
    return object.GetComponent<Tower_DefenseCollider>() != nullptr;
}

bool MatchHeroArrowHost::IsCoreDefense(const engine::GameObject& object) {
    return object.GetComponent<CoreDefense>() != nullptr;
}

MatchHeroArrowHost& MatchHeroArrowHost::Shared() {
    static MatchHeroArrowHost host;
    return host;
}
