/*
 * Tests the pieces of the inline parser one by one: setting code spans, escapes and links aside as
 * placeholders, restoring them through StringReplaceTable, splitting text at backticks, and taking
 * links and images apart. The hand-written searches for links and emphasis are compared with
 * QRegExp on thousands of random short texts from a fixed seed. The last suite checks what
 * parseSpans builds at the nesting limit and what it leaves as text. The order matters in the
 * parser as it does here: code spans are replaced before links, so a saved link must get its code
 * spans back.
 */
#include "markdown_engine/impl/CodeSpanTokenizer.h"
#include "markdown_engine/impl/LinkPatternSearch.h"
#include "markdown_engine/impl/SpanElementsParser.h"
#include "markdown_engine/impl/StringReplaceTable.h"

#include "QtPrinters.h"
#include "markdown_dom/MarkdownDocument.h"
#include "RowName.h"

#include <QRandomGenerator>
#include <QRegExp>

#include <gtest/gtest.h>

using namespace markdown_engine_impl;

namespace {

using Pairs = QList<QPair<QString, QString>>;

TEST(SpanElementsParserTest, CodeSpansBecomeNumberedPlaceholders)
{
    QString text = QStringLiteral("`a` x ``b c``");
    StringReplaceTable table;
    SpanElementsParser::protectCodeSpans(text, table);
    EXPECT_EQ(text, QStringLiteral("MDCODESPAN0 x MDCODESPAN1"));
    // The saved text is put into a uniform shape with single backticks, so "``b c``" is stored as
    // "`b c`".
    EXPECT_EQ(table.pairs(), (Pairs{{"MDCODESPAN0", "`a`"}, {"MDCODESPAN1", "`b c`"}}));
}

TEST(SpanElementsParserTest, EscapesBecomeNamedPlaceholdersInTableOrder)
{
    // As Markdown this reads \( \\* \! \x: three escapes, an asterisk left unescaped because the
    // backslash before it is already paired, and a backslash before a letter, which is no escape.
    QString text = QStringLiteral("\\( \\\\* \\! \\x");
    StringReplaceTable table;
    SpanElementsParser::protectBackslashEscapes(text, table);
    EXPECT_EQ(text, QStringLiteral("MDBACKSLASHESCAPEOPENINGPARENTHES MDBACKSLASHESCAPEBACKSLASH* "
                                   "MDBACKSLASHESCAPEEXCLAMATIONMARK \\x"));
    // The table receives a pair for every escape it knows, used in the text or not, and in this
    // fixed order, not the order of appearance. The backtick is missing from it, so a backslash
    // before a backtick is left alone here.
    const Pairs expected = {
        {"MDBACKSLASHESCAPEBACKSLASH", "\\"},
        {"MDBACKSLASHESCAPEASTERISK", "*"},
        {"MDBACKSLASHESCAPEUNDERSCORE", "_"},
        {"MDBACKSLASHESCAPEOPENINGCURLYBRACE", "{"},
        {"MDBACKSLASHESCAPECLOSINGCURLYBRACE", "}"},
        {"MDBACKSLASHESCAPEOPENINGSQUAREBRACKET", "["},
        {"MDBACKSLASHESCAPECLOSINGSQUAREBRACKET", "]"},
        {"MDBACKSLASHESCAPEOPENINGPARENTHES", "("},
        {"MDBACKSLASHESCAPECLOSINGPARENTHES", ")"},
        {"MDBACKSLASHESCAPEHASHMARK", "#"},
        {"MDBACKSLASHESCAPEPLUSSIGN", "+"},
        {"MDBACKSLASHESCAPEHYPHEN", "-"},
        {"MDBACKSLASHESCAPEDOT", "."},
        {"MDBACKSLASHESCAPEEXCLAMATIONMARK", "!"},
    };
    EXPECT_EQ(table.pairs(), expected);
}

// Backslashes pair from the left before any other escape is read, as replacing "\\\\" first does.
TEST(SpanElementsParserTest, BackslashesPairFromTheLeft)
{
    // In the first row three backslashes precede the asterisk: the first two form an escaped
    // backslash and the third escapes the asterisk. Matching the escaped asterisk first would give
    // the same there, but in the second row it would wrongly take the second backslash.
    static const char *const rows[][2] = {
        {"\\\\\\*", "MDBACKSLASHESCAPEBACKSLASHMDBACKSLASHESCAPEASTERISK"},
        {"\\\\*", "MDBACKSLASHESCAPEBACKSLASH*"},
        {"\\\\\\\\", "MDBACKSLASHESCAPEBACKSLASHMDBACKSLASHESCAPEBACKSLASH"},
        {"a\\", "a\\"},
        {"\\`x \\y", "\\`x \\y"},
        {"x\\\\`", "xMDBACKSLASHESCAPEBACKSLASH`"},
    };
    for (const auto &[input, expected] : rows) {
        QString text = QString::fromUtf8(input);
        StringReplaceTable table;
        SpanElementsParser::protectBackslashEscapes(text, table);
        EXPECT_EQ(text, QString::fromUtf8(expected)) << input;
    }
}

TEST(SpanElementsParserTest, LinksBecomePlaceholdersWithTheirCodeSpansBack)
{
    QString text = QStringLiteral("a [x](u) <b> ![i](s)");
    StringReplaceTable links;
    StringReplaceTable codes;
    codes.add(QStringLiteral("MDCODESPAN0"), QStringLiteral("`c`"));
    // Reproduces the state after code spans were replaced: the link text now holds a placeholder
    // that the codes table can resolve.
    text.replace(QStringLiteral("x"), QStringLiteral("MDCODESPAN0"));
    SpanElementsParser::protectLinkSpans(text, links, codes);
    EXPECT_EQ(text, QStringLiteral("a MDLINKSPAN0 MDLINKSPAN1 MDLINKSPAN2"));
    // The link is saved with its original code span, so the saved text can be parsed later without
    // the codes table. Links, autolinks and images share one numbering, from left to right.
    EXPECT_EQ(links.pairs(), (Pairs{{"MDLINKSPAN0", "[`c`](u)"}, {"MDLINKSPAN1", "<b>"}, {"MDLINKSPAN2", "![i](s)"}}));
}

TEST(StringReplaceTableTest, RestoresTheLongestPlaceholderOnce)
{
    StringReplaceTable table(StringReplaceTable::RestoreOnce);
    // Numbers 0 to 10 include a name that begins with another one: a search that settled for
    // MDCODESPAN1 would turn MDCODESPAN10 into "<1>0".
    for (int n = 0; n <= 10; ++n)
        table.add(QStringLiteral("MDCODESPAN%1").arg(n), QStringLiteral("<%1>").arg(n));
    // The second MDCODESPAN1 stays as it is, because with RestoreOnce a pair is used up by its
    // first match.
    EXPECT_EQ(table.restore(QStringLiteral("MDCODESPAN10 MDCODESPAN1 MDCODESPAN1x")),
              QStringLiteral("<10> <1> MDCODESPAN1x"));
    EXPECT_EQ(table.restore(QStringLiteral("MDCODESPAN0")), QStringLiteral("<0>"));
    // A used pair stays used across calls on the same table, not just within one text.
    EXPECT_EQ(table.restore(QStringLiteral("MDCODESPAN0")), QStringLiteral("MDCODESPAN0"));
}

// Small tables scan their pairs, larger ones look them up in a hash: on both sides of the switch the longest
// placeholder wins and the first pair of a placeholder counts.
TEST(StringReplaceTableTest, FindsTheSamePlaceholdersByScanAndByHash)
{
    // The sizes are tied to the HashedFromSize constant, so the cases around the switch move with
    // it when it is tuned.
    for (const qsizetype size : {qsizetype(3), StringReplaceTable::HashedFromSize - 1,
                                 StringReplaceTable::HashedFromSize, qsizetype(40)}) {
        StringReplaceTable table;
        QStringList text;
        QStringList expected;
        for (qsizetype n = 0; n < size; ++n) {
            table.add(QStringLiteral("MDX%1").arg(n), QStringLiteral("<%1>").arg(n));
            // Prepending puts the highest number first. For size 3 the whole text is "MDX2 MDX1
            // MDX0 MDX1x MDX".
            text.prepend(QStringLiteral("MDX%1").arg(n));
            expected.prepend(QStringLiteral("<%1>").arg(n));
        }
        // A second pair under an existing name; "second" must not turn up in the result.
        table.add(QStringLiteral("MDX1"), QStringLiteral("second"));
        // The x after MDX1 ends the name and is kept, and MDX without a number is no placeholder.
        text.append(QStringLiteral("MDX1x MDX"));
        expected.append(QStringLiteral("<1>x MDX"));
        EXPECT_EQ(table.restore(text.join(QLatin1Char(' '))), expected.join(QLatin1Char(' '))) << size;
    }
}

TEST(StringReplaceTableTest, RestoresEveryOccurrenceAndNeverRescansSavedText)
{
    StringReplaceTable table;
    // The saved text of the first pair is itself the name of the second. It has to come out as
    // MDB, since a second pass over restored text would let the content of a document trigger
    // replacements.
    table.add(QStringLiteral("MDA"), QStringLiteral("MDB"));
    table.add(QStringLiteral("MDB"), QStringLiteral("b"));
    EXPECT_EQ(table.restore(QStringLiteral("MDAMDA MDB MD")), QStringLiteral("MDBMDB b MD"));
}

// Expected pieces in text order; the flag tells code from plain text.
struct CodePiecesCase
{
    const char *name;
    const char *text;
    QList<QPair<bool, QString>> pieces; // code or plain, content
};

class CodeSpanTokenizerTest : public testing::TestWithParam<CodePiecesCase>
{
};

TEST_P(CodeSpanTokenizerTest, Pieces)
{
    CodeSpanTokenizer tokenizer(QString::fromUtf8(GetParam().text));
    QList<QPair<bool, QString>> pieces;
    // next() has to be called before the first piece is read and returns false at the end, so an
    // empty text gives no pieces at all.
    while (tokenizer.next())
        pieces.append({tokenizer.isCode(), tokenizer.piece()});
    EXPECT_EQ(pieces, GetParam().pieces);
}

// Code pieces come without their backticks and with inner spaces kept. Backticks that find no
// partner go back to the plain text around them: "`a``b" closes with one backtick of the second
// run, and the other one starts the plain piece "`b". Without any closing run the text stays in a
// single piece.
INSTANTIATE_TEST_SUITE_P(
    Runs, CodeSpanTokenizerTest,
    testing::Values(CodePiecesCase{"Empty", "", {}},
                    CodePiecesCase{"NoBacktick", "ab", {{false, "ab"}}},
                    CodePiecesCase{"TextBeforeSpan", "x`a`", {{false, "x"}, {true, "a"}}},
                    CodePiecesCase{"ContentNotTrimmed", "` a `", {{true, " a "}}},
                    CodePiecesCase{"ShorterClosingRun", "``a`b``", {{false, "`"}, {true, "a"}, {false, "b``"}}},
                    CodePiecesCase{"SurplusClosingBackticksStay", "`a``b", {{true, "a"}, {false, "`b"}}},
                    CodePiecesCase{"NoClosingRun", "a`b", {{false, "a`b"}}},
                    CodePiecesCase{"OnlyBackticks", "```", {{false, "```"}}},
                    CodePiecesCase{"TwoSpans", "`a` `b`", {{true, "a"}, {false, " "}, {true, "b"}}}),
    rowName<CodePiecesCase>);

// For rows with ok set to false the last three fields are only fillers, as the test returns before
// comparing them.
struct LinkCase
{
    const char *name;
    const char *text;
    bool ok;
    const char *linkText;
    const char *url;
    const char *title;
};

class ParseLinkTest : public testing::TestWithParam<LinkCase>
{
};

TEST_P(ParseLinkTest, Splits)
{
    const LinkCase &row = GetParam();
    QString linkText;
    QString url;
    QString title;
    // Stops the test on a mismatch, because the output strings have no defined expectation if the
    // parse result is already wrong.
    ASSERT_EQ(SpanElementsParser::parseLink(QString::fromUtf8(row.text), &linkText, &url, &title), row.ok);
    if (!row.ok)
        return;
    EXPECT_EQ(linkText, QString::fromUtf8(row.linkText));
    EXPECT_EQ(url, QString::fromUtf8(row.url));
    EXPECT_EQ(title, QString::fromUtf8(row.title));
}

// The first "](" splits text from address, so "[a](b](c)" gives the address "b](c". Leading spaces
// of the link text are dropped but trailing ones stay. A title loses its double quotes only if it
// has them at both ends; a lone quote is its own first and last character and leaves an empty
// title.
INSTANTIATE_TEST_SUITE_P(
    Forms, ParseLinkTest,
    testing::Values(LinkCase{"DoubleQuotedTitle", "[T](A \"X\")", true, "T", "A", "X"},
                    LinkCase{"SingleQuotesStay", "[T](A 'X')", true, "T", "A", "'X'"},
                    LinkCase{"NoTitle", "[T](A)", true, "T", "A", ""},
                    LinkCase{"SpacesAroundDropped", "[  T  ](  A   \"X Y\"  )", true, "T  ", "A", "X Y"},
                    LinkCase{"TitleUnquotedWhenOnlyOneSideHasQuote", "[T](A \"X)", true, "T", "A", "\"X"},
                    LinkCase{"LoneQuoteTitleBecomesEmpty", "[T](A \")", true, "T", "A", ""},
                    LinkCase{"FirstSeparatorSplits", "[a](b](c)", true, "a", "b](c", ""},
                    LinkCase{"EmptyText", "[](u)", true, "", "u", ""},
                    LinkCase{"NoOpeningBracket", "T](A)", false, "", "", ""},
                    LinkCase{"NoClosingParenthesis", "[T](A", false, "", "", ""},
                    LinkCase{"NoSeparator", "[T] (A)", false, "", "", ""}),
    rowName<LinkCase>);

TEST(SpanElementsParserTest, ImageNeedsItsExclamationMark)
{
    QString alt;
    QString source;
    QString title;
    EXPECT_TRUE(SpanElementsParser::parseImage(QStringLiteral("![a](s \"t\")"), &alt, &source, &title));
    EXPECT_EQ(QStringList({alt, source, title}), QStringList({"a", "s", "t"}));
    // Without the exclamation mark this is a valid link, yet parseImage must refuse it, so that a
    // caller can tell the two apart.
    EXPECT_FALSE(SpanElementsParser::parseImage(QStringLiteral("[a](s)"), &alt, &source, &title));
}

TEST(SpanElementsParserTest, EarliestMarkerWinsAndDoubleMarkersWinTies)
{
    // Text and the marker expected to win. Where "**" and "*" could both open at the same place
    // the double one is preferred, but only if it also closes: "**a*" has no closing pair, so the
    // single asterisk is chosen. An empty marker means there is no emphasis, as in "* a *", where
    // spaces touch both markers.
    const QList<QPair<QString, QString>> rows = {
        {"**a**", "**"}, {"__a__", "__"}, {"*a* **b**", "*"}, {"x _a_ *b*", "_"}, {"* a *", ""}, {"a", ""},
        {"**a*", "*"},
    };
    for (const auto &[text, marker] : rows)
        EXPECT_EQ(SpanElementsParser::firstEmphasisMarker(text), marker) << text.toStdString();
}

// The hand-written searches against QRegExp, the reference, over many small random texts of the characters
// that matter, searched from every start.
QString randomText(QRandomGenerator &random, const QString &alphabet)
{
    QString text;
    // Gives lengths from 0 to 13, so empty texts are tested too. Short texts over few characters
    // make matches and near misses frequent.
    const int length = int(random.bounded(14));
    for (int i = 0; i < length; ++i)
        text += alphabet[int(random.bounded(alphabet.size()))];
    return text;
}

TEST(LinkPatternSearchTest, MatchesQRegExpLeftmostMinimal)
{
    // Couples a hand-written pattern with the regular expression that defines its correct result.
    struct Reference
    {
        LinkPatternSearch::Pattern pattern;
        QRegExp regExp;
    };
    QList<Reference> references = {
        {LinkPatternSearch::Link, QRegExp(QStringLiteral("\\[.*\\]\\(.+\\)"))},
        {LinkPatternSearch::Image, QRegExp(QStringLiteral("\\!\\[.*\\]\\(.+\\)"))},
        {LinkPatternSearch::Autolink, QRegExp(QStringLiteral("<\\S+>"), Qt::CaseInsensitive)},
    };
    // The fixed seed makes a failure reproducible on the next run.
    QRandomGenerator random(44);
    // Brackets, parentheses and the exclamation mark form links, and the angle brackets autolinks.
    // The line end and the no-break space are there because the dot of QRegExp matches both,
    // whereas \S in the autolink pattern does not.
    const QString alphabet = QStringLiteral("[]()!<> a\n\xa0");
    for (int round = 0; round < 20000; ++round) {
        const QString text = randomText(random, alphabet);
        for (Reference &reference : references) {
            // Minimal matching ends a match at the first place that completes it, the rule by
            // which "[a](b) [c](d)" is two links.
            reference.regExp.setMinimal(true);
            // One search object serves all starts of a text, so anything it keeps between calls to
            // findFrom is tested along with the results.
            LinkPatternSearch search(text, reference.pattern);
            // Includes the start just past the last character, where nothing can match and the
            // position has to be -1.
            for (qsizetype from = 0; from <= text.size(); ++from) {
                qsizetype start = -1;
                qsizetype length = -1;
                search.findFrom(from, &start, &length);
                const int expectedStart = reference.regExp.indexIn(text, int(from));
                ASSERT_EQ(start, expectedStart) << reference.regExp.pattern().toStdString() << " in "
                                                << text.toStdString() << " from " << from;
                // Lengths are compared only for a match; without one the position alone decides.
                if (expectedStart >= 0)
                    ASSERT_EQ(length, reference.regExp.matchedLength()) << text.toStdString();
            }
        }
    }
}

TEST(SpanElementsParserTest, EmphasisSpansMatchQRegExp)
{
    QRandomGenerator random(45);
    // Both markers appear twice in the alphabet so that they are drawn twice as often as the other
    // characters, which makes double markers common.
    const QString alphabet = QStringLiteral("**__ a\n");
    for (int round = 0; round < 20000; ++round) {
        const QString text = randomText(random, alphabet);
        for (const QString &marker : {QStringLiteral("**"), QStringLiteral("__"), QStringLiteral("*"), QStringLiteral("_")}) {
            // An opening marker needs a character other than white space right after it, and a
            // closing one needs such a character right before it.
            QRegExp opening(QRegExp::escape(marker) + QStringLiteral("\\S"));
            QRegExp closing(QStringLiteral("\\S") + QRegExp::escape(marker));
            qsizetype expectedStart = opening.indexIn(text);
            qsizetype expectedLength = -1;
            // The search for the end starts behind the opening marker, so at least one character
            // lies between the two markers and the opening one cannot close itself.
            const qsizetype close = expectedStart < 0 ? -1 : closing.indexIn(text, int(expectedStart + marker.size()));
            if (close < 0)
                expectedStart = -1;
            else
                expectedLength = close + 1 + marker.size() - expectedStart;
            qsizetype start = -1;
            qsizetype length = -1;
            SpanElementsParser::findEmphasisSpan(text, marker, &start, &length);
            ASSERT_EQ(start, expectedStart) << marker.toStdString() << " in " << text.toStdString();
            ASSERT_EQ(length, expectedLength) << marker.toStdString() << " in " << text.toStdString();
        }
    }
}

struct DepthCase
{
    const char *name;
    const char *text;
    // Levels already used around the text when parsing begins: 31 leaves room for one more, 32 for
    // none.
    int depth;
    QStringList tree; // the debug texts of the spans, lines joined with CR LF
};

class SpanDepthTest : public testing::TestWithParam<DepthCase>
{
};

TEST_P(SpanDepthTest, LastLevelBuildsAndTheNextStaysText)
{
    // The parsed spans are put into a document just to get the indented debug text of the whole
    // tree, which is easier to compare than the elements.
    const MarkdownDocument document(SpanElementsParser::parseSpans(QString::fromUtf8(GetParam().text), GetParam().depth));
    EXPECT_EQ(document.toString(), GetParam().tree.join(QStringLiteral("\r\n")));
}

// Beyond the limit an emphasis becomes one text element: code span and link reappear as they were
// written, but the escape \_ shows as a plain underscore. A link is still built at depth 32, since
// it is only its text that needs a further level; that text then stays raw, backticks included.
INSTANTIATE_TEST_SUITE_P(
    Limit, SpanDepthTest,
    testing::Values(
        DepthCase{"EmphasisAtLastLevel", "*a*", 31,
                  {"MarkdownDocument[", "    MarkdownEmphasisElement[", "        MarkdownTextElement[", "            a",
                   "        ]", "    ]", "]"}},
        DepthCase{"EmphasisBeyondIsItsRawText", "*`c` \\_ [l](u)*", 32,
                  {"MarkdownDocument[", "    MarkdownTextElement[", "        *`c` _ [l](u)*", "    ]", "]"}},
        DepthCase{"LinkTextAtLastLevel", "[`c`](u)", 31,
                  {"MarkdownDocument[", "    MarkdownInlineLinkElement[", "        MarkdownCodeElement[",
                   "            c", "        ]", "    ]", "]"}},
        DepthCase{"LinkTextBeyondIsItsRawText", "[`c`](u)", 32,
                  {"MarkdownDocument[", "    MarkdownInlineLinkElement[", "        MarkdownTextElement[",
                   "            `c`", "        ]", "    ]", "]"}}),
    rowName<DepthCase>);

} // namespace
