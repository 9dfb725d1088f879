/*
 * Shows how far the tutorial has got and lets a permitted player skip the rest of it. CanSkip is
 * asked twice, once at Start to show or hide the button and again when a skip is requested, so
 * each answer reflects the state at that moment. The skip itself happens only in the
 * confirmation's callback, through TutorialManager.
 */
#include "tutorial/TutorialGameProgress.h"

#include <exception>
#include <string>

#include "app/texts/TextManager.h"
#include "data/GDDefines.h"
#include "data/PlayerData.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "tutorial/TutorialManager.h"
#include "ui/popups/BasicPopupTemplate.h"
#include "ui/popups/PopupConfirm.h"
#include "ui/widgets/QGProgressBar.h"
#include "ui/widgets/WidgetSteps.h"

bool TutorialGameProgress::CanSkip() {
    // With no player yet, the define alone decides.
    if (const engine::Ref<PlayerData> player = PlayerData::instance();
        player && player->IsAdmin()) {
        return true;
    }
    try {
        return GDDefines::GetBool("TUTORIAL_SKIPABLE");
    } catch (const std::exception&) {
        // Whatever standard exception the lookup throws ends as a plain no, so Start can still set
        // the button's visibility.
        return false;
    }
}

void TutorialGameProgress::Start() {
    ui::SetShown(skipTutoBtn, CanSkip());
}

void TutorialGameProgress::SetProgression(int32_t progression, int32_t maxGameProgression) {
    if (engine::Text* label = progressValue.get()) {
        label->SetText(std::to_string(progression) + "/" + std::to_string(maxGameProgression));
    }
    if (QGProgressBar* bar = progressbar.get()) {
        // 3 of 12 gives 0.25; without the casts the integer division would give 0. A maximum of
        // zero or less gives an empty bar instead of a division by zero.
        bar->SetProgress(maxGameProgression > 0 ? static_cast<float>(progression) /
                                                      static_cast<float>(maxGameProgression)
                                                : 0.0f);
    }
}

void TutorialGameProgress::SkipTutorial() {
    if (!CanSkip()) {
        return;
    }
    PopupConfirm::Show(
        BasicPopupTemplateBehaviour::Templates().defaultPositiveNegativeLittle,
        TextManager::Tr("_POPUP_SKIP_TUTORIAL_TITLE", "Are you sure ?"),
        TextManager::Tr("_POPUP_SKIP_TUTORIAL_CONTENT", "You will not be able to re-do it after"),
        TextManager::Tr("_POPUP_SKIP_TUTORIAL_CONFIRM", "Skip"),
        TextManager::Tr("_POPUP_SKIP_TUTORIAL_CANCEL", "Cancel"),
        [] {
            // Looked up when the button is pressed, not captured when the popup opens, so a
            // manager that went away meanwhile makes the press do nothing.
            if (TutorialManager* manager = TutorialManager::_instance.get()) {
                manager->SkipTutorial();
            }
        },
        {}, false, true);
}

const engine::MethodTable& TutorialGameProgress::Methods() const {
    static const engine::MethodTable table =
        engine::MethodTable(&Behaviour::Methods())
            .Add("SkipTutorial", &TutorialGameProgress::SkipTutorial);
    return table;
}

void TutorialGameProgress::Register() {
    engine::ComponentRegistry::Register<TutorialGameProgress>("TutorialGameProgress")
        .Member("progressValue", &TutorialGameProgress::progressValue)
        .Member("progressbar", &TutorialGameProgress::progressbar)
        .Member("skipTutoBtn", &TutorialGameProgress::skipTutoBtn);
}
