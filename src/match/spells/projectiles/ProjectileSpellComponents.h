#pragma once

// The scene components of the projectile and blast spells (areas, waves, weapons, bullets).
void RegisterProjectileSpellComponents();
