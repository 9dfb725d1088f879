#pragma once

// Joins the lobby and the online match session in the client executable: the lobby's play
// buttons start and cancel sessions through the session holder, and the session reaches the
// lobby's play button, search banner and team selection. Installed once at start-up.
void InstallMatchLobbyWiring();
