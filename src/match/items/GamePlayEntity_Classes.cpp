/*
 * Holds one process-wide table of factories, filled through Register and read through Table.
 */
#include "match/items/GamePlayEntity_Classes.h"

#include <string>
#include <utility>

#include "core/Log.h"

namespace {
GamePlayEntity_Classes::ClassTable& Classes() {
    static GamePlayEntity_Classes::ClassTable table;
    return table;
}
}  // namespace

void GamePlayEntity_Classes::Register(int32_t clientID, GetEntityClass factory) {
    // Ids 0 and 37 are both refused, so slot 0 stays empty.
    if (clientID < 1 || static_cast<size_t>(clientID) >= kSize) {
        core::Log::Warning("powers",
                           "power class of id " + std::to_string(clientID) + " not registered");
        return;
    }
    // Registering an id again replaces its earlier factory.
    Classes()[static_cast<size_t>(clientID)] = std::move(factory);
}

const GamePlayEntity_Classes::ClassTable& GamePlayEntity_Classes::Table() {
    return Classes();
}
