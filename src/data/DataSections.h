#pragma once

// Registers with DataLoader, by section key, the receivers of the start-up download's sections
// that the data tables own: the defines, the one-time rewards, the player, the catalogues, the
// shop, the asset bundles, the regions' texts, the collection, the deck, the chests, the leagues,
// the player's spells and the season. Calling it again changes nothing.
void RegisterDataSections();
