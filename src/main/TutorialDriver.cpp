#include "main/TutorialDriver.h"

#include <cmath>
#include <utility>
#include <vector>

#include "core/Log.h"
#include "economy/MapChest.h"
#include "economy/PopupChestOpenning.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"
#include "lobby/LaunchMenu.h"
#include "match/api/GameConstants.h"
#include "match/arena/CoreScript.h"
#include "match/arena/TowerScript.h"
#include "match/control/PlayerControl.h"
#include "match/control/Player_UI.h"
#include "match/control/ScriptedInput.h"
#include "match/heroes/HeroScript.h"
#include "match/session/Base_Manager.h"
#include "match/session/EndGame.h"
#include "match/session/Round_Manager.h"
#include "match/spells/framework/SpellBase.h"
#include "match/sync/Network_Synchronizator.h"
#include "testing/UIDriver.h"
#include "tutorial/HandHelper.h"
#include "tutorial/TutorialFirstChest.h"
#include "tutorial/TutorialGameProgress.h"
#include "tutorial/TutorialMainMenu.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialPopup.h"
#include "ui/popups/Popup.h"
#include "ui/popups/PopupManager.h"

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;

constexpr float kDegrees = 57.29578f;

// What the scripted player does, on the log.
void Did(const std::string& what) {
    core::Log::Info("tutorial", "scripted player: " + what);
}
// A full drag: the strongest flick.
constexpr float kFlickAmplitude = 300.0f;

// What stopped the last press: the object it aimed at was covered, hidden or out of reach.
std::string& PressProblem() {
    static std::string problem;
    return problem;
}

// A press as a person's finger gives it: a pointer down and up at the object's centre, through
// the input queue, once the UI driver has checked that the object (or a child of it) is what a
// pointer there hits. Something that covers it, as a lock over a tab, makes the press fail.
bool Press(engine::GameObject* object) {
    if (object == nullptr) {
        return false;
    }
    try {
        engine::testing::UIDriver(engine::Runtime::Get().stepSize()).Press(object);
        PressProblem().clear();
        return true;
    } catch (const engine::testing::DriverError& error) {
        PressProblem() = error.what();
        Did(std::string("cannot press: ") + error.what());
        return false;
    }
}

// The button a tap on the object reaches: its own or its nearest parent's, when it would take
// the tap now.
engine::Button* TappableButton(engine::GameObject* object) {
    for (engine::Transform* t = object != nullptr ? object->transform() : nullptr; t != nullptr;
         t = t->parent()) {
        if (auto* button = t->gameObject()->GetComponent<engine::Button>()) {
            return button->gameObject()->activeInHierarchy() && button->IsInteractable() ? button
                                                                                         : nullptr;
        }
    }
    return nullptr;
}

// An object that takes the finger itself (a shop entry buys on the finger's lift), or the
// button that holds it, is pressed where it stands on the screen.
bool Tap(engine::GameObject* object) {
    if (object == nullptr) {
        return false;
    }
    if (engine::ExecuteEvents::CanHandleEvent<engine::IPointerDownHandler>(object) &&
        engine::ExecuteEvents::CanHandleEvent<engine::IPointerUpHandler>(object) &&
        object->GetComponent<engine::Button>() == nullptr) {
        return Press(object);
    }
    if (engine::Button* button = TappableButton(object)) {
        return Press(button->gameObject());
    }
    return false;
}

bool Tap(engine::Button* button) {
    return button != nullptr && Tap(button->gameObject());
}

bool IsUnder(const engine::GameObject* object, const engine::GameObject* root) {
    for (const engine::Transform* t = object != nullptr ? object->transform() : nullptr;
         t != nullptr; t = t->parent()) {
        if (t->gameObject() == root) {
            return true;
        }
    }
    return false;
}

