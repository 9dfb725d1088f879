/*
 * Registers the scene components of the harpoon, shield push, minigun, fireball and dispersion
 * spells through one call, which runs the Register method of each type; a new component of these
 * spells needs its line here.
 */
#include "match/spells/projectiles/ProjectileSpellComponents.h"

#include "match/spells/projectiles/SpellDispersion.h"
#include "match/spells/projectiles/SpellFireBall.h"
#include "match/spells/projectiles/SpellHarpoon.h"
#include "match/spells/projectiles/SpellMinigun.h"
#include "match/spells/projectiles/SpellShieldPush.h"

void RegisterProjectileSpellComponents() {
    SpellHarpoonArea::Register();
    SpellShieldPushTrigger::Register();
    SpellMinigunWeapon::Register();
    SpellMinigunBullet::Register();
    SpellFireballWeapon::Register();
    SpellFireballBullet::Register();
    SpellDispersionBalls::Register();
    SpellDispersionBall::Register();
}
