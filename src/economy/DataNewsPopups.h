#pragma once

// Opens the economy's pop-ups on the news of the data tables below them, at the moment each is
// raised: the quests' menu, progress and successes, the league reports and the season chests,
// the gold a price lacks and the rewards given to the player. Part of RegisterEconomyComponents;
// calling it again adds no second listener (tests of the tables call it alone).
void ListenToDataNews();
