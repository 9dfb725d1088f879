#include "match/api/MatchEntry.h"
#include "match/sync/AI.h"

// Every match component, in subsystem order: session, heroes, control, arena, sync, then the
// spells, items and powers by id.
void RegisterMatchComponents() {
    // sync
    AI::Register();
}
