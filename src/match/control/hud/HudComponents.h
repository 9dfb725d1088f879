#pragma once

// Registers the match HUD's components (shop, power and level-up buttons, feedbacks, menu,
// tooltips, aiming bubble, orientation, damage numbers and stat pop-ups).
void RegisterHudComponents();
