/*
 * Makes the pop-up kinds of this folder known to the component registry, after the engine, pop-up
 * base and scroll components they build on. Each kind describes its own members in its Register,
 * so a new kind needs its own call in this list.
 */
#include "ui/gamepopups/GamePopupComponents.h"

#include "engine/ui/UIRegistration.h"
#include "ui/gamepopups/PopupAssetsBundles.h"
#include "ui/gamepopups/PopupConnectionProblem.h"
#include "ui/gamepopups/PopupFadingText.h"
#include "ui/gamepopups/PopupInGameSpellShop.h"
#include "ui/gamepopups/PopupShareContent.h"
#include "ui/gamepopups/PopupSpellUnlock.h"
#include "ui/gamepopups/PopupSpellUnlockWithGoal.h"
#include "ui/popups/PopupComponents.h"
#include "ui/scroll/ScrollComponents.h"

void RegisterGamePopupComponents() {
    // The kinds extend the pop-up base; the bundle viewer names the scroll view.
    engine::RegisterUIComponents();
    RegisterPopupComponents();
    RegisterScrollComponents();
    PopupConnectionProblem::Register();
    PopupInGameSpellShop::Register();
    PopupShareContent::Register();
    PopupAssetsBundles::Register();
    PopupSpellUnlock::Register();
    PopupSpellUnlockWithGoal::Register();
    PopupFadingText::Register();
}
