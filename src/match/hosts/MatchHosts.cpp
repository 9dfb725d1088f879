/*
 * Binds the match's host interfaces to their implementations by giving each interface's static
 * Install the address of the matching Shared() object, so a lower floor can call upward without
 * naming a Match class. Hosts such as MatchSessionHost and MatchTelemetryHost keep no fields and
 * look up PlayerControl inside each call. Installing them therefore does not need the match
 * scene's controls to exist yet, and a control that appears later is found without installing
 * again.
 */
#include "match/hosts/MatchHosts.h"

#include "match/hosts/MatchArenaHost.h"
#include "match/hosts/MatchBushLootHost.h"
#include "match/hosts/MatchControlHost.h"
#include "match/hosts/MatchEndGameHost.h"
#include "match/hosts/MatchHeroAbilitiesHost.h"
#include "match/hosts/MatchHeroArrowHost.h"
#include "match/hosts/MatchHeroContactHost.h"
#include "match/hosts/MatchHeroControlHost.h"
#include "match/hosts/MatchHeroFateHost.h"
#include "match/hosts/MatchHeroPickupHost.h"
#include "match/hosts/MatchHeroRestHost.h"
#include "match/hosts/MatchHudHost.h"
#include "match/hosts/MatchItemHost.h"
#include "match/hosts/MatchSessionHost.h"
#include "match/hosts/MatchSessionHudHost.h"
#include "match/hosts/MatchTelemetryHost.h"
#include "match/hosts/MatchTurnBoardHost.h"
#include "match/hosts/MatchTurnHost.h"
#include "match/hosts/MatchTurnHudHost.h"
#include "match/hosts/MatchTurnMoveHost.h"
#include "match/replays/MatchPlaybackHost.h"

void InstallMatchHosts() {
    // session: the match's session and its turn
    SessionHost::Install(&MatchSessionHost::Shared());
    // A separate interface from HudHost below: this one covers the session's shop, menu, spell
    // timing and aiming arrow.
    SessionHudHost::Install(&MatchSessionHudHost::Shared());
    EndGameHost::Install(&MatchEndGameHost::Shared());
    TelemetryHost::Install(&MatchTelemetryHost::Shared());
    BushLootHost::Install(&MatchBushLootHost::Shared());
    TurnHost::Install(&MatchTurnHost::Shared());
    // MatchTurnBoardHost and MatchTurnHost both work on the one PlayerControl, the first for board
    // pieces and the second for turn and round changes.
    TurnBoardHost::Install(&MatchTurnBoardHost::Shared());
    TurnMoveHost::Install(&MatchTurnMoveHost::Shared());
    TurnHudHost::Install(&MatchTurnHudHost::Shared());
    // sync: the playback of the opponent's or a replay's moves
    MovePlaybackHost::Install(&MatchPlaybackHost::Shared());
    // heroes
    HeroContactHost::Install(&MatchHeroContactHost::Shared());
    HeroAbilitiesHost::Install(&MatchHeroAbilitiesHost::Shared());
    HeroControlHost::Install(&MatchHeroControlHost::Shared());
    HeroFateHost::Install(&MatchHeroFateHost::Shared());
    HeroArrowHost::Install(&MatchHeroArrowHost::Shared());
    HeroRestHost::Install(&MatchHeroRestHost::Shared());
    HeroPickupHost::Install(&MatchHeroPickupHost::Shared());
    // control and its HUD
    ControlHost::Install(&MatchControlHost::Shared());
    HudHost::Install(&MatchHudHost::Shared());
    // arena
    ArenaHost::Install(&MatchArenaHost::Shared());
    // items
    ItemHost::Install(&MatchItemHost::Shared());
}
