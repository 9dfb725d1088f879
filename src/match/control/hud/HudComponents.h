#pragma once

// Registers the match HUD's components (power shop, power and level-up buttons, feedbacks, menu,
// tooltips, aiming bubble, orientation, damage numbers and stat pop-ups); the item shop's
// window registers with the items.
void RegisterHudComponents();
