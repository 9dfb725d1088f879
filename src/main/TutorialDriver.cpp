#include "main/TutorialDriver.h"

#include <cmath>
#include <utility>
#include <vector>

#include "economy/MapChest.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"
#include "main/TutorialDriverTaps.h"
#include "match/api/GameConstants.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/session/Base_Manager.h"
#include "tutorial/HandHelper.h"
#include "tutorial/TutorialFirstChest.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialPopup.h"

// The driver's round and what the tutorial shows it: the progress, the narrator, the hand and
// the beats. Its turns in a match are in TutorialDriverMatch.cpp, the screens' buttons and
// pop-ups in TutorialDriverScreens.cpp.

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;
using tutorialdriver::Did;
using tutorialdriver::PressProblem;
using tutorialdriver::Tap;
using tutorialdriver::TapAt;

}  // namespace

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
