#pragma once

// Registers the pools, the sound manager and the bundle host with the scene component registry,
// and serves the UI toolkit's pool and sound hooks with them (EffectPool's releaser files into
// the template pool, PopupSounds plays through the sound manager). Called once at start-up,
// before the boot scene is loaded, and again after the statics were reset; calling it again is
// harmless.
void RegisterPoolAndSoundComponents();
