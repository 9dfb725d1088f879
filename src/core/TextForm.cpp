/*
 * Turns a Value into text and reads numbers, bools and dates back, without consulting the locale.
 * Floats and doubles share one path: NumberText settles NaN, infinities and zero, ShortestDigits
 * gets the digits from to_chars, and Layout picks plain or exponent notation. Vectors, colors,
 * rects, bounds and matrices go through FixedToText instead, with a fixed count of decimals. For
 * reading, ParseInteger and ParseReal return false on bad text; the throwing parsers turn that
 * into a FormatError quoting the input, the TryParse forms hand it on. No state is kept between
 * calls.
 */
#include "core/TextForm.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <ostream>
#include <string>
#include <system_error>

#include "core/Reflect.h"

namespace core {

namespace {

// Text of outside origin goes into error messages: keep it short.
std::string Quote(std::string_view text) {
    // Counted in bytes: a 70-byte text is shown as its first 64 bytes and "...", inside the
    // quotes.
    constexpr size_t kMax = 64;
    std::string out = "\"";
    out.append(text.substr(0, kMax));
    if (text.size() > kMax) {
        out += "...";
    }
    out += '"';
    return out;
}

// Returns a view into s, not a copy, so it lives only as long as the caller's text. Text of
// nothing but white space gives an empty view, which the parsers then reject.
std::string_view Trim(std::string_view s) {
    constexpr std::string_view kSpace = " \t\n\r\f\v";
    const size_t first = s.find_first_not_of(kSpace);
    if (first == std::string_view::npos) {
        return {};
    }
    const size_t last = s.find_last_not_of(kSpace);
    return s.substr(first, last - first + 1);
}

// Folds only the ASCII letters A to Z, so the outcome does not depend on the locale; other bytes
// must match exactly.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') {
            x = static_cast<char>(x - 'A' + 'a');
        }
        if (y >= 'A' && y <= 'Z') {
            y = static_cast<char>(y - 'A' + 'a');
        }
        if (x != y) {
            return false;
        }
    }
    return true;
}

// Compares against ASCII directly: std::isdigit would need a cast for negative char values.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Significant digits and decimal exponent: value = 0.d1d2d3... * 10^(exponent + 1).
struct Decimal {
    std::string digits;  // no leading or trailing zeros, at least one digit
    int exponent = 0;    // of the first digit
};

Decimal FromScientific(std::string_view sci) {
    // sci is to_chars scientific output without sign: d[.ddd]e[+-]XX
    Decimal d;
    const size_t e = sci.find('e');
    // With sci = "1.5e+03" this collects "15", skipping the point, and the exponent read below
    // becomes 3.
    for (char c : sci.substr(0, e)) {
        if (IsDigit(c)) {
            d.digits += c;
        }
    }
    // from_chars accepts a leading '-' but not a '+', so the plus sign has to be stepped over.
    std::from_chars(sci.data() + e + 1 + (sci[e + 1] == '+' ? 1 : 0), sci.data() + sci.size(),
                    d.exponent);
    // Rounding to a fixed precision can leave zeros at the end, such as "1.500000e+00". Layout
    // counts the digits to place the point, so they must go; one digit is kept in any case.
    while (d.digits.size() > 1 && d.digits.back() == '0') {
        d.digits.pop_back();
    }
    return d;
}

// First asks to_chars for the shortest text that reads back to the same value, and rounds only
// when that has more than maxDigits digits. The float 16777216 has the shortest digits 16777216,
// which are eight; with maxDigits 7 it is formatted again and becomes 1677722 with exponent 7. The
// value must be finite and without a sign.
template <class F>
Decimal ShortestDigits(F value, int maxDigits) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    Decimal d = FromScientific(std::string_view(buf, static_cast<size_t>(r.ptr - buf)));
    if (static_cast<int>(d.digits.size()) > maxDigits) {
        // The precision counts digits after the point, and one digit stands before it, hence
        // maxDigits - 1. The exponent is read afresh because rounding can carry into a new power
        // of ten.
        r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific,
                          maxDigits - 1);
        d = FromScientific(std::string_view(buf, static_cast<size_t>(r.ptr - buf)));
    }
    return d;
}

