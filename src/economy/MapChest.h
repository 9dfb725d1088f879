#pragma once

// A chest slot of the home map.
class MapChest {
public:
    // Bus event (no argument): the chest list changed; the slots redraw themselves.
    static constexpr const char* ON_CHEST_LIST_UPDATE = "ON_CHEST_LIST_UPDATE";
};