// A tap on a point of the UI (the hand's position), where the first thing under it that is not
// the hand's own picture is what the finger meets.
bool TapAt(HandHelper& hand, const core::Vector3& point) {
    const auto* rect = hand.gameObject()->GetComponent<engine::RectTransform>();
    if (rect == nullptr) {
        return false;
    }
    const core::Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(*rect, point);
    for (const engine::RaycastResult& hit : engine::EventSystem::RaycastAll(screen)) {
        engine::GameObject* object = hit.gameObject.get();
        if (object != nullptr && !IsUnder(object, hand.gameObject())) {
            if (TappableButton(object) == nullptr &&
                !engine::ExecuteEvents::CanHandleEvent<engine::IPointerDownHandler>(object)) {
                return false;
            }
            engine::testing::UIDriver(engine::Runtime::Get().stepSize()).TapAt(screen);
            return true;
        }
    }
    return false;
}

bool IsStanding(const engine::GameObject* object) {
    return object != nullptr && object->activeInHierarchy();
}

// Where the player's hero at `from` strikes next (TutorialDriver::NextStrike). False when
// nothing of the other side can be struck.
bool NextEnemyStructure(const PlayerControl& control, PLAYER_ID side, const core::Vector3& from,
                        core::Vector3& out, std::string& what) {
    using Strike = TutorialDriver::Strike;
    const PLAYER_ID other = side == PLAYER_ID::PLAYER_1 ? PLAYER_ID::PLAYER_2 : PLAYER_ID::PLAYER_1;
    const auto distance = [&from](const core::Vector3& at) {
        return (at.x - from.x) * (at.x - from.x) + (at.y - from.y) * (at.y - from.y);
    };
    std::vector<Strike> strikes;
    std::vector<core::Vector3> places;
    std::vector<std::string> names;
    if (const CoreScript* core = control.PlayerCoreScript(other);
        core != nullptr && !core->IsDestroyed() && IsStanding(core->gameObject())) {
        const core::Vector3 at = core->transform()->position();
        strikes.push_back(Strike{Strike::Kind::Core, core->listPortals.size() > 1, core->GetLife(),
                                 distance(at)});
        places.push_back(at);
        names.push_back("the core (life " + std::to_string(core->GetLife()) + ")");
    }
    std::vector<const TowerScript*> standing;
    for (const auto& tower : control.FullTowersList()) {
        if (tower && tower->owner != side && !tower->destroyed && IsStanding(tower->gameObject())) {
            standing.push_back(tower.get());
        }
    }
    for (const TowerScript* tower : standing) {
        Strike::Kind kind = Strike::Kind::Tower;
        if (tower->IsPortal()) {
            kind = Strike::Kind::Portal;
        } else {
            for (const TowerScript* portal : standing) {
                if (portal->IsProtected() && portal->towerLinked.get() == tower) {
                    kind = Strike::Kind::ShieldingTower;
                }
            }
        }
        const core::Vector3 at = tower->transform()->position();
        strikes.push_back(Strike{kind, tower->IsProtected(), tower->GetHp(), distance(at)});
        places.push_back(at);
        names.push_back(tower->gameObject()->name() + " (life " + std::to_string(tower->GetHp()) +
                        ")");
    }
    const int32_t next = TutorialDriver::NextStrike(strikes);
    if (next < 0) {
        return false;
    }
    out = places[static_cast<size_t>(next)];
    what = names[static_cast<size_t>(next)];
    return true;
}

}  // namespace

int32_t TutorialDriver::NextStrike(const std::vector<Strike>& structures) {
    int32_t best = -1;
    for (size_t k = 0; k < structures.size(); ++k) {
        const Strike& s = structures[k];
        if (s.shielded) {
            continue;
        }
        if (best >= 0) {
            const Strike& b = structures[static_cast<size_t>(best)];
            const bool sooner =
                s.kind < b.kind ||
                (s.kind == b.kind &&
                 (s.life < b.life || (s.life == b.life && s.distance < b.distance)));
            if (!sooner) {
                continue;
            }
        }
        best = static_cast<int32_t>(k);
    }
    return best;
}

TutorialDriver::TutorialDriver(std::function<void(const std::string&)> printLine)
    : printLine_(std::move(printLine)) {}

std::string TutorialDriver::Situation() const {
    const TutorialManager* manager = TutorialManager::_instance.get();
    if (manager == nullptr) {
        return "no tutorial manager, waiting for " + waiting_;
    }
    return "step " + std::to_string(manager->GetProgression()) + " of mode " +
           std::to_string(manager->GetMode()) + (manager->IsActive() ? " (running)" : "") +
           ", waiting for " + waiting_;
}

