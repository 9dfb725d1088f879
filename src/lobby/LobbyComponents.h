#pragma once

// Registers the lobby's scene components (the lobby's main component, the loading screen) and
// the account screens' pop-up kinds with the scene component registry. Called once at start-up,
// before scenes load.
void RegisterLobbyComponents();
