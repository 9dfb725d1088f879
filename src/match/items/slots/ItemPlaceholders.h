#pragma once

#include <cstdint>

#include "match/items/slots/ItemBase.h"
#include "match/items/slots/Player_Items.h"

// Items whose behaviour is not built yet: each keeps the base's hooks (its stat alterations
// still come from the slots' table), so that a side can hold every item. An item moves out of
// this file into its own when its behaviour is built; every item has its own now.
