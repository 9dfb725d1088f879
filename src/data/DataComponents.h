#pragma once

// Registers the components of src/data (the player data) with the scene component registry.
void RegisterDataComponents();
