#pragma once

#include <string>

#include "match/sync/record/MoveMessage.h"

// A move message as a person reads it: samples with their hero positions, every record with
// its time offset, its kind by name, its objects, its stored position and its arguments.
std::string ListMove(const MoveMessage& move);
