#pragma once

// Registers the pools, the sound manager and the bundle host with the scene component registry,
// and serves the UI toolkit's pool and sound hooks with them (EffectPool's releaser files into
// the template pool, PopupSounds plays through the sound manager). The templates' trails and
// followers are the UI toolkit's effect components: whoever instantiates the pools registers
// those too (RegisterEffectComponents, part of RegisterUiToolkitComponents). Called once at
// start-up, before the boot scene is loaded, and again after the statics were reset; calling it
// again is harmless.
void RegisterPoolAndSoundComponents();
