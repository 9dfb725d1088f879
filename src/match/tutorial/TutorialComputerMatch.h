#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/Callback.h"
#include "core/Vector.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class Button;
class Scene;
enum class LoadSceneMode;
}  // namespace engine
class CoreScript;
class HeroScript;
class NavBarToggle;
class SpellBase;
class TutorialGame;
class TutorialPopup;

// What the beginner matches against the computer share: the lobby's play button taken over by
// the tutorial, the lobby locks while the step waits for its match, the opponents' rosters and
// life, the opening of the script and the end of the match.
//
// The player is PLAYER_2 (heroes 4 to 7), the computer PLAYER_1 (heroes 0 to 3).
namespace TutorialComputerMatch {

// The computer's heroes, slots 1 to 4, all at tier 1.
inline constexpr int32_t OPPONENT_HEROES[4] = {117, 112, 113, 114};
// The computer heroes' life, as a share of a base life (truncated): of the player's hero of the
// same slot (SetOpponentLife) or of their own (WoundOpponents).
inline constexpr float OPPONENT_LIFE_SHARES[4] = {0.8f, 0.1f, 0.3f, 0.2f};
// What a beginner match cuts out of its arena and sets up for its lesson.
struct ArenaLesson {
    int32_t coreLife = 0;
    int32_t structureLife = 0;
    // The turn timer runs from the start.
    bool timerRunning = true;
    // The level-1 and level-2 obstacles and the level-3 boosters.
    bool obstacles = false;
    // The hero (match id) left out of the match, or none (-1).
    int32_t absentHero = -1;
    // The computer's heroes start at their life shares.
    bool woundOpponents = false;
};

// The waits of the opening, in game seconds.
inline constexpr float OPENING_SECONDS = 2.0f;
// The hand's press and release on a quick-time prompt.
inline constexpr float QTE_TAP_SECONDS = 0.07f;
// The quick-time cheers: their height, how long the first two stay, when the last goes.
inline constexpr int32_t CHEER_HEIGHT = 200;
inline constexpr float CHEER_SECONDS = 2.0f;
inline constexpr float LAST_CHEER_SECONDS = 4.0f;

// The tutorial's handler of the lobby's play button. One callback, made once, so that it can be
// taken off exactly; it sits at most once on at most one button, however often it is attached
// (a second copy would make one press launch two matches).
class PlayHandler {
public:
    explicit PlayHandler(std::function<void()> onPress);
    PlayHandler(const PlayHandler&) = delete;
    PlayHandler& operator=(const PlayHandler&) = delete;

    // On `button` (none: only taken off the previous one), once.
    void Attach(engine::Button* button);
    // Off the button it sits on, if it still exists.
    void Detach();

private:
    std::function<void()> onPress;
    core::Callback<> callback;
    engine::Ref<engine::Button> button;
};

// Hears the scene loads of the scene manager (a match against the computer and the way back
// to the lobby load their scenes directly, not through the application's loader) while
// watching.
class SceneWatch {
public:
    explicit SceneWatch(std::function<void(int32_t, const std::string&)> onLoaded);
    ~SceneWatch();
    SceneWatch(const SceneWatch&) = delete;
    SceneWatch& operator=(const SceneWatch&) = delete;

