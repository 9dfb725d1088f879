#pragma once

#include <array>
#include <cstdint>
#include <string>

// The match-start message built on the device for games without a match server (two players
// on one device, games against the computer).
class JSONDatas {
public:
    struct EntitySelection {
        int32_t entityId = 0;  // a catalogue id; 0 or less: an empty slot
        int32_t level = 0;

        EntitySelection() = default;
        EntitySelection(int32_t id, int32_t tier) : entityId(id), level(tier) {}
    };
    using Selections = std::array<EntitySelection, 4>;

    // The rosters message: "gd_defines", "player_id" 2, "player2" (ids 4..7), "player1"
    // (ids 0..3), each side with "hero0".."hero3" and its non-empty "items".
    static std::string GenerateRP_HEROES(const Selections& player1Heroes,
                                         const Selections& player2Heroes,
                                         const Selections* player1Items,
                                         const Selections* player2Items);
};
