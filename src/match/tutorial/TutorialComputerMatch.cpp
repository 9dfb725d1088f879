#include "match/tutorial/TutorialComputerMatch.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "app/texts/TextManager.h"
#include "core/Log.h"
#include "data/EntityCollectionDatas.h"
#include "data/PlayerEntityDeck.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Screen.h"
#include "match/api/MatchEntry.h"
#include "match/arena/CoreScript.h"
#include "match/arena/TowerScript.h"
#include "match/control/PlayerControl.h"
#include "match/control/Player_UI.h"
#include "match/heroes/HeroScript.h"
#include "match/session/Base_Manager.h"
#include "match/session/EndGame.h"
#include "match/session/GameBehaviour.h"
#include "match/session/GameFunctionsController.h"
#include "match/session/GameLocal.h"
#include "match/session/Round_Manager.h"
#include "match/spells/framework/SpellBase.h"
#include "match/sync/GameAI.h"
#include "match/tutorial/TutorialGame.h"
#include "match/tutorial/TutorialMatchStep.h"
#include "tutorial/HandHelper.h"
#include "tutorial/TutorialMainMenu.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialPopup.h"
#include "ui/widgets/WidgetSteps.h"

namespace TutorialComputerMatch {

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;

}  // namespace

// ---- The play button ----

PlayHandler::PlayHandler(std::function<void()> press)
    : onPress(std::move(press)), callback([this] {
          if (onPress) {
              onPress();
          }
      }) {}

void PlayHandler::Attach(engine::Button* target) {
    if (target != button.get()) {
        Detach();
    }
    button = target;
    if (target == nullptr) {
        return;
    }
    // Taken off first: a handler already there is not added a second time.
    target->onClick.RemoveListener(callback);
    target->onClick.AddListener(callback);
}

void PlayHandler::Detach() {
    if (engine::Button* b = button.get()) {
        b->onClick.RemoveListener(callback);
    }
    button = nullptr;
}

// ---- Scene loads ----

SceneWatch::SceneWatch(std::function<void(int32_t, const std::string&)> onLoaded)
    : listener([loaded = std::move(onLoaded)](engine::Scene& scene, engine::LoadSceneMode) {
          if (loaded) {
              loaded(scene.buildIndex(), scene.name());
          }
      }) {}

SceneWatch::~SceneWatch() {
    Unwatch();
}

void SceneWatch::Watch() {
    if (!watching) {
        engine::SceneManager::sceneLoaded().AddListener(listener);
        watching = true;
    }
}

void SceneWatch::Unwatch() {
    if (watching) {
        engine::SceneManager::sceneLoaded().RemoveListener(listener);
        watching = false;
    }
}

// ---- The lobby ----

void SetOpponentHeroes(const int32_t (&opponents)[4]) {
    for (int32_t slot = 1; slot <= 4; ++slot) {
        GameAI::SetHero(PLAYER_ID::PLAYER_1, slot, opponents[slot - 1], 1);
    }
}

void SetRosters(const int32_t (&opponents)[4]) {
    for (int32_t slot = 1; slot <= 4; ++slot) {
        GameAI::ChooseOwnHero(slot);
    }
    SetOpponentHeroes(opponents);
    for (int32_t slot = 1; slot <= 4; ++slot) {
        GameAI::ChooseOwnItem(slot);
    }
}

void StartComputerMatch() {
    GameBehaviour::Holder().SetGameAI(true);
}

void SetOwnDeckHero(int32_t slot) {
    try {
        const int32_t id = PlayerEntityDeck::instance().GetHero(slot);
        const auto card = EntityCollectionDatas::instance().GetEntityCollection(id);
        GameLocal::SetHero(PLAYER_ID::PLAYER_2, slot, id, card != nullptr ? card->tier : 1);
    } catch (const std::exception& error) {
        core::Log::Warning("tutorial",
                           "no deck hero for slot " + std::to_string(slot) + ": " + error.what());
    }
}