// Plain while -5 < exponent < plainLimit, otherwise d[.ddd]E+XX.
std::string Layout(bool negative, const Decimal& d, int plainLimit) {
    std::string out = negative ? "-" : "";
    const int n = static_cast<int>(d.digits.size());
    if (d.exponent > -5 && d.exponent < plainLimit) {
        if (d.exponent >= 0) {
            const int intDigits = d.exponent + 1;
            // All digits lie before the point, so zeros fill up the rest: digits "15" with
            // exponent 3 need four integer digits and give "1500". Otherwise the point falls
            // inside the digits: "125" with exponent 0 gives "1.25".
            if (n <= intDigits) {
                out += d.digits;
                out.append(static_cast<size_t>(intDigits - n), '0');
            } else {
                out.append(d.digits, 0, static_cast<size_t>(intDigits));
                out += '.';
                out.append(d.digits, static_cast<size_t>(intDigits), std::string::npos);
            }
        } else {
            out += "0.";
            // The zeros between the point and the first digit: exponent -3 needs two, so digits
            // "5" give "0.005".
            out.append(static_cast<size_t>(-d.exponent - 1), '0');
            out += d.digits;
        }
        return out;
    }
    out += d.digits[0];
    if (n > 1) {
        out += '.';
        out.append(d.digits, 1, std::string::npos);
    }
    out += d.exponent < 0 ? "E-" : "E+";
    const int e = d.exponent < 0 ? -d.exponent : d.exponent;
    // Pads the exponent to two digits, as in "1E-05"; three-digit exponents are written as they
    // are.
    if (e < 10) {
        out += '0';
    }
    out += std::to_string(e);
    return out;
}

template <class F>
std::string NumberText(F value, int maxDigits, int plainLimit) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    // Also true for negative zero, which therefore loses its sign here.
    if (value == 0) {
        return "0";
    }
    // The sign travels separately, since FromScientific expects text without one.
    return Layout(std::signbit(value), ShortestDigits(std::fabs(value), maxDigits), plainLimit);
}

// Fixed notation rounding halves away from zero, as number formatting does for display
// (to_chars alone rounds exact halves to even: 1.25 would give "1.2", not "1.3").
std::string FixedDigits(double d, int decimals) {
    // Room for the widest case: the largest double has 309 integer digits, and FixedToText caps
    // decimals at 30, so with sign, point and 40 guard digits the text stays below 400 characters.
    char buf[512];
    constexpr int kGuard = 40;  // enough to see that a half is exact for display-sized numbers
    auto r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed, decimals + kGuard);
    if (r.ec != std::errc()) {
        r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed, decimals);
        return std::string(buf, static_cast<size_t>(r.ptr - buf));
    }
    const std::string_view wide(buf, static_cast<size_t>(r.ptr - buf));
    const size_t point = wide.find('.');
    const std::string_view rest = wide.substr(point + 1 + static_cast<size_t>(decimals));
    // A tie is a 5 followed by nothing but zeros. For 1.25 with one decimal, rest is "5000..." and
    // the code below rounds up by hand; any other value is left to to_chars, which rounds it
    // correctly.
    const bool exactHalf =
        rest[0] == '5' && rest.substr(1).find_first_not_of('0') == std::string_view::npos;
    if (!exactHalf) {
        r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed, decimals);
        return std::string(buf, static_cast<size_t>(r.ptr - buf));
    }
    // Truncate, then add one unit in the last place to the magnitude.
    std::string out(wide.substr(0, point + (decimals > 0 ? 1 + static_cast<size_t>(decimals) : 0)));
    // Adds one to the last digit and carries leftwards: "1.2" becomes "1.3" at once, while "9"
    // (from 9.5 with no decimals) turns into "0" and runs off the front, where the final insert
    // makes it "10".
    size_t i = out.size();
    while (i > 0) {
        --i;
        if (out[i] == '.') {
            continue;
        }
        // The carry has passed every digit of a negative number, so the new 1 goes behind the
        // sign: "-9" has become "-0" and ends as "-10".
        if (out[i] == '-') {
            out.insert(i + 1, 1, '1');
            return out;
        }
        if (out[i] == '9') {
            out[i] = '0';
            continue;
        }
        ++out[i];
        return out;
    }
    out.insert(0, 1, '1');
    return out;
}

