/*
 * Pins down the text form of core::Value and the parsers that read such text back. Parameterized
 * tables fix the exact output for scalars and compound values, while loops over random bit
 * patterns check precision and round trips for float and double. The parser tests set accepted
 * texts beside rejected ones, with most of the rejected ones sitting just past a limit or a syntax
 * rule. Bad text is reported by a FormatError from the Parse functions and by false from the
 * TryParse ones.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <ostream>
#include <random>

#include "core/TextForm.h"

namespace {

using core::Value;

struct TextCase {
    Value value;
    const char* text;
};

// Names the case by its expected text, so test names stay readable and stable between runs.
void PrintTo(const TextCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

// One test body serves both tables below; each entry becomes its own test, so one wrong form does
// not hide the others.
class ToTextCases : public ::testing::TestWithParam<TextCase> {};

TEST_P(ToTextCases, WritesTheCommonTextForm) {
    EXPECT_EQ(core::ToText(GetParam().value), GetParam().text);
}

const float kFloatMax = std::numeric_limits<float>::max();

// The switch to exponent form depends on the type: float changes at 1E+07 and double at 1E+15, and
// both change below 0.0001. A float with eight digits is rounded to seven, so 12345678 becomes
// 1.234568E+07. Exponents carry a sign and at least two digits, and negative zero loses its sign.
INSTANTIATE_TEST_SUITE_P(
    Scalars, ToTextCases,
    ::testing::Values(
        TextCase{Value(), ""}, TextCase{Value(true), "True"}, TextCase{Value(false), "False"},
        TextCase{Value(-5), "-5"},
        TextCase{Value(int64_t{9223372036854775807}), "9223372036854775807"},
        TextCase{Value("as is "), "as is "},
        // float: at most 7 significant digits, the shortest that reads back
        TextCase{Value(0.1f), "0.1"}, TextCase{Value(5.0f), "5"}, TextCase{Value(-2.5f), "-2.5"},
        TextCase{Value(0.0f), "0"}, TextCase{Value(-0.0f), "0"}, TextCase{Value(100.0f), "100"},
        TextCase{Value(1e20f), "1E+20"}, TextCase{Value(kFloatMax), "3.402823E+38"},
        TextCase{Value(1234567.0f), "1234567"}, TextCase{Value(12345678.0f), "1.234568E+07"},
        TextCase{Value(1e7f), "1E+07"}, TextCase{Value(16777216.0f), "1.677722E+07"},
        TextCase{Value(0.0001f), "0.0001"}, TextCase{Value(0.00001f), "1E-05"},
        TextCase{Value(1.5e-10f), "1.5E-10"}, TextCase{Value(1.0f / 3.0f), "0.3333333"},
        TextCase{Value(1.0000001f), "1"}, TextCase{Value(123.456f), "123.456"},
        TextCase{Value(std::numeric_limits<float>::quiet_NaN()), "NaN"},
        TextCase{Value(std::numeric_limits<float>::infinity()), "Infinity"},
        TextCase{Value(-std::numeric_limits<float>::infinity()), "-Infinity"},
        // double: shortest round trip, plain up to 15 integer digits
        TextCase{Value(0.1), "0.1"}, TextCase{Value(5.0), "5"},
        TextCase{Value(1.0 / 3.0), "0.3333333333333333"}, TextCase{Value(1e15), "1E+15"},
        TextCase{Value(123456789012345.0), "123456789012345"}, TextCase{Value(1e-5), "1E-05"},
        TextCase{Value(0.0001), "0.0001"},
        TextCase{Value(std::numeric_limits<double>::max()), "1.7976931348623157E+308"},
        TextCase{Value(-0.0), "0"}));

// Decimals are fixed per type: one for vectors, quaternions and bounds, two for rectangles, three
// for colours. Bounds is built from centre and size but written with extents, so a size of 1 shows
// as 0.5. Dates have seven fraction digits and end in Z only when they are UTC. Containers give
// just their type name, and Bytes its length, not the contents.
INSTANTIATE_TEST_SUITE_P(
    Compound, ToTextCases,
    ::testing::Values(TextCase{Value(core::Vector2(1, 2)), "(1.0, 2.0)"},
                      TextCase{Value(core::Vector3(1.25f, -0.04f, 3)), "(1.3, 0.0, 3.0)"},
                      TextCase{Value(core::Quaternion::Identity()), "(0.0, 0.0, 0.0, 1.0)"},
                      TextCase{Value(core::Color(1, 0, 0, 1)), "RGBA(1.000, 0.000, 0.000, 1.000)"},
                      TextCase{Value(core::Rect(0, 0.5f, 1, 2)),
                               "(x:0.00, y:0.50, width:1.00, height:2.00)"},
                      TextCase{Value(core::Bounds({0, 0, 0}, {1, 1, 1})),
                               "Center: (0.0, 0.0, 0.0), Extents: (0.5, 0.5, 0.5)"},
                      TextCase{Value(core::Date::FromParts(2024, 5, 1, 12, 30, 0)),
                               "2024-05-01T12:30:00.0000000Z"},
                      TextCase{Value(core::Date(0)), "0001-01-01T00:00:00.0000000"},
                      TextCase{Value(core::Bytes{1, 2, 3}), "Bytes[3]"},
                      TextCase{Value::Table(), "Table"}, TextCase{Value::List(), "List"},
                      TextCase{Value::TypedList("int"), "List<int>"}));

// 1.25 and 0.125 are exact in binary, so they are true ties and round away from zero. Rounding may
// also add a digit, as 99.5 gives "100", and a negative value that rounds to zero drops its sign.
TEST(FixedToText, RoundsHalvesAwayFromZeroAndDropsNegativeZero) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    } cases[] = {{1.25, 1, "1.3"},   {-1.25, 1, "-1.3"},        {2.5, 0, "3"},
                 {0.125, 2, "0.13"}, {9.95, 1, "9.9"},  // 9.95 is below the half in binary
                 {9.75, 1, "9.8"},   {99.5, 0, "100"},          {-99.5, 0, "-100"},
                 {-0.04, 1, "0.0"},  {1.0 / 3.0, 5, "0.33333"}, {0.0, 2, "0.00"}};
    for (const Case& c : cases) {
        EXPECT_EQ(core::FixedToText(c.value, c.decimals), c.text) << c.value << " " << c.decimals;
    }
}

// Counts the digits of the mantissa without leading zeros: "1.234568E+07" gives 7 and "0.0001"
// gives 1. Trailing zeros do count, so "100" gives 3. Only an uppercase 'E' is cut off here; text
// with a lowercase one must be cut by the caller.
int SignificantDigits(const std::string& text) {
    std::string mantissa = text.substr(0, text.find('E'));
    std::string digits;
    for (char c : mantissa) {
        if (c >= '0' && c <= '9') {
            digits += c;
        }
    }
    // With nothing but zeros the search returns npos, and the erase then clears the whole string,
    // giving 0.
    digits.erase(0, digits.find_first_not_of('0'));
    return static_cast<int>(digits.size());
}

TEST(FloatText, SevenDigitsAtMostAndCloseToTheFloat) {
    std::mt19937 rng(7);
    for (int i = 0; i < 20000; ++i) {
        // Random bits spread the samples over all exponents, subnormals included, where a uniform
        // range of values would hit mostly large ones.
        uint32_t bits = static_cast<uint32_t>(rng());
        float f;
        std::memcpy(&f, &bits, sizeof f);
        // NaN and infinities have no digits to compare, and zero would break the logarithm below.
        if (!std::isfinite(f) || f == 0.0f) {
            continue;
        }
        const std::string text = core::FloatToText(f);
        ASSERT_LE(SignificantDigits(text), 7) << text;
        // Off by at most half a unit of the 7th digit, plus the float spacing there.
        const double back = core::ParseFloat(text);
        // The floor of the logarithm is the exponent of the leading digit, and 6 less is the place
        // of the seventh. For 12345678 that is 10^(7-6) = 10; the text reads back as 12345680,
        // which is off by 2 and within the allowed 5 plus spacing.
        const double unit = std::pow(10.0, std::floor(std::log10(std::fabs(double(f)))) - 6);
        const double spacing = std::fabs(double(std::nextafter(f, INFINITY)) - double(f));
        ASSERT_LE(std::fabs(back - f), unit / 2 + spacing) << text;
        // Floats whose shortest form fits in 7 digits read back exactly.
        char shortest[32];
        // Without a precision, to_chars writes the fewest digits that still identify the float,
        // which makes it an independent reference.
        auto r =
            std::to_chars(shortest, shortest + sizeof shortest, f, std::chars_format::scientific);
        const std::string s(shortest, r.ptr);
        // Some floats need up to 9 digits to be told from their neighbours; seven cannot restore
        // those, so only the shorter ones must match exactly. The cut at 'e' is needed because
        // to_chars writes it in lowercase.
        if (SignificantDigits(s.substr(0, s.find('e'))) <= 7) {
            ASSERT_EQ(core::ParseFloat(text), f) << text;
        }
    }
}

TEST(DoubleText, RoundTripsExactly) {
    std::mt19937_64 rng(11);
    for (int i = 0; i < 20000; ++i) {
        uint64_t bits = rng();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        if (!std::isfinite(d) || d == 0.0) {
            continue;
        }
        // Unlike float, double has no digit limit that loses information, so each finite value
        // must come back exactly.
        const std::string text = core::DoubleToText(d);
        EXPECT_EQ(core::ParseDouble(text), d) << text;
    }
}

// White space around the number and a single sign are accepted; a second sign, inner spaces,
// separators, fractions and hex prefixes are not. The value column has no meaning where ok is
// false. Both 32-bit limits are tried together with the first number beyond each.
TEST(ParseInt, AcceptsSignsAndSpaceOnly) {
    struct Case {
        const char* text;
        bool ok;
        int64_t value;
    } cases32[] = {{" 42 ", true, 42},
                   {"+7", true, 7},
                   {"-0", true, 0},
                   {"\t-2147483648\n", true, -2147483648LL},
                   {"2147483647", true, 2147483647},
                   {"2147483648", false, 0},
                   {"-2147483649", false, 0},
                   {"", false, 0},
                   {"   ", false, 0},
                   {"1.0", false, 0},
                   {"12a", false, 0},
                   {"0x10", false, 0},
                   {"--1", false, 0},
                   {"+-1", false, 0},
                   {"1 2", false, 0},
                   {"1,000", false, 0},
                   {"+", false, 0}};
    for (const Case& c : cases32) {
        if (c.ok) {
            EXPECT_EQ(core::ParseInt32(c.text), c.value) << c.text;
        } else {
            EXPECT_THROW(core::ParseInt32(c.text), core::FormatError) << c.text;
        }
    }
    EXPECT_EQ(core::ParseInt64(" 9223372036854775807"), INT64_MAX);
    // The magnitude of the minimum is one more than the maximum, so reading the digits as a
    // positive int64_t and negating afterwards would overflow.
    EXPECT_EQ(core::ParseInt64("-9223372036854775808"), INT64_MIN);
    EXPECT_THROW(core::ParseInt64("9223372036854775808"), core::FormatError);
    EXPECT_THROW(core::ParseInt64("-9223372036854775809"), core::FormatError);
    EXPECT_THROW(core::ParseInt64("99999999999999999999999"), core::FormatError);
}

// Too small and too large are treated differently: "1e-50" is below the smallest float and quietly
// becomes 0, while "1e50" exceeds the largest and is an error. A digit may be missing on one side
// of the point, but an exponent needs digits before and after the 'e'.
TEST(ParseReal, ReadsPlainAndExponentFormsOnly) {
    struct Case {
        const char* text;
        bool ok;
        float value;
    } cases[] = {
        {"0.1", true, 0.1f},   {" 1E+20 ", true, 1e20f}, {"3.402823E+38", true, 3.402823e38f},
        {"-2.5", true, -2.5f}, {".5", true, 0.5f},       {"5.", true, 5.0f},
        {"+.5e1", true, 5.0f}, {"1e-50", true, 0.0f},    {"1e50", false, 0},
        {"1e", false, 0},      {"e5", false, 0},         {"inf", false, 0},
        {"nan(1)", false, 0},  {"0x1p3", false, 0},      {"1,5", false, 0},
        {"", false, 0},        {"1.5f", false, 0},       {"- 1", false, 0}};
    for (const Case& c : cases) {
        if (c.ok) {
            EXPECT_EQ(core::ParseFloat(c.text), c.value) << c.text;
        } else {
            EXPECT_THROW(core::ParseFloat(c.text), core::FormatError) << c.text;
        }
    }
    // NaN and infinity are read from the words ToText writes, though not from the short "inf" in
    // the table above.
    EXPECT_TRUE(std::isnan(core::ParseFloat("nan")));
    EXPECT_EQ(core::ParseFloat("-Infinity"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(core::ParseDouble(" 0.1 "), 0.1);
    EXPECT_EQ(core::ParseDouble("1e-400"), 0.0);
    // Tests the sign bit because -0.0 == 0.0 would hide a lost sign.
    EXPECT_TRUE(std::signbit(core::ParseDouble("-1e-400")));
    EXPECT_THROW(core::ParseDouble("1e400"), core::FormatError);
    // Range has to be judged by magnitude and not by the exponent part: 1 followed by 400 zeros
    // overflows with no exponent written, and a 1 after 400 zeros behind the point underflows to
    // 0.
    EXPECT_THROW(core::ParseDouble("1" + std::string(400, '0')), core::FormatError);
    EXPECT_EQ(core::ParseDouble("0." + std::string(400, '0') + "1"), 0.0);
}

TEST(ParseBool, AcceptsTrueAndFalseInAnyCase) {
    for (const char* t : {"True", "true", " TRUE ", "tRuE"}) {
        EXPECT_TRUE(core::ParseBool(t)) << t;
    }
    for (const char* f : {"False", "false", "\tFALSE"}) {
        EXPECT_FALSE(core::ParseBool(f)) << f;
    }
    // Only the two whole words count once outer space is removed, so numbers, abbreviations and
    // near misses are errors and do not fall back to false.
    for (const char* bad : {"1", "0", "yes", "T", "", "truee", "tru e"}) {
        EXPECT_THROW(core::ParseBool(bad), core::FormatError) << bad;
    }
}

TEST(ParseErrors, NameTheTextButKeepItShort) {
    try {
        core::ParseInt32("abc");
        FAIL();
    } catch (const core::FormatError& e) {
        EXPECT_NE(std::string(e.what()).find("\"abc\""), std::string::npos) << e.what();
    }
    try {
        // Bad input may be of any size, so the message must shorten the text it quotes; 10000
        // characters have to end up in fewer than 200.
        core::ParseInt32(std::string(10000, 'x'));
        FAIL();
    } catch (const core::FormatError& e) {
        EXPECT_LT(std::strlen(e.what()), 200u);
    }
}

TEST(TryParse, LeavesTheOutputAloneOnBadText) {
    // Starts from a value no parse here would produce, so a stray write on failure, even of 0, is
    // noticed.
    int32_t i = 9;
    EXPECT_FALSE(core::TryParseInt32("x", i));
    EXPECT_EQ(i, 9);
    EXPECT_TRUE(core::TryParseInt32("-3", i));
    EXPECT_EQ(i, -3);
    float f = 1;
    EXPECT_FALSE(core::TryParseFloat("1..2", f));
    EXPECT_EQ(f, 1);
}

TEST(DateText, ReadsBackItsOwnForm) {
    const core::Date d = core::Date::FromParts(2000, 2, 29, 23, 59, 58);
    core::Date withFraction = d;
    // Adds 0.1234567 s, which uses all seven fraction digits, so the round trip proves that no
    // tick is lost.
    withFraction.ticks += 1234567;
    EXPECT_EQ(core::ParseDate(core::ToText(Value(withFraction))), withFraction);
    // A space may stand in for the 'T'. Without a Z the kind is Unspecified, so the expected date
    // has the same ticks but a different kind than d.
    EXPECT_EQ(core::ParseDate("2000-02-29 23:59:58"),
              core::Date(d.ticks, core::DateKind::Unspecified));
    // A short fraction is scaled and not read as a tick count: ".5" is half a second, 5,000,000
    // ticks.
    EXPECT_EQ(core::ParseDate("2000-02-29T23:59:58.5Z").ticks, d.ticks + 5'000'000);
    // The cases are 29 February in a common year, month 13, a missing time, a point without
    // digits, trailing text, and the letter O in place of zeros.
    for (const char* bad :
         {"2001-02-29T00:00:00", "2000-13-01T00:00:00", "2000-01-01", "2000-01-01T00:00:00.Z",
          "2000-01-01T00:00:00Zjunk", "20OO-01-01T00:00:00"}) {
        EXPECT_THROW(core::ParseDate(bad), core::FormatError) << bad;
    }
}

}  // namespace
