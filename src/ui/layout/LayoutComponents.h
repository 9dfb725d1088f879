#pragma once

// Makes the layout groups of this folder known to scene and template files (after the engine's
// UI components, whose layout-group base they extend).
void RegisterLayoutComponents();