std::string VectorText(std::initializer_list<float> parts, int decimals) {
    std::string out = "(";
    bool first = true;
    for (float f : parts) {
        if (!first) {
            out += ", ";
        }
        first = false;
        out += FixedToText(f, decimals);
    }
    return out + ")";
}

// The fraction is padded to seven digits because it counts ticks, of which a second has ten
// million. Only Utc leaves a mark in the text; any other kind reads back through ParseDate as
// Unspecified.
std::string DateText(const Date& date) {
    const Date::Parts p = date.ToParts();
    char buf[96];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%07d", p.year, p.month, p.day,
                  p.hour, p.minute, p.second, p.fraction);
    std::string out = buf;
    if (date.kind == DateKind::Utc) {
        out += 'Z';
    }
    return out;
}

std::string MatrixText(const Matrix4x4& m) {
    std::string out;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            out += FixedToText(m.m[r][c], 5);
            // Tabs separate the columns and every row ends in a newline, the last one included.
            out += c < 3 ? '\t' : '\n';
        }
    }
    return out;
}

// Sign handling shared by the parsers: returns the text after an optional sign.
std::string_view TakeSign(std::string_view s, bool& negative) {
    negative = false;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        negative = s[0] == '-';
        // Takes off one sign at most. A second one stays in front, so "--5" fails the callers'
        // test for a leading digit.
        s.remove_prefix(1);
    }
    return s;
}

// Parses the whole trimmed text as a sign and a magnitude, then checks the magnitude against the
// range of I. out is written only on success.
template <class I>
bool ParseInteger(std::string_view text, I& out) {
    bool negative = false;
    const std::string_view body = TakeSign(Trim(text), negative);
    if (body.empty() || !IsDigit(body[0])) {
        return false;
    }
    // Parse the magnitude as unsigned so that the most negative value fits.
    uint64_t magnitude = 0;
    auto r = std::from_chars(body.data(), body.data() + body.size(), magnitude);
    // The second test rejects trailing characters such as the "x" in "12x"; the first catches
    // magnitudes beyond 64 bits.
    if (r.ec != std::errc() || r.ptr != body.data() + body.size()) {
        return false;
    }
    using Limits = std::numeric_limits<I>;
    if (negative) {
        if (magnitude > static_cast<uint64_t>(Limits::max()) + 1u) {
            return false;
        }
        // The lowest value has no positive counterpart in I, so it cannot be made by negation. For
        // int32_t, "-2147483648" has the magnitude 2147483648, which is max + 1, and is mapped to
        // min directly.
        out = magnitude == static_cast<uint64_t>(Limits::max()) + 1u
                  ? Limits::min()
                  : static_cast<I>(-static_cast<I>(magnitude));
    } else {
        if (magnitude > static_cast<uint64_t>(Limits::max())) {
            return false;
        }
        out = static_cast<I>(magnitude);
    }
    return true;
}

