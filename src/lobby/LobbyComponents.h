#pragma once

// Registers the lobby's scene components (the lobby's main component, the loading screen) with
// the scene component registry. Called once at start-up, before scenes load.
void RegisterLobbyComponents();
