/*
 * Hands the tutorial's scene components to the registry in one call, each through its own static
 * Register. HandHelper and TutorialFirstChest are entered there under their class names, which tie
 * them to the scene files.
 */
#include "tutorial/TutorialComponents.h"

#include "tutorial/HandHelper.h"
#include "tutorial/TutorialFirstChest.h"
#include "tutorial/TutorialGameProgress.h"
#include "tutorial/TutorialLayerPress.h"
#include "tutorial/TutorialMainMenu.h"
#include "tutorial/TutorialMainMenuStep1.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialPopup.h"
#include "tutorial/TutorialTextFade.h"

void RegisterTutorialComponents() {
    TutorialManager::Register();
    TutorialMainMenu::Register();
    TutorialGameProgress::Register();
    TutorialPopup::Register();
    TutorialTextFade::Register();
    HandHelper::Register();
    TutorialMainMenuStep1::Register();
    TutorialFirstChest::Register();
    TutorialLayerPress::Register();
}
