#pragma once

#include <cstdint>

#include "match/spells/framework/SpellBase.h"

// Spells whose behaviour is not built yet: each keeps the base behaviour (it never shows a
// quick-time event, never executes and writes no record) so that a hero of any roster carries
// its spells. A spell moves out of this file into its own when its behaviour is built.

class SpellExplosion : public SpellBase {
public:
    using SpellBase::SpellBase;
};

class SpellDispersion : public SpellBase {
public:
    using SpellBase::SpellBase;
};

class SpellShuriken : public SpellDispersion {
public:
    using SpellDispersion::SpellDispersion;
};

class SpellGoule : public SpellBase {
public:
    using SpellBase::SpellBase;
};

class SpellHarpoon : public SpellBase {
public:
    using SpellBase::SpellBase;
};

class SpellOutpost : public SpellBase {
public:
    using SpellBase::SpellBase;
};

class SpellScorchedJungle : public SpellBase {
public:
    using SpellBase::SpellBase;
};

class SpellTerraforming : public SpellBase {
public:
    using SpellBase::SpellBase;
};

class SpellMinigun : public SpellBase {
public:
    using SpellBase::SpellBase;
};

class SpellBushSpikeBomb : public SpellBase {
public:
    using SpellBase::SpellBase;
};

class SpellShieldPush : public SpellBase {
public:
    using SpellBase::SpellBase;
};

class SpellSpectralMinionsEbene : public SpellGoule {
public:
    using SpellGoule::SpellGoule;
};

class SpellSummonBeast : public SpellBase {
public:
    using SpellBase::SpellBase;
};

class SpellDrill : public SpellBase {
public:
    using SpellBase::SpellBase;
};

class SpellGrowForest : public SpellBase {
public:
    using SpellBase::SpellBase;
};

class SpellFireBall : public SpellBase {
public:
    using SpellBase::SpellBase;
};