// Whether a decimal text out of range is too small (underflow) rather than too large.
bool IsTiny(std::string_view body) {
    int magnitude = 0;  // decimal exponent of the first significant digit
    size_t i = 0;
    int intDigits = 0;
    bool seenSignificant = false;
    while (i < body.size() && IsDigit(body[i])) {
        // Leading zeros do not count: "0012" has two integer digits, hence magnitude 1.
        if (body[i] != '0' || seenSignificant) {
            seenSignificant = true;
            ++intDigits;
        }
        ++i;
    }
    if (seenSignificant) {
        magnitude = intDigits - 1;
    } else {
        int zeros = 0;
        if (i < body.size() && body[i] == '.') {
            ++i;
            while (i < body.size() && body[i] == '0') {
                ++zeros, ++i;
            }
        }
        // With two zeros after the point, as in "0.001", the first significant digit stands for
        // 10^-3.
        magnitude = -(zeros + 1);
    }
    const size_t e = body.find_first_of("eE");
    if (e != std::string_view::npos) {
        bool negative = false;
        std::string_view digits = TakeSign(body.substr(e + 1), negative);
        long long exponent = 0;
        auto r = std::from_chars(digits.data(), digits.data() + digits.size(), exponent);
        // The exponent itself does not fit in a long long, so its sign alone decides.
        if (r.ec == std::errc::result_out_of_range) {
            return negative;
        }
        return (negative ? -exponent : exponent) + magnitude < 0;
    }
    return magnitude < 0;
}

template <class F>
bool ParseReal(std::string_view text, F& out) {
    const std::string_view trimmed = Trim(text);
    bool negative = false;
    const std::string_view body = TakeSign(trimmed, negative);
    // Compares the text with its sign still on, so "-NaN" is refused while "-Infinity" is accepted
    // below.
    if (EqualsIgnoreCase(trimmed, "NaN")) {
        out = std::numeric_limits<F>::quiet_NaN();
        return true;
    }
    if (EqualsIgnoreCase(body, "Infinity")) {
        out = negative ? -std::numeric_limits<F>::infinity() : std::numeric_limits<F>::infinity();
        return true;
    }
    // from_chars would also take "inf", "nan(...)": only digits or a point may start a number.
    if (body.empty() || !(IsDigit(body[0]) || body[0] == '.')) {
        return false;
    }
    F value{};
    auto r =
        std::from_chars(body.data(), body.data() + body.size(), value, std::chars_format::general);
    // Tested before the error code, so trailing characters are refused even after a number that is
    // out of range.
    if (r.ptr != body.data() + body.size()) {
        return false;
    }
    if (r.ec == std::errc::result_out_of_range) {
        if (!IsTiny(body)) {
            return false;
        }
        // Too small to represent counts as zero; the sign is still applied below, so "-1e-400"
        // reads as negative zero.
        value = 0;
    } else if (r.ec != std::errc()) {
        return false;
    }
    out = negative ? -value : value;
    return true;
}

}  // namespace

std::string FloatToText(float f) {
    // At most seven digits, and plain notation up to exponent 6: 1000000 stays plain, 10000000
    // becomes "1E+07".
    return NumberText(f, 7, 7);
}

std::string DoubleToText(double d) {
    // Seventeen digits are enough to tell any two doubles apart, so the shortest form is never
    // rounded here. Plain notation ends at exponent 14, so 1e15 is written "1E+15".
    return NumberText(d, 17, 15);
}

std::string FixedToText(double d, int decimals) {
    if (std::isnan(d)) {
        return "NaN";
    }
    if (std::isinf(d)) {
        return d > 0 ? "Infinity" : "-Infinity";
    }
    // The clamp keeps a negative count from reaching FixedDigits and bounds the text its buffer
    // must hold.
    decimals = decimals < 0 ? 0 : (decimals > 30 ? 30 : decimals);
    std::string out = FixedDigits(d, decimals);
    // Rounding can leave a sign on a text with no nonzero digit: -0.04 with one decimal gives
    // "-0.0", which becomes "0.0".
    if (!out.empty() && out[0] == '-' && out.find_first_not_of("-0.") == std::string::npos) {
        out.erase(0, 1);  // no "-0.0"
    }
    return out;
}

