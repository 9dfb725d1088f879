/*
 * Passes component registration on to PlayerData, the one type registered here.
 */
#include "data/DataComponents.h"

#include "data/PlayerData.h"

void RegisterDataComponents() {
    PlayerData::Register();
}
