#include "match/spells/projectiles/ProjectileSpellComponents.h"

#include "match/spells/projectiles/SpellHarpoon.h"

void RegisterProjectileSpellComponents() {
    SpellHarpoonArea::Register();
}
