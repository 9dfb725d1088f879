/*
 * Registers the engine's UI components first and the widgets after them, because a widget
 * registration such as TextEllipis names engine::Text as its base.
 */
#include "ui/widgets/WidgetComponents.h"

#include "engine/ui/UIRegistration.h"
#include "ui/widgets/HoldButton.h"
#include "ui/widgets/QGComboBox.h"
#include "ui/widgets/QGProgressBar.h"
#include "ui/widgets/QGTimer.h"
#include "ui/widgets/TextEllipis.h"
#include "ui/widgets/TimeAndXpBarAnim.h"

void RegisterWidgetComponents() {
    // The widgets extend the UI's Text and Button registrations.
    engine::RegisterUIComponents();
    QGTimer::Register();
    QGComboBox::Register();
    QGProgressBar::Register();
    TextEllipis::Register();
    HoldButton::Register();
    TimeAndXpBarAnim::Register();
}
