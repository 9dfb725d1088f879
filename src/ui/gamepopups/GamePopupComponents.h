#pragma once

// Registers the game's own pop-ups (connection problem, in-game spell shop, share, bundle
// viewer, the two ability-unlock pop-ups) and the fading notice with the scene component
// registry. Call once at start-up; calling it again is harmless.
void RegisterGamePopupComponents();
