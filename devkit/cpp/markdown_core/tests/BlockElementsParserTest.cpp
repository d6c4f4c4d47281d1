/*
 * Checks block parsing from its smallest steps up to whole documents. The first tests call the
 * line helpers of BlockElementsParser one at a time on string lists, one drives ListSplitter chunk
 * by chunk, and the last two run parseDocument and compare the printed trees. The tests share no
 * state, so each can run alone.
 */
#include "markdown_engine/impl/BlockElementsParser.h"
#include "markdown_engine/impl/ListSplitter.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

using namespace markdown_engine_impl;

namespace {

TEST(BlockElementsParserTest, TrailingWhiteSpaceIsWhatQtCountsAsSpace)
{
    // The second line ends in white space beyond ASCII, which QChar::isSpace also accepts. The
    // last line shows that leading spaces stay.
    const QStringList lines = {QStringLiteral("a \t\v\f\r"), QString::fromUtf16(u"b\u0085\u00a0\u2028\u2029\u3000"),
                               QStringLiteral("   "), QStringLiteral(" c")};
    EXPECT_EQ(BlockElementsParser::removeTrailingWhitespace(lines), QStringList({"a", "b", "", " c"}));
}

TEST(BlockElementsParserTest, TabsStopEveryFourColumns)
{
    // A tab fills up to the next multiple of four: in "abc\td" it stands at column 3 and gives one
    // space, in "abcd\te" at column 4 and gives four.
    EXPECT_EQ(BlockElementsParser::expandTabs({"\tx", "a\tb", "abc\td", "abcd\te", "\t\t", "a\t\tb"}),
              QStringList({"    x", "a   b", "abc d", "abcd    e", "        ", "a       b"}));
}

TEST(BlockElementsParserTest, EmptyLinesAtTheEdgesGoAndRunsShrinkToOne)
{
    EXPECT_EQ(BlockElementsParser::removeEdgeEmptyLines({"", "", "a", "", "b", ""}), QStringList({"a", "", "b"}));
    EXPECT_EQ(BlockElementsParser::removeEdgeEmptyLines({"", ""}), QStringList());
    // Collapsing leaves one empty line at the end too; dropping it is the work of
    // removeEdgeEmptyLines.
    EXPECT_EQ(BlockElementsParser::collapseEmptyLines({"a", "", "", "", "b", ""}), QStringList({"a", "", "b", ""}));
    // Four spaces are taken off or none: six leave two, while a line with three keeps them all.
    EXPECT_EQ(BlockElementsParser::removeCodeIndent({"    a", "      b", "   c", ""}), QStringList({"a", "  b", "   c", ""}));
}

TEST(BlockElementsParserTest, ListTypesAndMarkers)
{
    // The third column is what stripListMarker returns. Ordered items and lines outside a list
    // come back unchanged, and an indent of four spaces no longer counts as a list line.
    const QList<std::tuple<QString, MarkdownListElement::ListType, QString>> rows = {
        {"1. a", MarkdownListElement::ListTypeOrdered, "1. a"},
        {"  12.  a", MarkdownListElement::ListTypeOrdered, "  12.  a"},
        {". a", MarkdownListElement::ListTypeOrdered, ". a"},
        {"1.", MarkdownListElement::ListTypeNone, "1."},
        {"1.a", MarkdownListElement::ListTypeNone, "1.a"},
        {"a1. b", MarkdownListElement::ListTypeNone, "a1. b"},
        {"* a", MarkdownListElement::ListTypeAsterisk, "a"},
        {"+ a", MarkdownListElement::ListTypePlus, "a"},
        {"  - a b ", MarkdownListElement::ListTypeHyphen, "a b"},
        {"-a", MarkdownListElement::ListTypeNone, "-a"},
        {"    - a", MarkdownListElement::ListTypeNone, "    - a"},
    };
    for (const auto &[line, type, stripped] : rows) {
        EXPECT_EQ(BlockElementsParser::listTypeOfLine(line), type) << line.toStdString();
        EXPECT_EQ(BlockElementsParser::stripListMarker(line), stripped) << line.toStdString();
    }
}

TEST(ListSplitterTest, CutsChunksStepByStep)
{
    // An empty line between the items "a" and "b" makes the list loose, while "x" continues "b". A
    // change of marker starts a new chunk. Of the two empty lines before "text" one remains, and
    // it belongs to the plain chunk.
    ListSplitter splitter({"- a", "", "- b", "x", "* c", "", "", "text", "1. n", "", "    more"});
    struct Chunk
    {
        MarkdownListElement::ListType type;
        bool loose;
        QStringList lines;
    };
    const QList<Chunk> expected = {
        {MarkdownListElement::ListTypeHyphen, true, {"a", "b\r\nx"}},
        {MarkdownListElement::ListTypeAsterisk, false, {"c"}},
        {MarkdownListElement::ListTypeNone, false, {"", "text"}},
        {MarkdownListElement::ListTypeOrdered, true, {"1. n\r\n\r\nmore"}},
    };
    for (const Chunk &chunk : expected) {
        // The getters below describe the chunk that next() has just cut, so the test stops here
        // when there is none.
        ASSERT_TRUE(splitter.next());
        EXPECT_EQ(splitter.listType(), chunk.type);
        EXPECT_EQ(splitter.isLoose(), chunk.loose);
        EXPECT_EQ(splitter.chunk(), chunk.lines);
    }
    EXPECT_FALSE(splitter.next());
}

TEST(BlockElementsParserTest, SetextHeaderTree)
{
    EXPECT_EQ(BlockElementsParser::parseDocument(QStringLiteral("Para\n---"))->toString(),
              QStringList({"MarkdownDocument[", "    MarkdownHeaderElement[m_headerLevel=2, m_headerStyle=HeaderStyleSetext",
                           "        MarkdownTextElement[", "            Para", "        ]", "    ]", "]"})
                  .join(QStringLiteral("\r\n")));
}

TEST(BlockElementsParserTest, LineEndsGiveTheSameTree)
{
    const QString lf = BlockElementsParser::parseDocument(QStringLiteral("> a\n\n- b\n- c\n\n    d"))->toString();
    EXPECT_EQ(BlockElementsParser::parseDocument(QStringLiteral("> a\r\r- b\r- c\r\r    d"))->toString(), lf);
    // This form also has an empty first line and white space at the end, neither of which may show
    // in the tree.
    EXPECT_EQ(BlockElementsParser::parseDocument(QStringLiteral("\r\n> a\r\n\r\n- b\r\n- c\r\n\r\n    d \r\n"))
                  ->toString(),
              lf);
}

} // namespace
