/*
 * Checks the text that DebugStringBuilder makes of a class name and a row of name and value pairs,
 * in the form Name[a=1, b=2]. Each case fills a builder through a function and compares the
 * result. Two rules go beyond joining the pairs: a leading m_isNull pair decides whether the
 * others are shown, and a ".toString()" at the end of a name is cut off. The other cases fix the
 * format of each value type.
 */
#include "prime/DebugStringBuilder.h"
#include "RowName.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

struct BuilderCase
{
    const char *name;
    // Adds the pairs of the case to a builder that already has the class name "Sample".
    std::function<void(DebugStringBuilder &)> fill;
    const char *text;
};

class DebugStringBuilderTest : public testing::TestWithParam<BuilderCase>
{
};

TEST_P(DebugStringBuilderTest, Text)
{
    DebugStringBuilder builder(QStringLiteral("Sample"));
    GetParam().fill(builder);
    EXPECT_EQ(builder.toString(), QString::fromUtf8(GetParam().text));
    // The second call must give the same text, so cutting suffixes and hiding the flag must not
    // alter the stored pairs.
    EXPECT_EQ(builder.toString(), QString::fromUtf8(GetParam().text)) << "toString must not change the builder";
}

// The name cases show the limits of the suffix rule: it matches by exact case, removes one suffix
// even when two follow each other, and may leave an empty name. Values are written as they are, so
// text with commas, quotes or brackets cannot be split back into pairs.
INSTANTIATE_TEST_SUITE_P(
    Cases, DebugStringBuilderTest,
    testing::Values(
        BuilderCase{"NoPairs", [](DebugStringBuilder &) {}, "Sample[]"},
        BuilderCase{"NullValue",
                    [](DebugStringBuilder &b) {
                        // A leading m_isNull that is true replaces the whole list with "Null", so
                        // the pairs added after it do not show.
                        b.addBool("m_isNull", true);
                        b.add("m_host", "");
                        b.addInt("m_port", 0);
                    },
                    "Sample[Null]"},
        BuilderCase{"NonNullValueHidesFlag",
                    [](DebugStringBuilder &b) {
                        // When the leading flag is false it is left out itself, and the remaining
                        // pairs are listed as usual.
                        b.addBool("m_isNull", false);
                        b.add("m_host", "127.0.0.1");
                        b.addInt("m_port", 8443);
                    },
                    "Sample[m_host=127.0.0.1, m_port=8443]"},
        BuilderCase{"OnlyNonNullFlag", [](DebugStringBuilder &b) { b.addBool("m_isNull", false); }, "Sample[]"},
        BuilderCase{"CapitalTrueIsNotNull",
                    [](DebugStringBuilder &b) {
                        // Only the exact text "true" means null. "True" does not, yet the pair is
                        // still treated as the flag and hidden.
                        b.add("m_isNull", "True");
                        b.addInt("m_count", 3);
                    },
                    "Sample[m_count=3]"},
        BuilderCase{"OneIsNotNull",
                    [](DebugStringBuilder &b) {
                        // The same for "1": the name and the first place make it the flag, and the
                        // value only decides whether the object counts as null.
                        b.add("m_isNull", "1");
                        b.addInt("m_count", 3);
                    },
                    "Sample[m_count=3]"},
        BuilderCase{"FlagInSecondPlaceIsAPlainPair",
                    [](DebugStringBuilder &b) {
                        // Behind another pair the name has no special meaning, so a true value
                        // neither hides the others nor is hidden.
                        b.addInt("m_count", 3);
                        b.addBool("m_isNull", true);
                    },
                    "Sample[m_count=3, m_isNull=true]"},
        BuilderCase{"OtherNullNameIsAPlainPair", [](DebugStringBuilder &b) { b.addBool("isNull()", true); },
                    "Sample[isNull()=true]"},
        BuilderCase{"ToStringSuffixIsCut",
                    [](DebugStringBuilder &b) { b.add("m_properties.toString()", "Properties[m_a=1, m_b=2]"); },
                    "Sample[m_properties=Properties[m_a=1, m_b=2]]"},
        BuilderCase{"ToStringSuffixAloneLeavesEmptyName", [](DebugStringBuilder &b) { b.add(".toString()", "x"); },
                    "Sample[=x]"},
        BuilderCase{"DoubleToStringSuffixLosesOne", [](DebugStringBuilder &b) { b.add("m_a.toString().toString()", "x"); },
                    "Sample[m_a.toString()=x]"},
        BuilderCase{"SuffixMatchIsCaseSensitive", [](DebugStringBuilder &b) { b.add("m_a.tostring()", "x"); },
                    "Sample[m_a.tostring()=x]"},
        BuilderCase{"OtherCallsKeptInName",
                    [](DebugStringBuilder &b) {
                        // Only ".toString()" is removed from names; other calls such as ".name()"
                        // or "->size()" stay.
                        b.add("m_status.name()", "Online");
                        b.addInt("m_roomSetPtr->size()", 2);
                    },
                    "Sample[m_status.name()=Online, m_roomSetPtr->size()=2]"},
        BuilderCase{"ValuesNotQuotedOrEscaped", [](DebugStringBuilder &b) { b.add("m_text", "a, b\n\"c\"]"); },
                    "Sample[m_text=a, b\n\"c\"]]"},
        BuilderCase{"Booleans",
                    [](DebugStringBuilder &b) {
                        b.addBool("m_a", true);
                        b.addBool("m_b", false);
                    },
                    "Sample[m_a=true, m_b=false]"},
        BuilderCase{"Integers",
                    [](DebugStringBuilder &b) {
                        b.addInt("m_int", -42);
                        // The quint16 is widened to int, so its largest value prints as 65535 and
                        // not as a negative number.
                        b.addInt("m_port", quint16(65535));
                        // Both ends of the 64-bit range, which would be cut if the value passed
                        // through an int.
                        b.addInt64("m_min", std::numeric_limits<qint64>::min());
                        b.addInt64("m_max", std::numeric_limits<qint64>::max());
                    },
                    "Sample[m_int=-42, m_port=65535, m_min=-9223372036854775808, m_max=9223372036854775807]"},
        BuilderCase{"DoublesWithSixSignificantDigits",
                    [](DebugStringBuilder &b) {
                        // Six significant digits without trailing zeros: 100.0 gives 100, while
                        // 1234567.0 is rounded to 1.23457e+06. Large and very small values switch
                        // to the exponent form, so the text does not give back the exact number.
                        b.addDouble("m_half", 0.5);
                        b.addDouble("m_hundred", 100.0);
                        b.addDouble("m_large", 1234567.0);
                        b.addDouble("m_negative", -0.000012345678);
                    },
                    "Sample[m_half=0.5, m_hundred=100, m_large=1.23457e+06, m_negative=-1.23457e-05]"},
        BuilderCase{"Size", [](DebugStringBuilder &b) { b.addSize("m_size", QSize(640, 480)); },
                    "Sample[m_size=QSize[640x480]]"},
        BuilderCase{"InvalidSize", [](DebugStringBuilder &b) { b.addSize("m_size", QSize()); },
                    "Sample[m_size=QSize[-1x-1]]"},
        BuilderCase{"Vectors",
                    [](DebugStringBuilder &b) {
                        b.addInt16Vector("m_shorts", {1, -2, 32767});
                        b.addInt64Vector("m_sizes", {1, 2, 3});
                        // An empty vector still prints its braces, so the pair does not look like
                        // one without a value.
                        b.addInt64Vector("m_none", {});
                    },
                    "Sample[m_shorts={1, -2, 32767}, m_sizes={1, 2, 3}, m_none={}]"}),
    rowName<BuilderCase>);

TEST(DebugStringBuilderClassNameTest, ClassNameIsUsedUnchanged)
{
    // The braces keep this a variable: with QString() the line would declare a function. The empty
    // class name must stay empty, with no default put in its place.
    DebugStringBuilder builder(QString{});
    builder.addInt("m_port", 1);
    EXPECT_EQ(builder.toString(), "[m_port=1]");
}

} // namespace
