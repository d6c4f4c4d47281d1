/*
 * Checks the exact HTML that MarkdownEngine::markdownToHtml returns for short Markdown texts. The
 * cases are table rows: an HtmlCase holds the input and the expected output, and one parameterized
 * test body converts it first in pass-through and then in escape mode. A LogCapture spans both
 * conversions, so a row with correct HTML still fails if something was logged on the way. Two
 * suites, one for block structure and one for inline spans, feed the same fixture, so a new case
 * needs only a new row. A plain test at the end covers a mode value other than the two named ones.
 */
#include "markdown_engine/MarkdownEngine.h"

#include "LogCapture.h"
#include "QtPrinters.h"
#include "RowName.h"

#include <gtest/gtest.h>

namespace {

// The fields are plain C strings so that rows can be written as literals; the test body decodes
// them as UTF-8, which is why a no-break space is spelled as the two bytes c2 a0.
struct HtmlCase
{
    const char *name;
    const char *markdown;
    const char *passThroughHtml;
    // Only rows whose input leaves raw markup in the text need their own value here. Markup the
    // engine builds itself, and code it escapes in either mode, comes out the same both ways.
    const char *escapedHtml; // nullptr: the same as passThroughHtml
};

// googletest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of HtmlCase. Without it a failing row would be shown as the raw bytes of its pointers.
void PrintTo(const HtmlCase &row, std::ostream *os)
{
    *os << row.name;
}

// Carries no state of its own; it exists to bind the parameter type and to give both suites a
// common test body.
class MarkdownToHtmlTest : public testing::TestWithParam<HtmlCase>
{
};

TEST_P(MarkdownToHtmlTest, BothModes)
{
    const HtmlCase &row = GetParam();
    const QString markdown = QString::fromUtf8(row.markdown);
    // Has to exist before the first conversion, since the count checked at the end covers both
    // modes.
    LogCapture capture;
    EXPECT_EQ(MarkdownEngine::markdownToHtml(markdown, MarkdownEngine::HtmlModePassThrough),
              QString::fromUtf8(row.passThroughHtml));
    // A null escapedHtml falls back to the pass-through text, so such a row asserts that the mode
    // makes no difference to its input.
    EXPECT_EQ(MarkdownEngine::markdownToHtml(markdown, MarkdownEngine::HtmlModeEscape),
              QString::fromUtf8(row.escapedHtml ? row.escapedHtml : row.passThroughHtml));
    // The captured messages are joined into the failure text, which shows what was logged and not
    // just how many messages there were.
    EXPECT_EQ(capture.count(), 0) << capture.texts().join(QLatin1Char('\n')).toStdString();
}

// Block rules, often in pairs that differ by one detail. LF, CR and CR LF in the input all come
// out as CR LF. One empty line between items gives a single loose list with paragraphs in its
// items, while two give two separate lists. Tabs fill up to the next multiple of four columns: in
// "ab\tc" the tab stands at column 2 and becomes two spaces, and in "  \tx" it completes an indent
// of four, which makes a code block. Row names must differ within a suite, because googletest
// rejects duplicate parameter names.
INSTANTIATE_TEST_SUITE_P(
    Blocks, MarkdownToHtmlTest,
    testing::Values(
        HtmlCase{"Empty", "", "", nullptr},
        HtmlCase{"OnlyWhiteSpaceAndLineEnds", " \t\r\n\n\r  ", "", nullptr},
        HtmlCase{"TwoParagraphs", "a\n\nb", "<p>a</p><p>b</p>", nullptr},
        HtmlCase{"LineEndLf", "a\nb", "<p>a\r\nb</p>", nullptr},
        HtmlCase{"LineEndCr", "a\rb", "<p>a\r\nb</p>", nullptr},
        HtmlCase{"LineEndCrLf", "a\r\nb", "<p>a\r\nb</p>", nullptr},
        HtmlCase{"EdgeLinesAndTrailingWhiteSpaceVanish", "\n\n  a \t\xc2\xa0\n\n\n", "<p>a</p>", nullptr},
        HtmlCase{"SetextLevel1", "Title\n=====", "<h1>Title</h1>", nullptr},
        HtmlCase{"SetextLevel2BeatsRule", "Para\n---", "<h2>Para</h2>", nullptr},
        HtmlCase{"SetextTakesOnlyTheLastLine", "a\nb\n=", "<p>a</p><h1>b</h1>", nullptr},
        HtmlCase{"RuleOfHyphens", "---", "<hr/>", nullptr},
        HtmlCase{"RuleOfAsterisks", "***", "<hr/>", nullptr},
        HtmlCase{"RuleOfSpacedUnderscores", "_ _ _", "<hr/>", nullptr},
        HtmlCase{"RuleEndsParagraph", "a\n***\nb", "<p>a</p><hr/><p>b</p>", nullptr},
        HtmlCase{"SpacedHyphensAreAListFirst", "- - -", "<ul><li>- -</li></ul>", nullptr},
        HtmlCase{"SpacedAsterisksAreAListFirst", "* * *", "<ul><li>* *</li></ul>", nullptr},
        HtmlCase{"AtxWithoutSpace", "#Title", "<h1>Title</h1>", nullptr},
        HtmlCase{"AtxClosingHashesGo", "## Title ##", "<h2>Title</h2>", nullptr},
        HtmlCase{"AtxEveryTrailingHashGoes", "## Tag#", "<h2>Tag</h2>", nullptr},
        HtmlCase{"AtxLevelHasNoLimit", "####### x", "<h7>x</h7>", nullptr},
        HtmlCase{"AtxOfHashesAloneIsText", "###", "<p>###</p>", nullptr},
        HtmlCase{"AtxAfterSpaceIsText", " # x", "<p># x</p>", nullptr},
        HtmlCase{"AtxEndsParagraph", "a\n# b\nc", "<p>a</p><h1>b</h1><p>c</p>", nullptr},
        HtmlCase{"OrderedItemsGetTheirValues", "1. a\n2. b", "<ol><li value=\"1\">a</li><li value=\"2\">b</li></ol>",
                 nullptr},
        HtmlCase{"OrderedItemValueFromItsOwnNumber", "3. x\n3. y", "<ol><li value=\"3\">x</li><li value=\"3\">y</li></ol>",
                 nullptr},
        HtmlCase{"OrderedItemWithoutDigits", ". a", "<ol><li>a</li></ol>", nullptr},
        HtmlCase{"LooseOrderedItemsKeepTheirNumbers", "1. a\n\n2. b",
                 "<ol><li><p>1. a</p></li><li><p>2. b</p></li></ol>", nullptr},
        HtmlCase{"NumberAndDotAloneIsText", "1.", "<p>1.</p>", nullptr},
        HtmlCase{"BulletTypesMakeSeparateLists", "- a\n* b\n+ c",
                 "<ul><li>a</li></ul><ul><li>b</li></ul><ul><li>c</li></ul>", nullptr},
        HtmlCase{"ListInterruptsParagraph", "Text\n- item", "<p>Text</p><ul><li>item</li></ul>", nullptr},
        HtmlCase{"ContinuationLine", "- a\n  continued", "<ul><li>a\r\ncontinued</li></ul>", nullptr},
        HtmlCase{"IndentedMarkerDoesNotNest", "- a\n    - b", "<ul><li>a\r\n- b</li></ul>", nullptr},
        HtmlCase{"EmptyLineMakesListLoose", "- a\n\n- b", "<ul><li><p>a</p></li><li><p>b</p></li></ul>", nullptr},
        HtmlCase{"TwoEmptyLinesMakeTwoLists", "- a\n\n\n- b", "<ul><li>a</li></ul><ul><li>b</li></ul>", nullptr},
        HtmlCase{"IndentedParagraphInLooseItem", "- a\n\n    more", "<ul><li><p>a</p><p>more</p></li></ul>", nullptr},
        HtmlCase{"ListEndsAtOtherText", "- a\n\nb", "<ul><li>a</li></ul><p>b</p>", nullptr},
        HtmlCase{"CodeBlockKeepsInnerEmptyLines", "    code\n\n    more", "<pre>code\r\n\r\nmore</pre>", nullptr},
        HtmlCase{"CodeBlockKeepsDeeperIndent", "    a\n      b", "<pre>a\r\n  b</pre>", nullptr},
        HtmlCase{"TabIsACodeIndent", "\tcode", "<pre>code</pre>", nullptr},
        HtmlCase{"TabStopsEveryFourColumns", "ab\tc\n\n  \tx", "<p>ab  c</p><pre>x</pre>", nullptr},
        HtmlCase{"IndentedLineUnderTextStaysText", "text\n    indented", "<p>text\r\n    indented</p>", nullptr},
        HtmlCase{"CodeBlockAfterText", "text\n\n    code\nafter", "<p>text</p><pre>code</pre><p>after</p>", nullptr},
        HtmlCase{"QuoteTakesLazyLines", "> a\nb", "<blockquote><p>a\r\nb</p></blockquote>", nullptr},
        HtmlCase{"QuoteEndsAtEmptyLine", "> a\n\nb", "<blockquote><p>a</p></blockquote><p>b</p>", nullptr},
        HtmlCase{"QuoteInQuote", ">> a", "<blockquote><blockquote><p>a</p></blockquote></blockquote>", nullptr},
        HtmlCase{"ListInQuote", "> - a", "<blockquote><ul><li>a</li></ul></blockquote>", nullptr},
        HtmlCase{"HeaderAndCodeInQuote", "> # h\n>\n>     c", "<blockquote><h1>h</h1><pre>c</pre></blockquote>",
                 nullptr},
        HtmlCase{"IndentedLineInQuoteStaysWithText", "> # h\n>     c", "<blockquote><h1>h</h1><p>c</p></blockquote>",
                 nullptr}),
    rowName<HtmlCase>);

// Inline rules. Backslashes are doubled for C++, so "\\*a\\*" is the Markdown text \*a\*. Code
// spans pair runs of backticks by what is available: in "``a`b``" the closing run has one
// backtick, so one of the two opening ones stays as text before the code. Eleven code spans are
// needed to reach the placeholder number 10, whose name begins with that of number 1; restoring
// the shorter name first would damage the last span. Links end at the first place that completes
// them, so two on one line stay apart.
INSTANTIATE_TEST_SUITE_P(
    Spans, MarkdownToHtmlTest,
    testing::Values(
        HtmlCase{"Asterisk", "*a*", "<p><em>a</em></p>", nullptr},
        HtmlCase{"Underscore", "_a_", "<p><em>a</em></p>", nullptr},
        HtmlCase{"DoubleAsterisk", "**a**", "<p><strong>a</strong></p>", nullptr},
        HtmlCase{"DoubleUnderscore", "__a__", "<p><strong>a</strong></p>", nullptr},
        HtmlCase{"InsideAWord", "a*b*c", "<p>a<em>b</em>c</p>", nullptr},
        HtmlCase{"NestedStyles", "**a _b_ c**", "<p><strong>a <em>b</em> c</strong></p>", nullptr},
        HtmlCase{"SpaceAfterMarkerNeverOpens", "x * a* y", "<p>x * a* y</p>", nullptr},
        HtmlCase{"SpaceBeforeMarkerNeverCloses", "*a *", "<p>*a *</p>", nullptr},
        HtmlCase{"NoEmphasisInCode", "`a*b*`", "<p><code>a*b*</code></p>", nullptr},
        HtmlCase{"BackslashStaysInCode", "`a\\*`", "<p><code>a\\*</code></p>", nullptr},
        HtmlCase{"EscapedAsterisk", "\\*a\\*", "<p>*a*</p>", nullptr},
        HtmlCase{"EscapedBackslash", "\\\\*a*", "<p>\\<em>a</em></p>", nullptr},
        HtmlCase{"OtherBackslashStays", "a\\b", "<p>a\\b</p>", nullptr},
        HtmlCase{"EscapedBacktick", "\\`a\\`", "<p>`a`</p>", nullptr},
        HtmlCase{"EscapedBacktickInCode", "`a\\`b`", "<p><code>a`b</code></p>", nullptr},
        HtmlCase{"ShorterClosingRun", "``a`b``", "<p>`<code>a</code>b``</p>", nullptr},
        HtmlCase{"LongerClosingRunLeavesSurplus", "`a``b", "<p><code>a</code>`b</p>", nullptr},
        HtmlCase{"ShorterRunInsideLongerPair", "``a ` b``", "<p>`<code>a </code> b``</p>", nullptr},
        HtmlCase{"UnmatchedBacktick", "a`b", "<p>a`b</p>", nullptr},
        HtmlCase{"ElevenCodeSpans", "`c0` `c1` `c2` `c3` `c4` `c5` `c6` `c7` `c8` `c9` `c10`",
                 "<p><code>c0</code> <code>c1</code> <code>c2</code> <code>c3</code> <code>c4</code> "
                 "<code>c5</code> <code>c6</code> <code>c7</code> <code>c8</code> <code>c9</code> "
                 "<code>c10</code></p>",
                 nullptr},
        HtmlCase{"LinkWithDoubleQuotedTitle", "[T](A \"X\")", "<p><a href=\"A\" title=\"X\">T</a></p>", nullptr},
        HtmlCase{"LinkWithSingleQuotedTitle", "[T](A 'X')", "<p><a href=\"A\" title=\"'X'\">T</a></p>", nullptr},
        HtmlCase{"LinkWithoutTitle", "[T](A)", "<p><a href=\"A\">T</a></p>", nullptr},
        HtmlCase{"LinkSpacesDropped", "[ a b ]( A   \"X Y\" )", "<p><a href=\"A\" title=\"X Y\">a b</a></p>", nullptr},
        HtmlCase{"LinkIsShortest", "[a](b) [c](d)", "<p><a href=\"b\">a</a> <a href=\"d\">c</a></p>", nullptr},
        HtmlCase{"LinkTextIsParsed", "[*a* `c`](u)", "<p><a href=\"u\"><em>a</em> <code>c</code></a></p>", nullptr},
        HtmlCase{"EmptyLinkTextShowsAddress", "[ ](a&b)", "<p><a href=\"a&amp;b\">a&amp;b</a></p>", nullptr},
        HtmlCase{"EmphasisAroundLink", "*[a](u)*", "<p><em><a href=\"u\">a</a></em></p>", nullptr},
        HtmlCase{"UnderscoresInAddressStay", "[a](u_v_w) _x_", "<p><a href=\"u_v_w\">a</a> <em>x</em></p>", nullptr},
        HtmlCase{"EscapedBracketIsNoLink", "\\[a](u)", "<p>[a](u)</p>", nullptr},
        HtmlCase{"Image", "![alt](src \"t\")", "<p><img src=\"src\" title=\"t\" alt=\"alt\"/></p>", nullptr},
        HtmlCase{"ImageAlwaysHasTitle", "![alt](src)", "<p><img src=\"src\" title=\"\" alt=\"alt\"/></p>", nullptr},
        HtmlCase{"Autolink", "<http://x.y/z>", "<p><a href=\"http://x.y/z\">http://x.y/z</a></p>", nullptr},
        HtmlCase{"AutolinkOfEmail", "<a@b.cd>", "<p><a href=\"mailto:a@b.cd\">a@b.cd</a></p>", nullptr},
        HtmlCase{"AutolinkWithSpaceIsText", "<a b>", "<p><a b></p>", "<p>&lt;a b&gt;</p>"},
        HtmlCase{"HtmlPassesOnlyUnescaped", "<span class=\"c\">x</span > & 'a'", "<p><span class=\"c\">x</span > & 'a'</p>",
                 "<p>&lt;span class=&quot;c&quot;&gt;x&lt;/span &gt; &amp; 'a'</p>"},
        HtmlCase{"TagWithoutSpaceIsAnAutolink", "<b>", "<p><a href=\"b\">b</a></p>", nullptr},
        HtmlCase{"CodeIsEscapedInBothModes", "`<b>&`", "<p><code>&lt;b&gt;&amp;</code></p>", nullptr},
        HtmlCase{"CodeBlockIsEscapedInBothModes", "    <b>", "<pre>&lt;b&gt;</pre>", nullptr},
        HtmlCase{"AttributesAreEscaped", "[x](a\"b \"t<\")", "<p><a href=\"a&quot;b\" title=\"t&lt;\">x</a></p>",
                 nullptr}),
    rowName<HtmlCase>);

// Only HtmlModeEscape turns escaping on; a number cast to the enum, here 2, has to behave like
// pass-through and must not be refused.
TEST(MarkdownEngineTest, EveryOtherModePassesTextThrough)
{
    // The space inside the tag matters: "<i>" would be read as an autolink, whereas "<i a>"
    // remains text and shows whether the raw tag and the ampersand survive.
    EXPECT_EQ(MarkdownEngine::markdownToHtml(QStringLiteral("<i a>&"), MarkdownEngine::HtmlMode(2)),
              QStringLiteral("<p><i a>&</p>"));
}

} // namespace
