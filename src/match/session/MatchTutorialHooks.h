#pragma once

#include "engine/Ref.h"
#include "match/api/TutorialGameListener.h"

namespace engine {
class Object;
}
class HeroScript;

// The tutorial's hub as the match's lower floors reach it: they report their events to it (the
// events its listeners hear, passed on to them) and ask it about the heroes the running step
// keeps out of play. The hub (match/tutorial's TutorialGame) installs itself while it stands as
// the scene's hub, so that the session, the heroes, the control, the arena and the spells raise
// the tutorial's events without including the tutorial.
class MatchTutorialHooks : public TutorialGameListener {
public:
    // False for a disabled hero: its launchable state may not be set.
    virtual bool CanMove(const HeroScript* hero) const = 0;
    // True for a disabled hero: hits on it do nothing.
    virtual bool IsInvincible(const HeroScript* hero) const = 0;
    virtual bool IsDisabled(const HeroScript* hero) const = 0;

    // The scene's hub, or null when the scene has none or its object was destroyed.
    static MatchTutorialHooks* Hub();
    // The hub while a tutorial match runs (GameConstants::isTutorial), else null: the callers
    // of the hooks raised only during the tutorial go through this.
    static MatchTutorialHooks* InTutorial();
    // The hub installs itself with its scene object and takes itself out with null.
    static void Install(MatchTutorialHooks* hub, engine::Object* object);
};
