#pragma once

// Registers the application shell's scene components and assets (App, GameManager, the picture
// and material lookups, the site records...) with the scene component registry and core::Reflect.
// Called once at start-up, before the boot scene is loaded; calling it again is harmless.
void RegisterAppComponents();
