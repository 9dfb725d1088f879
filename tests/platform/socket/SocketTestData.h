/*
 * Shared test data for the socket tests: Hex turns readable hex text into bytes, and EveryType
 * builds an object that covers the element types together with their awkward values. Tests look up
 * several of its entries by key, such as smallLong, nanFloat, tagLike, byte and short, so renaming
 * or retyping an entry affects them.
 */
#pragma once

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/socket/wire/SocketObject.h"

namespace sockettest {

// "11 00 00 00 01" -> bytes; spaces are ignored.
inline std::vector<uint8_t> Hex(const std::string& text) {
    std::vector<uint8_t> out;
    std::string digits;
    for (char c : text) {
        if (c != ' ')
            digits.push_back(c);
    }
    // An odd count means that a digit was lost in the test data. For example, "0B 1" throws, while
    // "0B 11" gives the two bytes 0x0B and 0x11.
    if (digits.size() % 2 != 0)
        throw std::invalid_argument("odd hex");
    for (size_t i = 0; i < digits.size(); i += 2) {
        out.push_back(static_cast<uint8_t>(std::stoul(digits.substr(i, 2), nullptr, 16)));
    }
    return out;
}

// One value of every element type, with the edge values each type must keep.
inline platform::SocketObject EveryType() {
    using platform::SocketArray;
    using platform::SocketObject;
    SocketObject inner;
    inner.PutInt("deep", 7);
    inner.PutSocketObject("empty", SocketObject{});
    SocketArray mixed;
    mixed.AddNull();
    mixed.AddBool(false);
    mixed.AddInt(1);
    mixed.AddDouble(2.5);
    mixed.AddUtfString("three");
    // An empty typed array inside a general one has no elements to show its type.
    mixed.AddFloatArray({});
    mixed.AddSocketObject(inner);

    SocketObject o;
    o.PutNull("null");
    o.PutBool("bool", true);
    o.PutByte("byte", 255);
    o.PutShort("short", -32768);
    // The literal 2147483648 does not fit an int, so the smallest int is reached by a subtraction.
    o.PutInt("int", -2147483647 - 1);
    o.PutLong("long", 9007199254740993LL);  // not exact as a double
    // Small enough for an int, which tests that the type survives and not just the number.
    o.PutLong("smallLong", 5);
    o.PutFloat("float", 0.1f);
    o.PutDouble("double", 0.1);
    // Has no fraction, so a text form must still mark it as a double.
    o.PutDouble("integralDouble", 2.0);
    o.PutFloat("nanFloat", std::numeric_limits<float>::quiet_NaN());
    o.PutDouble("minusInf", -std::numeric_limits<double>::infinity());
    // Holds a two-byte and a three-byte UTF-8 character, plus quotes and a newline that JSON must
    // escape.
    o.PutUtfString("text", "h\xc3\xa9llo \xe2\x9c\x93 \"quoted\"\n");
    o.PutUtfString("emptyText", "");
    o.PutBoolArray("bools", {true, false, true});
    o.PutByteArray("bytes", {0, 1, 254, 255});
    o.PutShortArray("shorts", {-1, 32767});
    o.PutIntArray("ints", {1, -2, 3});
    // Must stay distinct from emptyArray below, although neither has elements.
    o.PutIntArray("noInts", {});
    o.PutLongArray("longs", {1, int64_t{1} << 62});
    // Both elements would fit an int array.
    o.PutLongArray("smallLongs", {1, 2});
    o.PutFloatArray("floats", {0.5f, -1.25f, std::numeric_limits<float>::infinity()});
    o.PutDoubleArray("doubles", {1.0, 2.0});
    o.PutUtfStringArray("texts", {"a", "", "c"});
    o.PutSocketObject("object", inner);
    o.PutSocketArray("array", mixed);
    o.PutSocketArray("emptyArray", SocketArray{});
    // Looks just like the tag JSON uses for an int, yet it is ordinary data and must come back as
    // an object with two keys.
    SocketObject tagLike;
    tagLike.PutUtfString("$t", "int");
    tagLike.PutInt("v", 1);
    o.PutSocketObject("tagLike", tagLike);
    return o;
}

}  // namespace sockettest
