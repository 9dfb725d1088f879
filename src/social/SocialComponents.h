#pragma once

// Registers the social scene components (the connection's owner, the team chat window) with the
// scene component registry. Called once at start-up, before scenes load.
void RegisterSocialComponents();
