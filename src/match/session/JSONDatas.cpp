/*
 * Writes the match-start message as JSON text by plain concatenation; only integers are inserted,
 * so nothing needs escaping. GenerateRP_HEROES calls Side once for each player, and the firstId it
 * passes keeps the eight hero ids of the two sides apart.
 */
#include "match/session/JSONDatas.h"

namespace {

std::string Side(const JSONDatas::Selections& heroes, const JSONDatas::Selections* items,
                 int32_t firstId) {
    std::string text = "{";
    // All four heroes are written, even an empty slot. With firstId 4, slot 2 becomes "hero2" with
    // id 6. The comma closing each entry is valid because "items" follows.
    for (int32_t i = 0; i < 4; ++i) {
        const JSONDatas::EntitySelection& hero = heroes[static_cast<size_t>(i)];
        text += "\"hero" + std::to_string(i) + "\":{\"id\":" + std::to_string(firstId + i) +
                ",\"heroid\":" + std::to_string(hero.entityId) +
                ",\"tier\":" + std::to_string(hero.level) + ",\"unlocked_skills\":1},";
    }
    text += "\"items\":[";
    bool first = true;
    if (items != nullptr) {
        for (const JSONDatas::EntitySelection& item : *items) {
            if (item.entityId <= 0) {
                continue;
            }
            // The comma depends on what has been written, not on the slot: with items in slots 1
            // and 3 only, slot 1 gets none and slot 3 gets one.
            text += std::string(first ? "" : ",") + "{\"id\":" + std::to_string(item.entityId) +
                    ",\"tier\":" + std::to_string(item.level) + "}";
            first = false;
        }
    }
    return text + "]}";
}

}  // namespace

std::string JSONDatas::GenerateRP_HEROES(const Selections& player1Heroes,
                                         const Selections& player2Heroes,
                                         const Selections* player1Items,
                                         const Selections* player2Items) {
    return "{\"gd_defines\":{\"randomOctupusIndex\":[\"3\",\"1\",\"2\",\"0\"]},\"player_id\":2,"
           "\"player2\":" +
           Side(player2Heroes, player2Items, 4) +
           ",\"player1\":" + Side(player1Heroes, player1Items, 0) + "}";
}
