#pragma once

#include <cstdint>

#include "match/spells/framework/SpellBase.h"

// Spells whose behaviour is not built yet: each keeps the base behaviour (it never shows a
// quick-time event, never executes and writes no record) so that a hero of any roster carries
// its spells. A spell moves out of this file into its own when its behaviour is built.

class SpellSeeds : public SpellBase {
public:
    using SpellBase::SpellBase;
};

class SpellFlag : public SpellBase {
public:
    using SpellBase::SpellBase;
};

class SpellPoison : public SpellBase {
public:
    using SpellBase::SpellBase;
};

class SpellSpore : public SpellBase {
public:
    using SpellBase::SpellBase;
};

class SpellClimber : public SpellBase {
public:
    using SpellBase::SpellBase;
};

class SpellTerritory : public SpellBase {
public:
    using SpellBase::SpellBase;
};

class SpellTimeInSuspension : public SpellBase {
public:
    using SpellBase::SpellBase;
};

class SpellBlackVenom : public SpellBase {
public:
    using SpellBase::SpellBase;
};

class SpellDeadlyGrip : public SpellBase {
public:
    using SpellBase::SpellBase;
};

class SpellHealingSpot : public SpellBase {
public:
    using SpellBase::SpellBase;
};