void TutorialDriver::Step() {
    ++frame_;
    FollowProgress();
    if (!started_ || finished_) {
        return;
    }
    if (const TutorialManager* manager = TutorialManager::_instance.get();
        manager != nullptr && manager->hand && manager->hand->IsVisible()) {
        handSeenAt_ = handSeenAt_ < 0 ? frame_ : handSeenAt_;
        if (frame_ - handSeenAt_ >= kReadFrames) {
            NoteBeat(true);
        }
    } else {
        handSeenAt_ = -1;
    }
    // One thing at a time, in the order a person looks: the narrator, the hand, the quick-time
    // circle, the match, then whatever the screen offers.
    if (TapNarrator() || TapHandTarget() || TapQuickTimeEvent() || PlayMatchTurn()) {
        idleFrames_ = 0;
        return;
    }
    ++idleFrames_;
    if (PressIdleButton() || ClosePopup()) {
        idleFrames_ = 0;
        return;
    }
    NoteChestCountdown();
}

// In the lobby with nothing to tap, a chest that counts down is what the tutorial waits for
// (its hand comes back when the chest can be opened).
void TutorialDriver::NoteChestCountdown() {
    const MapChest* map = MapChest::instance.get();
    if (map == nullptr || Base_Manager::instance) {
        return;
    }
    for (const auto& [slot, ref] : map->GetChests()) {
        const MapChestItem* chest = ref.get();
        if (chest == nullptr || chest->GetState() != MapChestItem::State::InProgress) {
            continue;
        }
        std::string name = "the chest";
        if (chest->datas) {
            if (const core::Value& text = chest->datas->Get("name"); text.IsText()) {
                name = "the " + text.AsText();
            }
        }
        // The map keeps its slots from 0; the player's (and the server's) count from 1.
        Waiting(name + " in slot " + std::to_string(slot + 1) + " to open (counting down, " +
                std::to_string(static_cast<int32_t>(std::ceil(chest->countdown))) + " s left)");
        return;
    }
}

void TutorialDriver::FollowProgress() {
    TutorialManager* manager = TutorialManager::_instance.get();
    if (manager == nullptr) {
        return;
    }
    const int32_t step = manager->GetProgression();
    if (!started_) {
        // A new account's tutorial may open on the first-chest step, which guides the lobby
        // while the current step waits.
        const TutorialFirstChest* firstChest = manager->tutorialFirstChest.get();
        const bool guiding =
            firstChest != nullptr && firstChest->IsRunning() && firstChest->IsGuiding();
        if (!manager->IsActive() && !guiding) {
            return;
        }
        started_ = true;
        lastStep_ = step;
        Waiting("step " + std::to_string(step));
    }
    if (step > lastStep_) {
        for (int32_t done = lastStep_; done < step; ++done) {
            printLine_("tutorial step " + std::to_string(done) + " done");
        }
        lastStep_ = step;
    }
    // Finished once the manager has let the tutorial flag go (2 s after the last step).
    if (!finished_ && manager->IsFinished() && manager->PendingStepWaits() == 0 &&
        !GameConstants::isTutorial) {
        finished_ = true;
        printLine_(step < 0 ? "tutorial skipped" : "tutorial finished");
    }
}

bool TutorialDriver::TapNarrator() {
    TutorialManager* manager = TutorialManager::_instance.get();
    TutorialPopup* popup = manager != nullptr ? manager->GetPopup() : nullptr;
    if (popup == nullptr || !popup->IsVisible()) {
        lineShownAt_ = -1;
        return false;
    }
    if (lineShownAt_ < 0) {
        lineShownAt_ = frame_;
    }
    Waiting("the narrator's line \"" + popup->GetText() + "\"");
    if (!popup->IsClickToHide()) {
        return true;  // it goes by itself
    }
    if (frame_ - lineShownAt_ >= kReadFrames) {
        NoteBeat(false);
        Did("taps the narrator's line away");
        if (!Tap(manager->clickCatcher.get())) {
            manager->OnClickCatched();
        }
        lineShownAt_ = -1;
    }
    return true;
}

