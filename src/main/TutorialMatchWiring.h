#pragma once

// Gives the tutorial what it reads of the match in the client executable: the sides of towers,
// cores, heroes and spells, and the result screen's buttons. Installed once at start-up.
void InstallTutorialMatchWiring();
