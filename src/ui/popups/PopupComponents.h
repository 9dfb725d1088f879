#pragma once

// Registers the pop-up components, the template singletons and the back-key handler with the
// scene component registry. Called once at start-up, before the boot scene loads; calling it
// again is harmless.
void RegisterPopupComponents();