void TutorialDriver::NoteBeat(bool hand) {
    TutorialManager* manager = TutorialManager::_instance.get();
    TutorialPopup* popup = manager != nullptr ? manager->GetPopup() : nullptr;
    HandHelper* pointer = manager != nullptr ? manager->hand.get() : nullptr;
    const int32_t step = manager != nullptr ? manager->GetProgression() : 0;
    if (!beat_ || popup == nullptr || pointer == nullptr || !Base_Manager::instance ||
        (hand && step == handBeatStep_)) {
        return;
    }
    engine::GameObject* shown = hand ? pointer->gameObject() : popup->gameObject();
    auto* rect = shown->GetComponent<engine::RectTransform>();
    if (rect == nullptr) {
        return;
    }
    if (hand) {
        handBeatStep_ = step;
    } else {
        lineBeats_ = step == lineBeatStep_ ? lineBeats_ + 1 : 1;
        lineBeatStep_ = step;
    }
    Beat beat;
    beat.step = step;
    beat.hand = hand;
    beat.count = hand ? 0 : lineBeats_;
    beat.line = hand ? std::string() : popup->GetText();
    const core::Vector2 at =
        engine::RectTransformUtility::WorldToScreenPoint(*rect, rect->position());
    beat.x = at.x;
    beat.y = at.y;
    if (!hand) {
        const core::Rect box = engine::RectTransformUtility::ScreenRect(*rect);
        beat.width = box.width;
        beat.height = box.height;
        engine::Image* icon = popup->icon.get();
        auto* iconRect = icon != nullptr ? icon->rectTransform() : nullptr;
        if (iconRect != nullptr && popup->IsIconVisible()) {
            const core::Vector2 centre = engine::RectTransformUtility::ScreenCenter(*iconRect);
            beat.icon = true;
            beat.iconX = centre.x;
            beat.iconY = centre.y;
        }
    }
    // The heroes through the match's camera, not through the tutorial's layer.
    const PlayerControl* control = PlayerControl::Instance();
    const engine::Camera* camera = engine::Camera::main();
    if (control != nullptr && camera != nullptr) {
        for (const auto& [id, ref] : control->heroesIDsDict) {
            const HeroScript* hero = ref.get();
            if (hero == nullptr || hero->owner != PLAYER_ID::PLAYER_2 ||
                !hero->gameObject()->activeInHierarchy()) {
                continue;
            }
            const core::Vector3 point = camera->WorldToScreenPoint(hero->transform()->position());
            beat.heroes.push_back({id, hero->role, point.x, point.y});
        }
    }
    beat_(beat);
}

bool TutorialDriver::TapHandTarget() {
    TutorialManager* manager = TutorialManager::_instance.get();
    HandHelper* hand = manager != nullptr ? manager->hand.get() : nullptr;
    HandHelper::Target target{core::Vector3(0.0f, 0.0f, 0.0f)};
    if (hand == nullptr || !hand->IsVisible() || !hand->TapTarget(target)) {
        handShownAt_ = -1;
        return false;
    }
    engine::GameObject* object = target.followsObject ? target.object.get() : nullptr;
    if (target.followsObject && object == nullptr) {
        handShownAt_ = -1;
        return false;  // the hand's object went: it taps nothing
    }
    const bool same =
        object == handObject_ && handPointX_ == target.point.x && handPointY_ == target.point.y;
    if (!same || handShownAt_ < 0) {
        handObject_ = object;
        handPointX_ = target.point.x;
        handPointY_ = target.point.y;
        handShownAt_ = frame_;
        handTappedAt_ = -1;
    }
    Waiting((object != nullptr ? "a tap on \"" + object->name() + "\", where the hand points"
                               : std::string("a tap where the hand points")) +
            (PressProblem().empty() ? std::string()
                                    : ", which a finger cannot reach (" + PressProblem() + ")"));
    if (frame_ - handShownAt_ < kReadFrames ||
        (handTappedAt_ >= 0 && frame_ - handTappedAt_ < kRetapFrames)) {
        return true;
    }
    handTappedAt_ = frame_;
    PressProblem().clear();
    // The press runs frames: what it pressed may be gone once it returns.
    const std::string name = object != nullptr ? object->name() : std::string();
    if (object != nullptr ? Tap(object) : TapAt(*hand, target.point)) {
        Did("taps where the hand points" + (object != nullptr ? " (" + name + ")" : ""));
        return true;
    }
    if (object != nullptr && !PressProblem().empty()) {
        // What the hand points at cannot be pressed: a person would be stuck here too.
        Waiting("a tap on \"" + name + "\", where the hand points, which a finger cannot reach (" +
                PressProblem() + ")");
        return true;
    }
    // Nothing under the hand takes a tap (a hero in a match is flicked, not tapped).
    return false;
}

