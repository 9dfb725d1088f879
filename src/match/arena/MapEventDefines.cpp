/*
 * Puts each map event define into GDDefines as a table of a type and a value. One lambda checks
 * for the key and inserts it, the other builds an octopus surfacing from its start round and
 * duration, with the remaining stats fixed. The damage and speed values are handed over as strings
 * whatever their declared type, while the octopus and gold entries are lists.
 */
#include "match/arena/MapEventDefines.h"

#include "core/Value.h"
#include "data/GDDefines.h"
#include "match/session/MatchDefines.h"

namespace MapEventDefines {

void SetDefaultDefines() {
    using Table = std::initializer_list<std::pair<core::Value, core::Value>>;
    const auto define = [](const char* key, const char* type, core::Value value) {
        // A define that is already there keeps its value: with a TENTACLE_DAMAGE of 55 in place,
        // the 40 below is not added.
        if (!MatchDefines::Has(key)) {
            GDDefines::instance().AddValue(key,
                                           core::Value::Table({{"type", type}, {"value", value}}));
        }
    };
    const auto surfacing = [](int round, int duration) {
        return core::Value::Table(Table{{"round_start", round},
                                        {"round_duration", duration},
                                        {"attack", 60},
                                        {"max_life", 400},
                                        {"speed", 4.0},
                                        {"impact_force", 120},
                                        {"vision", 300}});
    };
    // Up at round 4 for three rounds, a jump at round 10, up again at round 14 for four.
    define("OCTOPUS_STATS", GDDefines::DEFINE_TYPE_JSON_ARRAY,
           core::Value::List({surfacing(4, 3), surfacing(10, 0), surfacing(14, 4)}));
    define("TENTACLE_DAMAGE", GDDefines::DEFINE_TYPE_INTEGER, "40");
    define("GOLD_POP_TENTACLE_A", GDDefines::DEFINE_TYPE_JSON_ARRAY, core::Value::List({20, 0, 0}));
    define("BOOSTER_SPEED_LEVEL_1", GDDefines::DEFINE_TYPE_FLOAT, "200");
    define("BOOSTER_SPEED_LEVEL_2", GDDefines::DEFINE_TYPE_FLOAT, "300");
    define("BOOSTER_SPEED_LEVEL_3", GDDefines::DEFINE_TYPE_FLOAT, "400");
}

}  // namespace MapEventDefines
