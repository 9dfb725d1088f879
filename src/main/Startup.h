#pragma once

// Registers every component kind that scene and template files may name, and installs the
// engine's per-frame systems (animation, audio, effects, presenter). Once, before the boot scene.
void RegisterClientComponents();
