#pragma once

// Registers the economy screens' scene components (chests, shop, spell shop, leagues, quests),
// and opens their pop-ups on the data tables' news (ListenToDataNews).
void RegisterEconomyComponents();