void LaunchMatch(const int32_t (&opponents)[4]) {
    SetRosters(opponents);
    StartComputerMatch();
}

void SetTopLock(bool on) {
    if (TutorialMainMenu* hub = TutorialMainMenu::instance.get()) {
        ui::SetShown(hub->backgroundContentPaneLockTop, on);
    }
}

void LockTabs(NavBarToggle* toggle, bool state) {
    TutorialMainMenu* hub = TutorialMainMenu::instance.get();
    if (hub == nullptr) {
        return;
    }
    ui::SetShown(hub->backgroundContentPaneLockTop, true);
    const bool locked = state && !hub->IsBaseOrBuildToggle(toggle);
    ui::SetShown(hub->backgroundContentPaneLock, locked);
    ui::SetShown(hub->messagePanelLockUntilEndOfTtuto, locked);
}

void ReleaseLobby() {
    if (TutorialMainMenu* hub = TutorialMainMenu::instance.get()) {
        ui::SetShown(hub->backgroundContentPaneLockTop, false);
        ui::SetShown(hub->backgroundContentPaneLock, false);
    }
}

// ---- The match ----

HeroScript* Hero(int32_t id) {
    PlayerControl* control = PlayerControl::Instance();
    if (control == nullptr || control->heroesIDsDict.count(id) == 0) {
        return nullptr;
    }
    return control->hero(id);
}

void SetOpponentLife() {
    for (int32_t id = 0; id < 4; ++id) {
        HeroScript* opponent = Hero(id);
        const HeroScript* own = Hero(id + 4);
        if (opponent != nullptr && own != nullptr) {
            opponent->setHP(static_cast<int32_t>(static_cast<float>(own->get_baseHP()) *
                                                 OPPONENT_LIFE_SHARES[id]));
        }
    }
}

void SetEnemyStructuresLife(int32_t life) {
    if (PlayerControl* control = PlayerControl::Instance()) {
        for (TowerScript* tower : control->PlayerTowersList(PLAYER_ID::PLAYER_1)) {
            tower->SetHP(life);
        }
    }
}

void SetEnemyCore(int32_t life) {
    PlayerControl* control = PlayerControl::Instance();
    if (control == nullptr) {
        return;
    }
    if (CoreScript* core = control->corePlayer1.get()) {
        core->gameObject()->SetActive(true);
    }
    if (CoreScript* core = control->PlayerCoreScript(PLAYER_ID::PLAYER_1)) {
        core->SetLife(life);
    }
}

void FreePlayerHeroes() {
    for (int32_t id = 4; id < 8; ++id) {
        if (HeroScript* hero = Hero(id)) {
            hero->set_canBeActivated(true);
        }
    }
}

void SetTimerWidgets(bool on) {
    if (TutorialGame* hub = TutorialGame::Hub()) {
        ui::SetShown(hub->timerBar, on);
        ui::SetShown(hub->timerBorder, on);
    }
}

void StartFirstRound() {
    if (Round_Manager* rounds = Round_Manager::instance.get()) {
        rounds->StartTutorialRound(PLAYER_ID::PLAYER_2);
        if (engine::GameObject* bar = rounds->topBar.get()) {
            bar->SetActive(true);
            if (engine::Animator* animation = bar->GetComponent<engine::Animator>()) {
                animation->Play("END");
            }
        }
    }
    SetTimerWidgets(false);
}

void SetLessonTooltips() {
    if (GameFunctionsController* switches = GameFunctionsController::instance.get()) {
        switches->SetHeroTooltipsActives(true);
        switches->SetTowerTooltipsActives(true);
        switches->SetTowerStatsActives(true);
        switches->SetCoreTooltipsActives(true);
        switches->SetCoreSurrenderPopupActives(false);
        switches->SetOctopusActive(false);
    }
}