bool TutorialDriver::TapQuickTimeEvent() {
    PlayerControl* control = PlayerControl::Instance();
    SpellBase* spell = control != nullptr ? control->GetCurrentSpell() : nullptr;
    if (spell == nullptr || spell == lastQteSpell_ || spell->isQTE_Succeeded) {
        return false;
    }
    const HeroScript* owner = spell->Get_heroOwner();
    if (owner == nullptr || owner->GetOwner() != control->player_owner) {
        return false;
    }
    lastQteSpell_ = spell;
    Did("taps the quick-time circle");
    control->isClickedCurrentSpell = true;
    control->ExecuteActiveSpell();
    return true;
}

bool TutorialDriver::PlayMatchTurn() {
    Round_Manager* rounds = Round_Manager::instance.get();
    PlayerControl* control = PlayerControl::Instance();
    if (rounds == nullptr || control == nullptr || Base_Manager::IsGameEnded()) {
        idleTurnFrames_ = 0;
        return false;
    }
    const Network_Synchronizator* sync = Network_Synchronizator::Instance();
    // The player plays his own side, the second, in every tutorial match: a match on one
    // device hands the control to the other side in its turn, which nobody plays here.
    if (!rounds->isStarted || !rounds->isPlaying || control->player_owner != PLAYER_ID::PLAYER_2 ||
        rounds->player_turn != control->player_owner || control->isEndTurnRequested ||
        control->isBeginningTurn || (sync != nullptr && sync->isSamplerActive)) {
        idleTurnFrames_ = 0;
        Waiting("the player's turn");
        return false;
    }
    HeroScript* ready = nullptr;
    for (const auto& hero : control->playerHeroesScriptList()) {
        if (!hero) {
            continue;
        }
        if (hero->isMoving) {
            Waiting("the heroes to come to rest");
            idleTurnFrames_ = 0;
            return true;  // a move is under way: nothing else happens meanwhile
        }
        if (ready == nullptr && hero->canBeActivated && hero->deadNbRound <= 0 &&
            IsStanding(hero->gameObject())) {
            ready = hero.get();
        }
    }
    if (ready != nullptr) {
        core::Vector3 target;
        std::string what;
        const core::Vector3 from = ready->transform()->position();
        if (NextEnemyStructure(*control, ready->GetOwner(), from, target, what)) {
            idleTurnFrames_ = 0;
            // The turn's first move waits a moment, as a person looks at the board first (and
            // at the hint of a hand that a step shows after a second).
            if (rounds->roundCounter != lookedRound_) {
                lookedFrom_ = lookedFrom_ < 0 ? frame_ : lookedFrom_;
                if (frame_ - lookedFrom_ < kLookFrames) {
                    Waiting("a look at the board");
                    return true;
                }
                lookedRound_ = rounds->roundCounter;
                lookedFrom_ = -1;
            }
            const float angle = std::atan2(target.y - from.y, target.x - from.x) * kDegrees;
            Waiting("hero " + std::to_string(ready->uniqueID) + "'s flick");
            Did("flicks hero " + std::to_string(ready->uniqueID) + " at " + what);
            ScriptedInput::ScriptedLaunch(ready->uniqueID, angle, kFlickAmplitude);
            return true;
        }
    }
    // Nothing can act: the turn ends once that has lasted, and only when the screen offers it,
    // in a match against the computer. A tutorial match on one device gives the moves back
    // itself within its one long turn; ending it would hand the device to the other side.
    Waiting("a hero that may move");
    if (GameConstants::GAME_MODE_CURRENT == GameConstants::GAME_MODE::LOCAL ||
        ++idleTurnFrames_ < kIdleTurnFrames) {
        return false;
    }
    idleTurnFrames_ = 0;
    const Player_UI* hud = rounds->Players_UI.get();
    if (hud != nullptr && !hud->get_ButtonEndTurn_Visible()) {
        return false;
    }
    Waiting("the end of the turn");
    Did("ends the turn");
    rounds->Btn_EndTurn();
    return true;
}

