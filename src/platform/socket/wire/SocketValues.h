#pragma once

#include "core/Value.h"
#include "platform/socket/wire/SocketObject.h"

// The one converter between the socket's typed objects and the game's values, so that a reader
// of received data works on values without printing the object to JSON and parsing it back.
//
// Object to value: an object is a table (text keys, order kept), an array a list; null, bool,
// long (Int64), float, double and text keep their kind; byte, short and int are Int32 (values
// have no narrower integer); a byte array is Bytes; the other typed arrays are typed lists
// whose element type is the scalar's name ("bool", "short", "int", "long", "float", "double",
// "text").
//
// Value to object: the same mapping read backwards (Int32 is an int). A value kind the socket
// cannot carry (dates, the math kinds, registered objects, a typed list of another element
// type, a table key that is not text, an element that does not fit its typed array) and
// nesting deeper than kMaxSocketDepth (a table that holds itself) throw SocketDataError.
namespace platform {

core::Value ToValue(const SocketObject& object);
core::Value ToValue(const SocketArray& array);

// `table` must be a table.
SocketObject ToSocketObject(const core::Value& table);
// `list` must be a list or a typed list.
SocketArray ToSocketArray(const core::Value& list);

}  // namespace platform
