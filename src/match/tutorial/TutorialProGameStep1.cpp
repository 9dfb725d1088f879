/*
 * Plays a fixed, timed scene in a local match with no input from the player. Run fills both
 * rosters and launches the match; the scene listener then leads to InitTutorial, which empties the
 * arena and starts RoutineTutorial. That routine drives the rest by waits alone, and finally
 * completes the step and hands the match's game id on. Objects are looked up again after the
 * waits, since they may be gone by then.
 */
#include "match/tutorial/TutorialProGameStep1.h"

#include <algorithm>

#include "app/services/QGAnalytics.h"
#include "app/texts/TextManager.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "match/arena/CoreScript.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/session/GameFunctionsController.h"
#include "match/session/GameLocal.h"
#include "match/tutorial/TutorialComputerMatch.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialPopup.h"

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;

}  // namespace

void TutorialProGameStep1::ChooseOwnHero(int32_t slot) {
    TutorialComputerMatch::SetOwnDeckHero(slot);
}

// The listener is registered and both rosters are filled before StartLocalMatch, because the
// loaded scene is what triggers the set-up and the match takes its heroes from GameLocal.
void TutorialProGameStep1::Run() {
    TutorialMatchStep::Run();
    ListenToScenes();
    QGAnalytics::LogActivity("TutorialLaunch", core::Value());
    for (int32_t slot = 1; slot <= 4; ++slot) {
        ChooseOwnHero(slot);
    }
    // Slots count from 1 but the array from 0: slot 1 takes OPPONENT_HEROES[0], 111, and slot 4
    // takes index 3, 114. The last argument is the tier.
    for (int32_t slot = 1; slot <= 4; ++slot) {
        GameLocal::SetHero(PLAYER_ID::PLAYER_1, slot, OPPONENT_HEROES[slot - 1], 1);
    }
    StartLocalMatch();
}

// Without a hub or a player control nothing is changed and no script starts.
void TutorialProGameStep1::InitTutorial() {
    TutorialGame* hub = TutorialGame::Hub();
    PlayerControl* control = PlayerControl::Instance();
    if (hub == nullptr || control == nullptr) {
        return;
    }
    QuietHud(*hub);
    ClearArena(*hub);
    // ClearArena takes away only the player's towers and portals, so the red side's are switched
    // off separately.
    hub->SetRedTowersActives(false, false);
    hub->SetRedPortalsActives(false, false);
    if (GameFunctionsController* switches = GameFunctionsController::instance.get()) {
        switches->portalBuffsActivated = false;
    }
    SetEnemyCoreLife(ENEMY_CORE_LIFE);
    KeepHintHeroAlone(*hub);
    StartScript(RoutineTutorial());
}

void TutorialProGameStep1::OnRoundManagerInit() {
    TutorialMatchStep::OnRoundManagerInit();
    // No match id lies below 0, so heroes 0 to 7 are all held still.
    StartLongTurn(0);
}

void TutorialProGameStep1::OnLaunchGame(Game* game) {
    TutorialMatchStep::OnLaunchGame(game);
    RecordGameData();
}

// The base still hears of the fall, but its answer is dropped: the result is false for either
// core.
bool TutorialProGameStep1::OnCoreDestroyed(CoreScript* core) {
    TutorialMatchStep::OnCoreDestroyed(core);
    return false;
}

// With no popup the line is skipped, while the script's waits go on, so the timing of the scene
// stays the same.
void TutorialProGameStep1::ShowLine(float x, float y, const std::string& key,
                                    const std::string& english) {
    if (TutorialPopup* popup = GetPopup()) {
        popup->SetDefaultPosition({x, y});
        popup->SetText(TextManager::Tr(key, english));
        popup->Show();
    }
}