void SetMatchSwitches(TutorialGame& hub, bool shop, bool timerRunning, bool resources) {
    ui::SetShown(hub.btnShop, shop);
    SetLessonTooltips();
    GameFunctionsController* switches = GameFunctionsController::instance.get();
    if (switches != nullptr) {
        switches->timerActive = timerRunning;
    }
    ui::SetShown(hub.timerBar, true);
    ui::SetShown(hub.timerBorder, true);
    if (switches != nullptr) {
        switches->resourceActives = resources;
    }
}

void ShowLanes(TutorialGame& hub) {
    hub.SetBlueTowersActives(true, false);
    hub.SetBluePortalsActives(true);
    hub.SetRedPortalsActives(true, false);
    hub.SetRedTowersActives(true, false);
}

void SetJungles(bool camps, bool portalBuffs) {
    if (GameFunctionsController* switches = GameFunctionsController::instance.get()) {
        switches->SetJunglesActives(camps);
        switches->portalBuffsActivated = portalBuffs;
    }
}

void EnableAllHeroes(TutorialGame& hub) {
    for (int32_t id = 0; id < 8; ++id) {
        if (HeroScript* hero = Hero(id)) {
            hub.SetHeroDisabled(hero, false);
        }
    }
}

void WoundOpponents() {
    for (int32_t id = 0; id < 4; ++id) {
        if (HeroScript* hero = Hero(id)) {
            hero->setHP(static_cast<int32_t>(static_cast<float>(hero->get_baseHP()) *
                                             OPPONENT_LIFE_SHARES[id]));
        }
    }
}

void ShowLinksAndShields() {
    if (Round_Manager* rounds = Round_Manager::instance.get()) {
        rounds->ShowTowerLink();
        rounds->ShowCoreShield(true, true);
        rounds->ShowPlayerPortalShield(true, true);
    }
}

void PrepareArena(TutorialGame& hub, const ArenaLesson& lesson) {
    SetMatchSwitches(hub, false, lesson.timerRunning, false);
    hub.SetObstacleLv1Enabled(lesson.obstacles);
    hub.SetObstacleLv2Enabled(lesson.obstacles);
    hub.SetBushsEnabled(false);
    hub.SetBoosterLv3Enabled(lesson.obstacles);
    hub.SetRiverActives(false);
    SetEnemyCore(lesson.coreLife);
    SetJungles(false, false);
    for (int32_t id = 0; id < 8; ++id) {
        if (HeroScript* hero = Hero(id)) {
            hub.SetHeroDisabled(hero, id == lesson.absentHero);
        }
    }
    if (lesson.woundOpponents) {
        SetOpponentLife();
    }
    SetEnemyStructuresLife(lesson.structureLife);
    ShowLinksAndShields();
}

engine::Routine Opening() {
    Round_Manager* rounds = Round_Manager::instance.get();
    if (rounds == nullptr || !rounds->loadingScreen) {
        co_await engine::WaitForSeconds(OPENING_SECONDS);
        co_return;
    }
    rounds->loadingScreen->SetActive(false);
    engine::Object::Destroy(rounds->loadingScreen.get());
    rounds->loadingScreen = {};
    ui::SetShown(rounds->fadeOut, true);
    co_await engine::WaitForSeconds(OPENING_SECONDS);
    if (Round_Manager* still = Round_Manager::instance.get()) {
        ui::SetShown(still->fadeOut, false);
    }
    co_await engine::WaitForSeconds(OPENING_SECONDS);
}

// ---- The narrator and the hand ----

void SetText(TutorialPopup& popup, const std::string& key, const std::string& english) {
    popup.SetText(TextManager::Tr(key, english));
}

void ShowStoryLine(TutorialPopup& popup, const std::string& key, const std::string& english) {
    SetText(popup, key, english);
    popup.SetSize(500, 200);
    popup.SetDefaultPosition({311.0f, -236.0f});
    popup.SetIconVisible(true);
    popup.SetClickToHide(true);
    popup.Show();
}

engine::Routine WaitHidden() {
    while (true) {
        TutorialManager* manager = TutorialManager::_instance.get();
        TutorialPopup* popup = manager != nullptr ? manager->GetPopup() : nullptr;
        if (popup == nullptr || !popup->IsVisible()) {
            co_return;
        }
        co_await engine::NextFrame();
    }
}

