#pragma once

// Registers the widgets' scene components (QGTimer, QGComboBox, QGProgressBar, TextEllipis,
// HoldButton) and the animator-state hook TimeAndXpBarAnim. Call once at start-up; calling it
// again is harmless.
void RegisterWidgetComponents();
