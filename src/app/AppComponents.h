#pragma once

// Registers the application shell's scene components (App, GameManager, MessengerHelper) and
// the ConfigSite record with the scene component registry and core::Reflect. Called once at
// start-up, before the boot scene is loaded; calling it again is harmless.
void RegisterAppComponents();
