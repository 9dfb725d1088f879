/*
 * Gathers the static Register calls of the pop-up types in one function, which hands each type to
 * the scene component registry. The order matters where a type names another as its base: the base
 * has to be registered first.
 */
#include "ui/popups/PopupComponents.h"

#include "ui/popups/BackButtonHandler.h"
#include "ui/popups/BasicPopupTemplate.h"
#include "ui/popups/GamePopupSeter.h"
#include "ui/popups/OtherPopupTemplate.h"
#include "ui/popups/Popup.h"
#include "ui/popups/PopupAlert.h"
#include "ui/popups/PopupAlertInputText.h"
#include "ui/popups/PopupAlertMultiText.h"
#include "ui/popups/PopupBackground.h"
#include "ui/popups/PopupBlockAlert.h"
#include "ui/popups/PopupCodeGenerated.h"
#include "ui/popups/PopupConfirm.h"
#include "ui/popups/PopupConfirmChangeAccount.h"
#include "ui/popups/PopupConfirmDeleteAccount.h"
#include "ui/popups/PopupEnterCode.h"
#include "ui/popups/PopupEnum.h"
#include "ui/popups/PopupEnumValue.h"
#include "ui/popups/PopupManager.h"
#include "ui/popups/PopupMultiChoices.h"
#include "ui/popups/PopupOpponentFound.h"
#include "ui/popups/Rater.h"
#include "ui/popups/VornhalPopupTemplate.h"

void RegisterPopupComponents() {
    // Bases before the kinds that name them.
    Popup::Register();
    // Comes ahead of PopupAlertMultiText, which names it as its base. Popup above does the same
    // for PopupBlockAlert and PopupConfirm, among others.
    PopupAlert::Register();
    PopupAlertMultiText::Register();
    PopupBlockAlert::Register();
    PopupOpponentFound::Register();
    PopupConfirm::Register();
    PopupAlertInputText::Register();
    PopupMultiChoices::Register();
    // The account session's pop-ups: the link code shown and entered, the typed confirmations.
    PopupCodeGenerated::Register();
    // This kind builds on PopupAlertInputText and the next one on PopupConfirm, so both calls must
    // stay below those two registrations. A new kind likewise belongs after its own base.
    PopupConfirmChangeAccount::Register();
    PopupConfirmDeleteAccount::Register();
    PopupEnterCode::Register();
    // The rating prompt of the boot scene.
    Rater::Register();
    PopupEnum::Register();
    PopupEnumValue::Register();
    PopupManager::Register();
    PopupBackground::Register();
    GamePopupSeter::Register();
    BasicPopupTemplateBehaviour::Register();
    OtherPopupTemplateBehaviour::Register();
    VornhalPopupTemplateBehaviour::Register();
    BackButtonHandler::Register();
}