    void Watch();
    void Unwatch();
    bool IsWatching() const { return watching; }

private:
    core::Callback<engine::Scene&, engine::LoadSceneMode> listener;
    bool watching = false;
};

// The computer match's set-up, then the match: PLAYER_2 from the deck's hero slots 1 to 4 (at
// their collection tier) and item slots 1 to 4, PLAYER_1 the given heroes at tier 1, a
// tutorial match against the computer.
void LaunchMatch(const int32_t (&opponents)[4]);
// The set-up alone.
void SetRosters(const int32_t (&opponents)[4]);
// PLAYER_2's hero of that slot (1 to 4) in a local match: the deck's hero at the tier of the
// player's card (logged and left as it is when the deck has none).
void SetOwnDeckHero(int32_t slot);
// PLAYER_1's heroes alone, at tier 1.
void SetOpponentHeroes(const int32_t (&opponents)[4]);
// The match alone, with the rosters as they are.
void StartComputerMatch();

// The lobby's top lock (when the lobby hub exists).
void SetTopLock(bool on);
// While a step waits for its match, every tab but the base and the deck-building one is
// covered: the top lock on; the content and message locks on for such a tab switched on,
// off otherwise.
void LockTabs(NavBarToggle* toggle, bool state);
// The top and content locks off (when the lobby hub exists).
void ReleaseLobby();

// The hero of that match id, or null.
HeroScript* Hero(int32_t id);

// Heroes 0 to 3 get their share of the base life of heroes 4 to 7.
void SetOpponentLife();
// Every active tower and portal of PLAYER_1.
void SetEnemyStructuresLife(int32_t life);
// PLAYER_1's core object on, with that life.
void SetEnemyCore(int32_t life);
// Heroes 4 to 7 may be launched.
void FreePlayerHeroes();
// The match hub's turn timer widgets.
void SetTimerWidgets(bool on);

// The hero, tower and core tooltips and the tower stats on; the surrender pop-up and the octopus
// off.
void SetLessonTooltips();
// The shop button shown or not; the tooltips on, the surrender pop-up and the octopus off; the
// turn timer running or not, its widgets shown; the resources on or off.
void SetMatchSwitches(TutorialGame& hub, bool shop, bool timerRunning, bool resources);
// Both sides' towers and portals of the lane layout.
void ShowLanes(TutorialGame& hub);
// The jungle camps and the portal buffs.
void SetJungles(bool camps, bool portalBuffs);
// Every hero of the match may be played.
void EnableAllHeroes(TutorialGame& hub);
// Heroes 0 to 3 at their shares of their own base life.
void WoundOpponents();
// The towers' links, the cores' and the portals' shields of both sides shown.
void ShowLinksAndShields();

// The first round at once with the player to play, the top bar on at its end state, the
// timer widgets off.
void StartFirstRound();
// The arena cut down to the lesson: no shop, tooltips on, no surrender pop-up, octopus,
// resources, bushes, river, jungle camps or portal buffs, every hero but the absent one
// enabled, the lives set, the links and shields shown.
void PrepareArena(TutorialGame& hub, const ArenaLesson& lesson);
// The script's opening: the match's loading screen taken away under the fade overlay (2 s,
// then 2 s more), or a single wait of 2 s when it is gone already.
engine::Routine Opening();
// The narrator's current text, from its key with the English text as the default.
void SetText(TutorialPopup& popup, const std::string& key, const std::string& english);
// A line of the narrator's story shown: 500 x 200 at its default place (311, -236), with the
// narrator's picture, tapped away; the text from its key with the English text as the default.
void ShowStoryLine(TutorialPopup& popup, const std::string& key, const std::string& english);
// Frames until the narrator's pop-up is hidden (tapped away, or gone).
engine::Routine WaitHidden();

// The player's first hero (4 to 7) of that role ("support", "carry", "tank", "specialist"), or
// none.
HeroScript* OwnHeroOfRole(const std::string& role);
// Puts the pop-up, at `size` (canvas units), just under the hero standing at `hero` (a world
// point), its icon beneath the hero; over the hero when there is no room under it. Kept on the
// screen.
void PlaceBesideHero(TutorialPopup& popup, const core::Vector3& hero, const core::Vector2& size);
// Puts the pop-up, at its own size, just over the HUD's End turn, on the screen whichever
// side's view the arena is seen from ("Click this button ..." means that button); left where
// it is when the match has no End turn.
void PlaceOverEndTurn(TutorialPopup& popup);
// A line about a role, with the role's picture ("<role>_white.png"), stands by the player's
// hero of that role, sized to a few lines of text; nothing changes when no hero has it.
inline constexpr float ROLE_LINE_WIDTH = 700.0f;
inline constexpr float ROLE_LINE_HEIGHT = 200.0f;
void PlaceRoleLine(TutorialPopup& popup, const std::string& rolePicture);

// While fewer than three quick-time prompts succeeded, the hand taps, looping, on the spell's
// hero where it stands now.
void TapOnQuickTime(const SpellBase* spell, int32_t successes);
void HideHand();
// The cheers of the first three quick-time successes, each when `successes` reaches its count
// (a later one replaces an earlier one in the same frame); the last is hidden after 4 s. The
// pop-up is `width` wide.
engine::Routine CheerQuickTimes(const int32_t& successes, int32_t width);

// PLAYER_1's core fell: the step is complete. Otherwise the result screen's button, so that
// the player can leave the match.
void EndOfMatch(const CoreScript* core);

}  // namespace TutorialComputerMatch