HeroScript* OwnHeroOfRole(const std::string& role) {
    for (int32_t id = 4; id < 8; ++id) {
        HeroScript* hero = Hero(id);
        if (hero != nullptr && hero->role == role) {
            return hero;
        }
    }
    return nullptr;
}

void PlaceBesideHero(TutorialPopup& popup, const core::Vector3& hero, const core::Vector2& size) {
    // The hero's disc and the figures under it stay clear, in canvas units.
    constexpr float HERO_CLEARANCE = 80.0f;
    popup.SetSize(size);
    // Worked out in screen points, through the camera the tutorial layer is seen through.
    const engine::Canvas* canvas = engine::Canvas::RootCanvasOf(popup.gameObject());
    const engine::Camera* camera = canvas != nullptr ? canvas->viewCamera() : nullptr;
    const float scale = canvas != nullptr ? canvas->scaleFactor() : 1.0f;
    const core::Vector3 at = camera != nullptr ? camera->WorldToScreenPoint(hero) : hero;
    const float halfWidth = size.x * 0.5f * scale;
    const float halfHeight = size.y * 0.5f * scale;
    const float clearance = HERO_CLEARANCE * scale;
    float inset = halfWidth;
    if (const engine::Image* icon = popup.icon.get()) {
        const engine::RectTransform* rect = icon->rectTransform();
        if (rect != nullptr && rect->anchorMin().x == 0.0f && rect->anchorMax().x == 0.0f) {
            inset = rect->anchoredPosition().x * scale;  // the icon's centre from the left edge
        }
    }
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    float y = at.y - clearance - halfHeight;
    if (y - halfHeight < 0.0f) {
        y = at.y + clearance + halfHeight;
    }
    const float x = std::clamp(at.x + halfWidth - inset, halfWidth, width - halfWidth);
    y = std::clamp(y, halfHeight, height - halfHeight);
    const core::Vector3 screen(x, y, at.z);
    const core::Vector3 placed = camera != nullptr ? camera->ScreenToWorldPoint(screen) : screen;
    popup.SetPosition({placed.x, placed.y});
}

void PlaceOverEndTurn(TutorialPopup& popup) {
    // The gap between the button's top and the pop-up's bottom, in canvas units.
    constexpr float GAP = 20.0f;
    const Round_Manager* rounds = Round_Manager::instance.get();
    const Player_UI* ui = rounds != nullptr ? rounds->Players_UI.get() : nullptr;
    engine::GameObject* button = ui != nullptr ? ui->btn_EndTurn.get() : nullptr;
    auto* buttonRect = button != nullptr ? button->GetComponent<engine::RectTransform>() : nullptr;
    if (buttonRect == nullptr) {
        return;
    }
    // The button is on the HUD, which does not turn; the tutorial layer is seen through the
    // match camera, which turns for side 2: both are met in screen points.
    const core::Rect target = engine::RectTransformUtility::ScreenRect(*buttonRect);
    const engine::Canvas* canvas = engine::Canvas::RootCanvasOf(popup.gameObject());
    const engine::Camera* camera = canvas != nullptr ? canvas->viewCamera() : nullptr;
    const float scale = canvas != nullptr ? canvas->scaleFactor() : 1.0f;
    const core::Vector2 size = popup.GetSize();
    const float halfWidth = size.x * 0.5f * scale;
    const float halfHeight = size.y * 0.5f * scale;
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    // Its right edge over the button's, so that it stands over the button at the screen's edge.
    const float x = std::clamp(target.xMax() - halfWidth, halfWidth, width - halfWidth);
    const float y =
        std::clamp(target.yMax() + GAP * scale + halfHeight, halfHeight, height - halfHeight);
    const float depth = camera != nullptr ? canvas->planeDistance : 0.0f;
    const core::Vector3 screen(x, y, depth);
    const core::Vector3 placed = camera != nullptr ? camera->ScreenToWorldPoint(screen) : screen;
    popup.SetPosition({placed.x, placed.y});
}

