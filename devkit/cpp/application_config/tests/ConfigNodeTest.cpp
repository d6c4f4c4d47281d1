/*
 * Checks a tree of string settings through its slash-separated paths, its typed readers and its
 * XML form. The plain tests build a node, write through a path and then look at the same data from
 * the other side, as child nodes, ordered entries or XML text. The two parameterized suites store
 * raw text, or nothing, under one key and compare both the value read back and the log lines the
 * read produced. They depend on a log capture being alive during the read, and on exact message
 * text including its spaces.
 */
#include "ConfigNode.h"

#include "xml/XmlContent.h"

#include "LogCapture.h"
#include "QtPrinters.h"
#include "RowName.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Each step takes the text before the slash as a child name and hands the rest to that child.
// "a/b/c" therefore leaves the root with child "a" and no values, and the value "c" ends up in
// "a"'s child "b".
TEST(ConfigNodeTest, PathCreatesChildrenAndMissingChildReadsAsDefault)
{
    ConfigNode node;
    node.setStringValue("a/b/c", "value");
    ASSERT_TRUE(node.values().isEmpty());
    ASSERT_EQ(node.childNames(), QStringList{"a"});
    // The chained call dereferences child("a") unchecked, so the fatal assertion on childNames()
    // has to come first.
    const ConfigNode *b = node.child("a")->child("b");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->values().entries(), (QList<StringToStringSerialMap::Entry>{{"c", "value"}}));
    EXPECT_EQ(node.stringValue("a/b/c", "default"), "value");
    EXPECT_EQ(node.stringValue("a/x/c", "default"), "default");
    // "b" exists under "a", but as a child node; reading it as a value gives the default.
    EXPECT_EQ(node.stringValue("a/b", "default"), "default");
    EXPECT_EQ(node.stringValue("c", "default"), "default");
}

// "a//b" splits into "a" and "/b", and "/b" splits into an empty name and "b". The value thus
// lives in a child with an empty name, so "a/b" is a different path and finds nothing.
TEST(ConfigNodeTest, PathIsSplitAtItsFirstSlashOnly)
{
    ConfigNode node;
    node.setStringValue("a//b", "x");
    ASSERT_NE(node.child("a"), nullptr);
    ASSERT_NE(node.child("a")->child(""), nullptr);
    EXPECT_EQ(node.child("a")->child("")->stringValue("b", "default"), "x");
    EXPECT_EQ(node.stringValue("a//b", "default"), "x");
    EXPECT_EQ(node.stringValue("a/b", "default"), "default");
}

// Overwriting must not move an entry to the end, because values and children are written to XML in
// this order. Both levels are covered: "first" stays ahead of "second", and a second write below
// "a" reuses that child ahead of "b".
TEST(ConfigNodeTest, SettingAnExistingKeyKeepsItsPlace)
{
    ConfigNode node;
    node.setStringValue("first", "1");
    node.setStringValue("second", "2");
    node.setStringValue("a/x", "3");
    node.setStringValue("b/y", "4");
    node.setStringValue("first", "changed");
    node.setStringValue("a/z", "5");
    EXPECT_EQ(node.values().entries(),
              (QList<StringToStringSerialMap::Entry>{{"first", "changed"}, {"second", "2"}}));
    EXPECT_EQ(node.childNames(), (QStringList{"a", "b"}));
    EXPECT_EQ(node.child("a")->values().entries(), (QList<StringToStringSerialMap::Entry>{{"x", "3"}, {"z", "5"}}));
}

TEST(ConfigNodeTest, ChildOrCreateAppendsOnlyOnce)
{
    ConfigNode node;
    node.childOrCreate("a").setStringValue("k", "v");
    // Repeated calls must return the existing child: a second "a" would show in childNames(), and
    // a fresh replacement would lose the value "k".
    node.childOrCreate("a");
    node.childOrCreate("b");
    EXPECT_EQ(node.childNames(), (QStringList{"a", "b"}));
    EXPECT_EQ(node.child("a")->stringValue("k", ""), "v");
    EXPECT_EQ(node.child("missing"), nullptr);
}

// Children are reached through pointers, so a copy that shared them would let a write to "a/k" in
// one tree show up in the other. The later assignment runs over a copy that already has its own
// "a", which must be replaced and not merged.
TEST(ConfigNodeTest, CopiesOwnTheirChildren)
{
    ConfigNode node;
    node.setStringValue("a/k", "original");
    ConfigNode copy = node;
    copy.setStringValue("a/k", "changed");
    EXPECT_EQ(node.stringValue("a/k", ""), "original");
    EXPECT_FALSE(copy == node);
    copy = node;
    EXPECT_TRUE(copy == node);
}

// Values come before children whatever the call order: m_on is set after window/m_width but is
// written ahead of the window element. The expected text also fixes the escaping of markup
// characters and quotes, one tab per level, CRLF line ends and the self-closing form of a node
// without content.
TEST(ConfigNodeTest, WritesValuesThenChildrenAsXml)
{
    ConfigNode node;
    node.setStringValue("m_name", "a <b> & \"c\"");
    node.setStringValue("window/m_width", "640");
    node.setBoolValue("m_on", true);
    node.childOrCreate("empty");
    XmlContent xml;
    node.writeXml(xml);
    EXPECT_EQ(xml.text(), "<m_name>a &lt;b&gt; &amp; &quot;c&quot;</m_name>\r\n"
                          "<m_on>TRUE</m_on>\r\n"
                          "<window>\r\n"
                          "\t<m_width>640</m_width>\r\n"
                          "</window>\r\n"
                          "<empty/>\r\n");
}

