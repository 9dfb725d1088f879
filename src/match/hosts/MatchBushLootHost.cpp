/*
 * Hands out bonus loot over the list from Bush::All: one call gives a bonus to a random bush that
 * has room, the two others pass a freeze or its end to the whole list.
 */
#include "match/hosts/MatchBushLootHost.h"

#include <vector>

#include "core/Random.h"
#include "match/arena/Bush.h"

MatchBushLootHost& MatchBushLootHost::Shared() {
    static MatchBushLootHost host;
    return host;
}

bool MatchBushLootHost::AddLootToOpenBush(int32_t limit) {
    std::vector<Bush*> open;
    for (Bush* bush : Bush::All()) {
        // The limit is exclusive: with a limit of 2, a bush holding 1 bonus qualifies and one
        // holding 2 does not.
        if (bush->gameObject()->activeInHierarchy() && bush->GetTimerBonusCount() < limit) {
            open.push_back(bush);
        }
    }
    if (open.empty()) {
        return false;
    }
    // The pick is an index into open, so with three candidates it must lie between 0 and 2. The
    // empty case has already returned.
    const int pick = core::Random::Shared().Range(0, static_cast<int>(open.size()));
    open[static_cast<size_t>(pick)]->AddResourceBonus();
    return true;
}

// Inactive bushes are frozen too, unlike in the loot draw, which skips them.
void MatchBushLootHost::FreezeLoot() {
    for (Bush* bush : Bush::All()) {
        bush->OnFreezeTimerBonusSystem();
    }
}

void MatchBushLootHost::UnfreezeLoot() {
    for (Bush* bush : Bush::All()) {
        bush->OnUnfreezeTimerBonusSystem();
    }
}