bool TutorialDriver::PressIdleButton() {
    if (idleFrames_ < kIdleButtonFrames) {
        return false;
    }
    // A match's end screen: its buttons, the first shown.
    if (const Base_Manager* match = Base_Manager::instance.get();
        match != nullptr && match->gameIsEnd) {
        if (EndGame* end = match->endGame.get()) {
            // The end screen's OK, then its way back to the lobby, as each is shown. A screen
            // that gives its button no button component still does what the button would.
            const std::pair<engine::GameObject*, void (EndGame::*)()> buttons[] = {
                {end->buttonOK.get(), &EndGame::OnClickOK},
                {end->buttonQuit.get(), &EndGame::OnClickQuit}};
            for (const auto& [button, press] : buttons) {
                if (button == nullptr || !button->activeSelf()) {
                    continue;
                }
                Did("presses the end screen's " + button->name());
                if (!Tap(button)) {
                    (end->*press)();
                }
                Waiting("the screen after the match's end");
                return true;
            }
        }
        Waiting("the match's end screen");
        return false;
    }
    // The lobby's play button, when the tutorial lets it be pressed: while a step of it runs
    // (between two steps the button would start a search for an ordinary match).
    const TutorialManager* manager = TutorialManager::_instance.get();
    if (manager == nullptr || !manager->IsActive()) {
        Waiting("the tutorial's next step");
        return false;
    }
    const TutorialMainMenu* hub = TutorialMainMenu::instance.get();
    if (hub == nullptr || PopupManager::current() != nullptr) {
        return false;
    }
    PressProblem().clear();
    if (Tap(hub->playerButton.get())) {
        Did("presses the play button");
        Waiting("the tutorial's match");
        return true;
    }
    // Another screen of the lobby is open (the deck after the first upgrade): the home tab
    // brings the play button back.
    if (const engine::Button* play = hub->playerButton.get();
        play != nullptr && !play->gameObject()->activeInHierarchy() && hub->baseToggle &&
        Tap(hub->baseToggle->gameObject())) {
        Did("goes back to the home screen");
        Waiting("the play button");
        return true;
    }
    if (!PressProblem().empty()) {
        Waiting("the play button, which a finger cannot reach (" + PressProblem() + ")");
    }
    return false;
}

bool TutorialDriver::ClosePopup() {
    if (idleFrames_ < kIdlePopupFrames) {
        return false;
    }
    const engine::Ref<Popup> popup = PopupManager::current();
    if (!popup) {
        return false;
    }
    // A chest's opening is stepped through to its last card, as a person taps it on: closed
    // early, it would not tell the tutorial that the chest has been opened.
    if (auto* opening = dynamic_cast<PopupChestOpenning*>(popup.get());
        opening != nullptr && opening->nextBtn != nullptr && opening->nextBtn->IsInteractable()) {
        // The press runs frames: the pop-up may be gone once it returns.
        const std::string name = popup->gameObject()->name();
        Waiting("the last card of \"" + name + "\"");
        if (Tap(opening->nextBtn)) {
            Did("taps on to the next card of " + name);
        } else {
            Waiting("the next card of \"" + name + "\", whose button a finger cannot reach (" +
                    PressProblem() + ")");
        }
        return true;
    }
    Waiting("something to do after closing \"" + popup->gameObject()->name() + "\"");
    Did("closes the pop-up " + popup->gameObject()->name());
    popup->Close();
    return true;
}
