#pragma once

#include "match/spells/framework/SpellBase.h"

// A spell id the heroes may carry that does nothing: it only names the territory's pictures
// for its event, which none of its hooks ever shows.
class SpellAnalepse : public SpellBase {
public:
    SpellAnalepse(int32_t _id, HeroScript* _heroOwner);
};