void PlaceRoleLine(TutorialPopup& popup, const std::string& rolePicture) {
    if (const HeroScript* hero = OwnHeroOfRole(rolePicture.substr(0, rolePicture.find('_')))) {
        PlaceBesideHero(popup, hero->transform()->position(), {ROLE_LINE_WIDTH, ROLE_LINE_HEIGHT});
    }
}

void TapOnQuickTime(const SpellBase* spell, int32_t successes) {
    TutorialManager* manager = TutorialManager::_instance.get();
    HandHelper* hand = manager != nullptr ? manager->hand.get() : nullptr;
    const HeroScript* hero = spell != nullptr ? spell->Get_heroOwner() : nullptr;
    if (successes > 2 || hand == nullptr || hero == nullptr) {
        return;
    }
    hand->AnimateClickAtPosition(hero->transform()->position(), QTE_TAP_SECONDS, QTE_TAP_SECONDS,
                                 true);
}

void HideHand() {
    TutorialManager* manager = TutorialManager::_instance.get();
    if (HandHelper* hand = manager != nullptr ? manager->hand.get() : nullptr) {
        hand->Hide();
    }
}

engine::Routine CheerQuickTimes(const int32_t& successes, int32_t width) {
    struct Cheer {
        const char* key;
        const char* english;
    };
    static constexpr Cheer cheers[3] = {{"_TUTORIAL_STEP_3_TXT_QTE_DONE_1", "[ Yes! Keep going! ]"},
                                        {"_TUTORIAL_STEP_3_TXT_QTE_DONE_2", "[ Yes! ]"},
                                        {"_TUTORIAL_STEP_3_TXT_QTE_DONE_3", "[ Well done! ]"}};
    for (int32_t n = 1; n <= 3; ++n) {
        while (successes < n) {
            co_await engine::NextFrame();
        }
        TutorialManager* manager = TutorialManager::_instance.get();
        TutorialPopup* popup = manager != nullptr ? manager->GetPopup() : nullptr;
        if (popup == nullptr) {
            co_return;
        }
        SetText(*popup, cheers[n - 1].key, cheers[n - 1].english);
        popup->SetSize(width, CHEER_HEIGHT);
        popup->SetIconVisible(false);
        // The last cheer keeps the place, delay and tap mode the pop-up has.
        if (n < 3) {
            popup->SetPosition({0.0f, 0.0f});
            popup->delayBeforeHide = CHEER_SECONDS;
        }
        popup->Show();
    }
    co_await engine::WaitForSeconds(LAST_CHEER_SECONDS);
    TutorialManager* manager = TutorialManager::_instance.get();
    if (TutorialPopup* popup = manager != nullptr ? manager->GetPopup() : nullptr) {
        popup->Hide();
    }
}

// ---- The end ----

void EndOfMatch(const CoreScript* core) {
    if (core != nullptr && core->owner == PLAYER_ID::PLAYER_1) {
        TutorialManager::instance().terminateCurrentStep();
        return;
    }
    TutorialMatchStep::ShowEndButton();
}

}  // namespace TutorialComputerMatch

// ---- The beginner match steps ----

namespace match = TutorialComputerMatch;

TutorialBeginnerMatchStep::TutorialBeginnerMatchStep()
    : startGameListener([] { match::LaunchMatch(match::OPPONENT_HEROES); }),
      scenes([this](int32_t index, const std::string& name) {
          if (IsRunning()) {
              OnLevelLoaded(index, name);
          }
      }),
      sceneSetUp(*this, [this] { InitMatch(); }) {}

void TutorialBeginnerMatchStep::Run() {
    TutorialStep::Run();
    scenes.Watch();
    // Run in the match scene (the previous match was just won), the play button is taken over
    // once the lobby has loaded.
    if (TutorialMainMenu::instance) {
        StartTutorial();
    }
}