// Containers give only a label and are not walked, so a table that holds itself cannot make this
// recurse.
std::string ToText(const Value& v) {
    switch (v.kind()) {
        case ValueKind::Null:
            return "";
        case ValueKind::Bool:
            return v.AsBool() ? "True" : "False";
        case ValueKind::Int32:
            return std::to_string(v.AsInt32());
        case ValueKind::Int64:
            return std::to_string(v.AsInt64());
        case ValueKind::Float:
            return FloatToText(v.AsFloat());
        case ValueKind::Double:
            return DoubleToText(v.AsDouble());
        case ValueKind::Text:
            return v.AsText();
        case ValueKind::Bytes:
            return "Bytes[" + std::to_string(v.AsBytes().size()) + "]";
        case ValueKind::Date:
            return DateText(v.AsDate());
        case ValueKind::Vector2: {
            const auto& a = v.AsVector2();
            return VectorText({a.x, a.y}, 1);
        }
        case ValueKind::Vector3: {
            const auto& a = v.AsVector3();
            return VectorText({a.x, a.y, a.z}, 1);
        }
        case ValueKind::Vector4: {
            const auto& a = v.AsVector4();
            return VectorText({a.x, a.y, a.z, a.w}, 1);
        }
        case ValueKind::Quaternion: {
            const auto& a = v.AsQuaternion();
            return VectorText({a.x, a.y, a.z, a.w}, 1);
        }
        case ValueKind::Color: {
            const auto& c = v.AsColor();
            return "RGBA" + VectorText({c.r, c.g, c.b, c.a}, 3);
        }
        case ValueKind::Rect: {
            const auto& r = v.AsRect();
            return "(x:" + FixedToText(r.x, 2) + ", y:" + FixedToText(r.y, 2) +
                   ", width:" + FixedToText(r.width, 2) + ", height:" + FixedToText(r.height, 2) +
                   ")";
        }
        case ValueKind::Matrix4x4:
            return MatrixText(v.AsMatrix4x4());
        case ValueKind::Bounds: {
            const auto& b = v.AsBounds();
            return "Center: " + VectorText({b.center.x, b.center.y, b.center.z}, 1) +
                   ", Extents: " + VectorText({b.extents.x, b.extents.y, b.extents.z}, 1);
        }
        case ValueKind::Table:
            return "Table";
        case ValueKind::List:
            return "List";
        case ValueKind::TypedList:
            return "List<" + v.AsTypedList().elementType + ">";
        case ValueKind::Object: {
            // The pointer can be dereferenced because a Value built from a null object pointer is
            // Null, not Object.
            const ReflectClass* cls = Reflect::FindByObject(*v.AsObject());
            return cls ? cls->Name() : "Object";
        }
    }
    return "";
}

// Writes the kind as well as the text, such as "Int32(5)", so that values with the same text but
// different kinds can be told apart. Null is the kind name alone.
void PrintTo(const Value& value, std::ostream* os) {
    *os << KindName(value.kind());
    if (!value.IsNull()) {
        *os << "(" << ToText(value) << ")";
    }
}

// The error quotes the text as passed in, white space included, not the trimmed form.
int32_t ParseInt32(std::string_view text) {
    int32_t out = 0;
    if (!ParseInteger(text, out)) {
        throw FormatError("not a 32-bit integer: " + Quote(text));
    }
    return out;
}

int64_t ParseInt64(std::string_view text) {
    int64_t out = 0;
    if (!ParseInteger(text, out)) {
        throw FormatError("not a 64-bit integer: " + Quote(text));
    }
    return out;
}

float ParseFloat(std::string_view text) {
    float out = 0;
    if (!ParseReal(text, out)) {
        throw FormatError("not a float: " + Quote(text));
    }
    return out;
}

double ParseDouble(std::string_view text) {
    double out = 0;
    if (!ParseReal(text, out)) {
        throw FormatError("not a double: " + Quote(text));
    }
    return out;
}

