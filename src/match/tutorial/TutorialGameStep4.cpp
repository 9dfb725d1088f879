/*
 * Runs a match lesson on speed boosters. InitMatch prepares the arena and starts RoutineTutorial,
 * which tells three story lines and one instruction, while OnRoundManagerInit brings up the top
 * bar that leads into the first round. OnHeroUseBumper reacts to booster hits with cheers in the
 * same kind of pop-up, counted in nbBump. OnTutorialConfig can end the match as won on command.
 */
#include "match/tutorial/TutorialGameStep4.h"

#include "core/Rect.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransformUtility.h"
#include "match/api/MatchEntry.h"
#include "match/arena/CoreScript.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/session/Base_Manager.h"
#include "match/session/GameFunctionsController.h"
#include "match/session/Round_Manager.h"
#include "match/tutorial/TutorialGame.h"
#include "tutorial/TutorialMainMenu.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialPopup.h"

namespace match = TutorialComputerMatch;

TutorialGameStep4::TutorialGameStep4() = default;

// ---- The lobby ----

void TutorialGameStep4::StartTutorial() {
    // A repeated call while the step is started must not attach the play handler a second time.
    if (started) {
        return;
    }
    TutorialBeginnerMatchStep::StartTutorial();
}

// ---- The match ----

void TutorialGameStep4::InitMatch() {
    // The fields left alone here, such as timerRunning and absentHero, keep the defaults of
    // ArenaLesson. The booster count is not reset, so a replayed match carries on from the hits of
    // the one before.
    match::ArenaLesson lesson;
    lesson.coreLife = ENEMY_CORE_LIFE;
    lesson.structureLife = ENEMY_STRUCTURE_LIFE;
    lesson.obstacles = true;
    lesson.woundOpponents = true;
    match::PrepareArena(*TutorialGame::Hub(), lesson);
    StartScript(RoutineTutorial());
}

// Calls TutorialStep directly, going past the nearer base class, because the opening of the bar is
// to start the first round.
void TutorialGameStep4::OnRoundManagerInit() {
    TutorialStep::OnRoundManagerInit();
    ShowBars();
}

void TutorialGameStep4::ShowBars() {
    Round_Manager* rounds = Round_Manager::instance.get();
    if (rounds == nullptr) {
        return;
    }
    engine::GameObject* bar = rounds->topBar.get();
    engine::Transform* container = bar != nullptr ? bar->transform()->parent() : nullptr;
    // A missing bar or canvas skips just the placement; the bars are still shown below, since the
    // first round depends on that call.
    if (engine::RectTransform* canvas = rounds->uicanvas.get(); canvas != nullptr && container) {
        const core::Rect area = engine::RectTransformUtility::GetRect(*canvas);
        // The point is the middle of the top edge in the canvas's own coordinates. For a canvas
        // 1000 wide and 600 high centred on its origin it is (0, 300, 0) before the transform.
        core::Vector3 top = canvas->TransformVector({area.center().x, area.yMax(), 0.0f});
        top.z = 0.0f;
        container->SetPosition(top);
    }
    // The bar's opening animation starts the first round when it ends; without one the round
    // starts at once.
    rounds->ShowBars();
}

engine::Routine TutorialGameStep4::RoutineTutorial() {
    co_await match::Opening();
    struct Line {
        const char* key;
        const char* english;
    };
    static constexpr Line story[3] = {
        {"_TUTORIAL_STEP_4_TXT_1", "We scorched the planet, digging giant canyons..."},
        {"_TUTORIAL_STEP_4_TXT_2", "Uncovering ancient technologies..."},
        {"_TUTORIAL_STEP_4_TXT_3", "And there was more to be discovered..."}};
    for (const Line& line : story) {
        // The pop-up is fetched anew for each line, because it may have gone while the script was
        // waiting. In that case the script ends early and does not reach ScriptEnded.
        TutorialPopup* popup = GetPopup();
        if (popup == nullptr) {
            co_return;
        }
        match::ShowStoryLine(*popup, line.key, line.english);
        co_await match::WaitHidden();
    }
    TutorialPopup* popup = GetPopup();
    if (popup == nullptr) {
        co_return;
    }
    match::SetText(*popup, "_TUTORIAL_STEP_4_TXT_4", "[ Use Speed Boosts when they appear! ]");
    popup->SetSize(500, 200);
    popup->SetPosition({0.0f, 0.0f});
    popup->SetIconVisible(false);
    popup->SetClickToHide(true);
    popup->Show();
    co_await match::WaitHidden();
    popup->SetDefaultSize(popup->GetDefaultSize());
    ScriptEnded();
}

// ---- Coaching ----

void TutorialGameStep4::OnHeroUseBumper(HeroScript* hero, BoostBumper* bumper) {
    TutorialStep::OnHeroUseBumper(hero, bumper);
    // PLAYER_2 is the player; booster hits by the computer's heroes neither count nor bring a
    // cheer.
    if (hero == nullptr || hero->GetOwner() != GameConstants::PLAYER_ID::PLAYER_2) {
        return;
    }
    TutorialPopup* popup = GetPopup();
    // The switch needs the count from before this hit: the first hit gives 0 and "Bumper hit!",
    // the third gives 2 and "Well done". The hit is counted even when there is no pop-up to show
    // it.
    const int32_t before = nbBump++;
    if (popup == nullptr) {
        return;
    }
    switch (before) {
        case 0:
            match::SetText(*popup, "_TUTORIAL_STEP_4_TXT_BUMP_TAKEN_1", "Bumper hit!");
            LogEvent("FIRST_BUMPER_USE");
            break;
        case 1:
            match::SetText(*popup, "_TUTORIAL_STEP_4_TXT_BUMP_TAKEN_2", "Speed up!");
            break;
        case 2:
            match::SetText(*popup, "_TUTORIAL_STEP_4_TXT_BUMP_TAKEN_3", "Well done");
            break;
        default:
            // Later hits show the pop-up again with whatever it holds.
            break;
    }
    popup->SetIconVisible(false);
    popup->SetSize(400, 200);
    popup->SetPosition({0.0f, 0.0f});
    popup->SetClickToHide(false);
    popup->delayBeforeHide = CHEER_SECONDS;
    popup->Show();
}

void TutorialGameStep4::OnTutorialConfig(const core::Value& param) {
    TutorialStep::OnTutorialConfig(param);
    // Just the presence of the key "win" is tested, not its value, so a table holding "win" set to
    // false ends the match as well. The table check comes first because AsTable is used on the
    // result.
    if (!param.IsTable() || !param.AsTable()->Contains("win")) {
        return;
    }
    if (Base_Manager* base = Base_Manager::instance.get()) {
        base->EndGame(GameConstants::PLAYER_ID::PLAYER_2, false, false, false, false);
    }
    // The end of the match only hides the losing base: the computer's core falls here, so that
    // its fall completes the step as a destroyed core does.
    PlayerControl* control = PlayerControl::Instance();
    // Without a PlayerControl there is no core to fell. The IsDestroyed test keeps a core that has
    // already fallen from being destroyed twice.
    if (CoreScript* core = control != nullptr
                               ? control->PlayerCoreScript(GameConstants::PLAYER_ID::PLAYER_1)
                               : nullptr;
        core != nullptr && !core->IsDestroyed()) {
        core->DestroyCore();
    }
}

void TutorialGameStep4::Register() {
    engine::ComponentRegistry::Register<TutorialGameStep4>("TutorialGameStep4");
}
