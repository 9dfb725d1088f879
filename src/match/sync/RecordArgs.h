#pragma once

// The record arguments live with the move record's format; this name is kept for the writers.
#include "match/sync/record/RecordArgs.h"
