/*
 * Checks Value's conversions row by row: null, integers, reals and text, each converted to
 * integer, double, text and boolean. Further tests cover date parsing from stored text and setters
 * that replace the held value. Reals round half away from zero when made integers, and print in
 * shortest form. Text becomes a number only when the whole text, trimmed, is numeric. It becomes
 * true when it reads True or a nonzero number.
 */
#include <gtest/gtest.h>

#include "platform/db/Value.h"

namespace hq::db {
namespace {

struct Case {
    const char* name;
    Value value;
    std::int64_t asInt;
    double asDouble;
    const char* asText;
    bool asBool;
};

const Case kCases[] = {
    {"null", Value(), 0, 0.0, "", false},
    {"integer", Value(42), 42, 42.0, "42", true},
    {"zero", Value(0), 0, 0.0, "0", false},
    {"real rounds half away from zero", Value(2.5), 3, 2.5, "2.5", true},
    {"negative real", Value(-2.5), -3, -2.5, "-2.5", true},
    {"real shortest form", Value(0.1), 0, 0.1, "0.1", true},
    {"whole real prints bare", Value(3.0), 3, 3.0, "3", true},
    {"numeric text", Value(" 12.5 "), 13, 12.5, " 12.5 ", true},
    {"true text", Value("True"), 0, 0.0, "True", true},
    {"false text", Value("False"), 0, 0.0, "False", false},
    {"minus one text", Value("-1"), -1, -1.0, "-1", true},
    {"zero text", Value("0"), 0, 0.0, "0", false},
    {"other text", Value("Main Godown"), 0, 0.0, "Main Godown", false},
    {"number followed by words", Value("12 boxes"), 0, 0.0, "12 boxes", false},
};

class ValueConversion : public ::testing::TestWithParam<Case> {};

TEST_P(ValueConversion, ConvertsLikeAVariant) {
    const Case& c = GetParam();
    EXPECT_EQ(c.value.toInt(), c.asInt);
    EXPECT_DOUBLE_EQ(c.value.toDouble(), c.asDouble);
    EXPECT_EQ(c.value.toString(), c.asText);
    EXPECT_EQ(c.value.toBool(), c.asBool);
}

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// Maps names such as "real rounds half away from zero" to underscore form, since gtest allows only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ValueConversion, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
});

TEST(Value, DatesFromTheirStoredForms) {
    // Only ISO date, ISO date-time and eight-digit compact text yield a date. An impossible day, a
    // day-first form, null and even an integer of the same digits yield none.
    EXPECT_EQ(Value("2026-01-31").toDate(), (Date{2026, 1, 31}));
    EXPECT_EQ(Value("2026-01-31 23:59:59").toDate(), (Date{2026, 1, 31}));
    EXPECT_EQ(Value("20260131").toDate(), (Date{2026, 1, 31}));
    EXPECT_FALSE(Value("2026-02-30").toDate());
    EXPECT_FALSE(Value("31/01/2026").toDate());
    EXPECT_FALSE(Value().toDate());
    EXPECT_FALSE(Value(20260131).toDate());
}

TEST(Value, SetTextReplacesWhateverWasThere) {
    // setText and setNull replace an integer or text already held, and the result compares equal
    // to a freshly built Value.
    Value v(5);
    v.setText("abc");
    EXPECT_EQ(v, Value("abc"));
    v.setText("x");
    EXPECT_EQ(v, Value("x"));
    v.setNull();
    EXPECT_TRUE(v.isNull());
}

}  // namespace
}  // namespace hq::db
