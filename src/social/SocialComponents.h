#pragma once

// Registers the social scene components (the connection's owner, the team chat window) with the
// scene component registry, and the social side of the lobby's home screen (LobbySocial).
// Called once at start-up, before scenes load.
void RegisterSocialComponents();
