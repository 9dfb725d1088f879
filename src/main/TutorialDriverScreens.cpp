// The driver when the tutorial shows nothing: an end screen's buttons, the lobby's play button
// (or the home tab that brings it back), and at last the pop-up on top.
#include <string>
#include <utility>

#include "economy/PopupChestOpenning.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "lobby/LaunchMenu.h"
#include "main/TutorialDriver.h"
#include "main/TutorialDriverTaps.h"
#include "match/session/Base_Manager.h"
#include "match/session/EndGame.h"
#include "tutorial/TutorialMainMenu.h"
#include "tutorial/TutorialManager.h"
#include "ui/popups/Popup.h"
#include "ui/popups/PopupManager.h"

using tutorialdriver::Did;
using tutorialdriver::PressProblem;
using tutorialdriver::Tap;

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