bool ParseBool(std::string_view text) {
    bool out = false;
    if (!TryParseBool(text, out)) {
        throw FormatError("not a bool (True or False): " + Quote(text));
    }
    return out;
}

// Parses into a local and assigns out only after success, which is what leaves out untouched on
// bad text.
bool TryParseInt32(std::string_view text, int32_t& out) {
    int32_t v = 0;
    return ParseInteger(text, v) ? (out = v, true) : false;
}

bool TryParseInt64(std::string_view text, int64_t& out) {
    int64_t v = 0;
    return ParseInteger(text, v) ? (out = v, true) : false;
}

bool TryParseFloat(std::string_view text, float& out) {
    float v = 0;
    return ParseReal(text, v) ? (out = v, true) : false;
}

bool TryParseDouble(std::string_view text, double& out) {
    double v = 0;
    return ParseReal(text, v) ? (out = v, true) : false;
}

// Holds the actual rule for bools; ParseBool only adds the exception. Words such as "1" or "yes"
// are refused.
bool TryParseBool(std::string_view text, bool& out) {
    const std::string_view t = Trim(text);
    if (EqualsIgnoreCase(t, "true")) {
        out = true;
        return true;
    }
    if (EqualsIgnoreCase(t, "false")) {
        out = false;
        return true;
    }
    return false;
}

Date ParseDate(std::string_view text) {
    const std::string_view t = Trim(text);
    // Reads exactly len digits at a fixed position and throws if the text ends early or holds
    // anything else. It does not look at ranges: a month of 13 goes on to Date::FromParts as it
    // is.
    auto field = [&](size_t at, size_t len) {
        int v = 0;
        if (at + len > t.size()) {
            throw FormatError("not a date: " + Quote(text));
        }
        for (size_t i = at; i < at + len; ++i) {
            if (!IsDigit(t[i])) {
                throw FormatError("not a date: " + Quote(text));
            }
            v = v * 10 + (t[i] - '0');
        }
        return v;
    };
    auto expect = [&](size_t at, std::string_view chars) {
        if (at >= t.size() || chars.find(t[at]) == std::string_view::npos) {
            throw FormatError("not a date: " + Quote(text));
        }
    };
    // The separators sit at fixed places in "2024-05-01T12:30:00"; a space is accepted in place of
    // the "T".
    expect(4, "-");
    expect(7, "-");
    expect(10, "T ");
    expect(13, ":");
    expect(16, ":");
    // The first 19 characters are the date and time. A shorter text cannot pass the final at !=
    // t.size() test.
    size_t at = 19;
    int64_t fraction = 0;
    if (at < t.size() && t[at] == '.') {
        ++at;
        int digits = 0;
        while (at < t.size() && IsDigit(t[at])) {
            // Digits past the seventh are consumed but dropped, not rounded, since a tick is the
            // smallest step.
            if (digits < 7) {
                fraction = fraction * 10 + (t[at] - '0');
            }
            ++digits, ++at;
        }
        if (digits == 0) {
            throw FormatError("not a date: " + Quote(text));
        }
        // Scales a short fraction up to ticks: ".5" is read as 5 and six more zeros make it
        // 5000000.
        for (; digits < 7; ++digits) {
            fraction *= 10;
        }
    }
    DateKind kind = DateKind::Unspecified;
    if (at < t.size() && t[at] == 'Z') {
        kind = DateKind::Utc;
        ++at;
    }
    // Whatever follows the optional fraction and "Z" is an error, including offsets such as
    // "+02:00".
    if (at != t.size()) {
        throw FormatError("not a date: " + Quote(text));
    }
    Date d = Date::FromParts(field(0, 4), field(5, 2), field(8, 2), field(11, 2), field(14, 2),
                             field(17, 2), kind);
    d.ticks += fraction;
    return d;
}

}  // namespace core