// Booleans are stored in upper case and numbers in plain decimal; 65535 and 0 are the two ends of
// the quint16 range.
TEST(ConfigNodeTest, StoresBooleansAndNumbersAsText)
{
    ConfigNode node;
    node.setBoolValue("yes", true);
    node.setBoolValue("no", false);
    node.setQuint16Value("port", 65535);
    node.setQuint16Value("zero", 0);
    EXPECT_EQ(node.values().entries(), (QList<StringToStringSerialMap::Entry>{
                                           {"yes", "TRUE"}, {"no", "FALSE"}, {"port", "65535"}, {"zero", "0"}}));
}

struct BoolCase
{
    const char *name;
    // nullopt means the key is never set, while "" means it is set to an empty text. The reader
    // treats them differently: the first gives the default silently, the second gives it with a
    // log line.
    std::optional<const char *> stored;
    bool defaultValue;
    bool value;
    // May be true only in a row with a stored text, because the expected message is built by
    // dereferencing it.
    bool logged;
};

class ConfigNodeBoolTest : public testing::TestWithParam<BoolCase>
{
};

// The path has a group part, so in the absent row the child node is missing too, and that must
// stay just as silent as a missing value.
TEST_P(ConfigNodeBoolTest, ReadsTrueOrFalseInAnyCase)
{
    const BoolCase &row = GetParam();
    ConfigNode node;
    if (row.stored)
        node.setStringValue("group/m_flag", *row.stored);
    LogCapture log;
    EXPECT_EQ(node.boolValue("group/m_flag", row.defaultValue), row.value);
    const QStringList expected = row.logged ? QStringList{"Invalid strValue: \"" + QString::fromUtf8(*row.stored)
                                                          + "\" ; TRUE or FALSE expected."}
                                            : QStringList();
    EXPECT_EQ(log.texts(QtCriticalMsg), expected);
    // The total is compared as well, so a message at another level would also fail the row.
    EXPECT_EQ(log.count(), expected.size());
}

// Valid rows use the opposite default, so falling back to it cannot pass as a successful parse.
// "yes" appears with both defaults to show that a bad text yields the caller's default and not a
// fixed value. " TRUE" shows that spaces are not trimmed.
INSTANTIATE_TEST_SUITE_P(Values, ConfigNodeBoolTest,
                         testing::Values(BoolCase{"Upper", "TRUE", false, true, false},
                                         BoolCase{"Lower", "true", false, true, false},
                                         BoolCase{"Mixed", "True", false, true, false},
                                         BoolCase{"FalseMixed", "False", true, false, false},
                                         BoolCase{"FalseUpper", "FALSE", true, false, false},
                                         BoolCase{"Yes", "yes", true, true, true},
                                         BoolCase{"YesOtherDefault", "yes", false, false, true},
                                         BoolCase{"PresentButEmpty", "", true, true, true},
                                         BoolCase{"Padded", " TRUE", false, false, true},
                                         BoolCase{"Number", "1", false, false, true},
                                         BoolCase{"AbsentIsSilent", std::nullopt, true, true, false}),
                         rowName<BoolCase>);

struct Quint16Case
{
    const char *name;
    std::optional<const char *> stored;
    quint16 value;
    bool logged;
};

class ConfigNodeQuint16Test : public testing::TestWithParam<Quint16Case>
{
};

// The default 7777 matches none of the stored numbers, so a result of 7777 can only come from the
// fallback.
TEST_P(ConfigNodeQuint16Test, ReadsDecimalSixteenBits)
{
    const Quint16Case &row = GetParam();
    ConfigNode node;
    if (row.stored)
        node.setStringValue("m_listenPort", *row.stored);
    LogCapture log;
    EXPECT_EQ(node.quint16Value("m_listenPort", 7777), row.value);
    // The whole message is compared, doubled spaces included, so a change to how the reader
    // streams its parts must be repeated here.
    const QStringList expected =
        row.logged ? QStringList{"Cannot parse string \"" + QString::fromUtf8(*row.stored)
                                 + "\" as  quint16  (found by name \"m_listenPort\" ); Default value will be returned: "
                                   "7777 ."}
                   : QStringList();
    EXPECT_EQ(log.texts(QtCriticalMsg), expected);
    EXPECT_EQ(log.count(), expected.size());
}

// Out-of-range input must be rejected, not cut to 16 bits: 65536 would wrap to 0 and -1 to 65535.
// "0x10" must not be read as 16, and "12a" must not be accepted for its leading digits.
INSTANTIATE_TEST_SUITE_P(Values, ConfigNodeQuint16Test,
                         testing::Values(Quint16Case{"Highest", "65535", 65535, false},
                                         Quint16Case{"Zero", "0", 0, false},
                                         Quint16Case{"Port", "8443", 8443, false},
                                         Quint16Case{"LeadingZeros", "007", 7, false},
                                         Quint16Case{"TooLarge", "65536", 7777, true},
                                         Quint16Case{"Negative", "-1", 7777, true},
                                         Quint16Case{"TrailingLetters", "12a", 7777, true},
                                         Quint16Case{"Hex", "0x10", 7777, true},
                                         Quint16Case{"Empty", "", 7777, true},
                                         Quint16Case{"AbsentIsSilent", std::nullopt, 7777, false}),
                         rowName<Quint16Case>);

} // namespace
