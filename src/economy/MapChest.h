#pragma once

#include "app/bus/BusEvent.h"

// A chest slot of the home map.
class MapChest {
public:
    // Bus event (no argument): the chest list changed; the slots redraw themselves.
    static constexpr BusEvent<> ON_CHEST_LIST_UPDATE{"ON_CHEST_LIST_UPDATE"};
    // Bus event (no argument): a newly won chest has played its arrival in its slot.
    static constexpr BusEvent<> CHEST_NEW_ANIM_END{"CHEST_NEW_ANIM_END"};
};
