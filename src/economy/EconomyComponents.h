#pragma once

// Registers the economy screens' scene components (chests, shop, spell shop, leagues, quests).
void RegisterEconomyComponents();