// The waits add up to about 9.4 s: 0.8 for the opening, 6 times 0.1 for the obstacles and 8 for
// the five lines.
engine::Routine TutorialProGameStep1::RoutineTutorial() {
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    SetEventLogingActive(false);
    for (int32_t id = 0; id < 8; ++id) {
        SetLifeShare(id, LIFE_SHARES[id]);
    }
    TakeAwayLoadingScreen();
    SetFadeOverlayActive(true);
    co_await engine::WaitForSeconds(0.8f);

    // Hero 4 drops from 0.8 to 0.12 of its base life, so a base of 1003 goes from 802 to 120.
    // Heroes 5 to 7 go to 0.
    SetLifeShare(HINT_HERO, HINT_HERO_LOW_SHARE);
    for (int32_t id = HINT_HERO + 1; id < 8; ++id) {
        SetLifeShare(id, 0.0f);
    }
    for (int32_t id = HINT_HERO; id < 8; ++id) {
        if (HeroScript* hero = Hero(id)) {
            hero->RefreshLifeBar(false);
        }
    }
    // The first-level obstacles come back, the enemy's lanes first.
    for (const auto group : {&TutorialGame::obstacleRA_0, &TutorialGame::obstacleRB1_0,
                             &TutorialGame::obstacleRC1_0, &TutorialGame::obstacleBC1_0,
                             &TutorialGame::obstacleBB1_0, &TutorialGame::obstacleBA_0}) {
        // The hub is fetched on each pass because the scene may change during the wait; the member
        // pointer is then applied to the current hub.
        if (TutorialGame* hub = TutorialGame::Hub()) {
            SetGroupEnabled(hub->*group, true);
        }
        co_await engine::WaitForSeconds(REBUILD_BEAT_SECONDS);
    }

    ShowLine(0.0f, 400.0f, "_TUTORIAL_STEP_1_TXT_1", "3 LANES");
    co_await engine::WaitForSeconds(1.0f);
    ShowLine(0.0f, 0.0f, "_TUTORIAL_STEP_1_TXT_1", "3 LANES");
    co_await engine::WaitForSeconds(1.0f);
    ShowLine(0.0f, -400.0f, "_TUTORIAL_STEP_1_TXT_1", "3 LANES");
    co_await engine::WaitForSeconds(2.0f);
    ShowLine(-400.0f, -400.0f, "_TUTORIAL_STEP_1_TXT_2", "YOUR CAMP THIS TIME");
    co_await engine::WaitForSeconds(2.0f);
    ShowLine(800.0f, 400.0f, "_TUTORIAL_STEP_1_TXT_3", "THE ENEMY CORE");
    co_await engine::WaitForSeconds(2.0f);

    engine::Time::SetTimeScale(1.0f);
    if (HeroScript* hero = Hero(HINT_HERO)) {
        if (engine::CircleCollider2D* collider = hero->circleCollider()) {
            collider->SetEnabled(true);
        }
    }
    // The handle is forgotten before the step is terminated, so that a Stop reached from there
    // does not end this routine while its last lines still have to run.
    ScriptEnded();
    TutorialManager& manager = TutorialManager::instance();
    // Copied out beforehand, as it is handed back to the manager after the termination.
    const int32_t gameID = manager.GetGameID();
    manager.terminateCurrentStep();
    // The match's record would carry over to the next step only while a step is current,
    // which the manager sets again two seconds later: the next step registers its own.
    if (manager.IsActive()) {
        manager.OnReceiveGameID(gameID);
    }
    if (TutorialPopup* popup = GetPopup()) {
        popup->Hide();
    }
}

// The first position is written one frame in, so the transform is never set exactly to `start`.
// With a duration of 1 and 1.1 s elapsed on the last frame, the clamped move lands on `end` and
// the other goes a tenth of the way past it. A duration of 0 or less moves nothing.
engine::Routine TutorialProGameStep1::RoutineMoveLinearToPosition(engine::Transform* transform,
                                                                  core::Vector3 start,
                                                                  core::Vector3 end, float duration,
                                                                  bool clamped) {
    // The transform may be destroyed between frames; the reference then yields null and the move
    // ends quietly.
    engine::Ref<engine::Transform> target(transform);
    float elapsed = 0.0f;
    while (elapsed < duration) {
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
        float fraction = duration > 0.0f ? elapsed / duration : 1.0f;
        if (clamped) {
            fraction = std::clamp(fraction, 0.0f, 1.0f);
        }
        engine::Transform* t = target.get();
        if (t == nullptr) {
            co_return;
        }
        t->SetPosition(start + (end - start) * fraction);
    }
}

void TutorialProGameStep1::Register() {
    engine::ComponentRegistry::Register<TutorialProGameStep1>("TutorialProGameStep1");
}
