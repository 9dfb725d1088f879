#pragma once

#include "core/Value.h"
#include "engine/Behaviour.h"

// The lobby's developer entries, for the screens the game's own flow or the shipped scene does
// not open: the pre-match team selection against a rehearsal opponent, the account screen and
// the sign-in pop-up.
// Development builds only; elsewhere the object switches itself off.
class DeveloperMenu : public engine::Behaviour {
public:
    void Awake() override;

    // Opens lobby panel 7 (made when the scene has none) with RehearsalOpponent().
    void OpenTeamSelect();
    // The opponent-found parameters of a rehearsal: side 1, the catalogue's first four heroes,
    // no games played, the nickname "Rehearsal".
    static core::Value RehearsalOpponent();
    // Opens the account screen's profile (panel 5), made when the scene has none.
    void OpenAccount();
    // Shows the sign-in pop-up, which no flow opens: its confirm closes it, there being nothing
    // to sign in to here.
    void OpenConnect();

    static void Register();
    const engine::MethodTable& Methods() const override;
};
