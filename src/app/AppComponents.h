#pragma once

// Registers the components and assets of src/app with the scene component registry and
// core::Reflect: the shell's (App, GameManager, the picture and material lookups...), then the
// picture cache's, the pools' and the device services'. One of the per-folder registrations that
// RegisterClientComponents calls in subsystem order; calling it again is harmless.
void RegisterAppComponents();