void TutorialBeginnerMatchStep::StartTutorial() {
    TutorialMainMenu* hub = TutorialMainMenu::instance.get();
    match::SetTopLock(true);
    startGameListener.Attach(hub != nullptr ? hub->playerButton.get() : nullptr);
    started = true;
    PointAtPlay();
}

void TutorialBeginnerMatchStep::OnShowStartScene() {
    TutorialStep::OnShowStartScene();
    if (!MatchEntry::IsBotActive()) {
        StartTutorial();
    }
}

void TutorialBeginnerMatchStep::OnNavBarToggleChanged(NavBarToggle* toggle, bool state) {
    TutorialStep::OnNavBarToggleChanged(toggle, state);
    match::LockTabs(toggle, state);
}

void TutorialBeginnerMatchStep::Stop() {
    TutorialStep::Stop();
    started = false;
    startGameListener.Detach();
    match::ReleaseLobby();
    StopRoutines();
    sceneSetUp.Stop();
    scenes.Unwatch();
}

void TutorialBeginnerMatchStep::OnLevelLoaded(int32_t index, const std::string& name) {
    TutorialStep::OnLevelLoaded(index, name);
    if (!IsRunning()) {
        return;
    }
    if (name == "MainMenu") {
        started = false;
        match::SetTopLock(true);
        if (MatchEntry::IsBotActive()) {
            TutorialManager::instance().Stop();
        } else {
            StartTutorial();
        }
    } else if (name == "Game") {
        sceneSetUp.Heard();
    }
}

void TutorialBeginnerMatchStep::StartScript(engine::Routine script) {
    // A script left waiting by an earlier match of this step would talk over this one.
    StopRoutines();
    routineScript = StartCoroutine(std::move(script));
}

void TutorialBeginnerMatchStep::StopRoutines() {
    // A script cut short takes its text down with it.
    if (routineScript) {
        StopCoroutine(routineScript);
        if (TutorialPopup* popup = GetPopup()) {
            popup->Hide();
        }
    }
    routineScript = {};
}

void TutorialBeginnerMatchStep::OnLaunchGame(Game* game) {
    TutorialStep::OnLaunchGame(game);
    RecordGameData();
}

void TutorialBeginnerMatchStep::OnRoundManagerInit() {
    TutorialStep::OnRoundManagerInit();
    match::StartFirstRound();
}

bool TutorialBeginnerMatchStep::OnCoreDestroyed(CoreScript* core) {
    const bool answer = TutorialStep::OnCoreDestroyed(core);
    match::EndOfMatch(core);
    return answer;
}

// ---- The quick-time lessons ----

void TutorialQuickTimeMatchStep::ResetCounts() {
    nbQTEDones = 0;
    nbEndMoves = 0;
    started = true;
}

engine::Routine TutorialQuickTimeMatchStep::PlayQuickTimes(TutorialPopup& popup,
                                                           int32_t cheerWidth) {
    popup.SetDefaultSize(popup.GetDefaultSize());
    if (GameFunctionsController* switches = GameFunctionsController::instance.get()) {
        switches->timerActive = true;
    }
    match::FreePlayerHeroes();
    match::SetOpponentLife();

    co_await match::CheerQuickTimes(nbQTEDones, cheerWidth);
    ScriptEnded();
}

void TutorialQuickTimeMatchStep::OnQTEShow(SpellBase* spell) {
    TutorialStep::OnQTEShow(spell);
    match::TapOnQuickTime(spell, nbQTEDones);
}

void TutorialQuickTimeMatchStep::OnQTESuccess(SpellBase* spell) {
    TutorialStep::OnQTESuccess(spell);
    ++nbQTEDones;
    match::HideHand();
}

void TutorialQuickTimeMatchStep::OnQTEFailed(SpellBase* spell) {
    TutorialStep::OnQTEFailed(spell);
    match::HideHand();
}

void TutorialQuickTimeMatchStep::OnEndTurnButtonClick() {
    if (!firstEndTurnClick) {
        LogEvent("FIRST_SKIP_TURN");
        firstEndTurnClick = true;
    }
}
