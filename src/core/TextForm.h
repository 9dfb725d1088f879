#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/FormatError.h"
#include "core/Value.h"

namespace core {

// The one text form of a value, the form every typed reader parses back:
// - null ""; bool "True"/"False"; integers in decimal; text as is;
// - float: the shortest digits that read back to the same float, at most 7 significant digits
//   (rounded to 7 when no shorter form exists); double: the shortest digits that read back to
//   the same double. Both written plain while the decimal exponent e is in -5 < e < precision
//   (7 for float, 15 for double), otherwise as d[.ddd]E+XX / E-XX with at least two exponent
//   digits ("1E+20", "1E-05", "3.402823E+38"). Zero is "0" (never "-0"); "NaN", "Infinity",
//   "-Infinity";
// - vectors and quaternions "(1.0, 2.0)" with one decimal; Color "RGBA(1.000, 0.000, 0.000,
//   1.000)"; Rect "(x:0.00, y:0.00, width:1.00, height:1.00)"; Bounds "Center: (0.0, 0.0, 0.0),
//   Extents: (0.5, 0.5, 0.5)"; Matrix4x4 four lines of tab-separated "1.00000";
// - Date ISO 8601 "2024-05-01T12:30:00.0000000" with "Z" for UTC dates;
// - Bytes "Bytes[n]"; Table "Table"; List "List"; TypedList "List<elementType>"; Object its
//   registered class name (or "Object").
std::string ToText(const Value& value);
std::string FloatToText(float f);
std::string DoubleToText(double d);
// Fixed notation with the given number of decimals, locale-free ("-0.0" printed as "0.0").
std::string FixedToText(double d, int decimals);

// Locale-free parsers. Surrounding white space is allowed, an optional leading '+' or '-', and
// nothing else: no thousands separators, no hexadecimal, no trailing characters. Out of range
// is an error, except that a float or double too small to represent reads as zero. Floats accept
// plain and exponent forms and "NaN", "Infinity", "-Infinity" (any case). ParseBool accepts
// "True" or "False" in any case only. All throw FormatError naming the text.
int32_t ParseInt32(std::string_view text);
int64_t ParseInt64(std::string_view text);
float ParseFloat(std::string_view text);
double ParseDouble(std::string_view text);
bool ParseBool(std::string_view text);

// Non-throwing forms: false (and out untouched) on bad text.
bool TryParseInt32(std::string_view text, int32_t& out);
bool TryParseInt64(std::string_view text, int64_t& out);
bool TryParseFloat(std::string_view text, float& out);
bool TryParseDouble(std::string_view text, double& out);
bool TryParseBool(std::string_view text, bool& out);

// The Date text form above, read back (with or without the fraction and the "Z").
Date ParseDate(std::string_view text);

}  // namespace core
