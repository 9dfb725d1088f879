#pragma once

#include "core/Value.h"

namespace content {

// The content as the binary wire format can carry it: JSON numbers (doubles) become Int32 when
// they are whole and within 32 bits, else Float; tables and lists are copied (new objects, so
// a sent section never shares state with the loaded content). A whole number beyond 32 bits
// raises ContentError: the wire has no place for it.
core::Value ToWire(const core::Value& json);

}  // namespace content
