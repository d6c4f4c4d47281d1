/*
 * Tests that escape mode yields only the engine's own markup and that hostile input cannot blow up
 * the output. Link and image rows compare the exact HTML and then pass it to HtmlMarkupAudit,
 * which has a test of its own so that its silence means something. Further tests fix the nesting
 * limit, feed runs of about 100000 bytes through both modes with a bound on the output size, and
 * try input that spells the parser's placeholders. The last test replays the seed corpus through
 * the fuzz entry point, so the seeds are also run by an ordinary test run.
 */
#include "markdown_engine/MarkdownEngine.h"
#include "markdown_engine/impl/HtmlMarkupAudit.h"

#include "QtPrinters.h"
#include "RowName.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

// Declared outside the unnamed namespace and with C linkage: inside that namespace the name would
// be internal to this source, and with C++ linkage it would be mangled, so the call in SeedsPass
// would not link.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

using markdown_engine_impl::HtmlMarkupAudit;

namespace {

// Has a single expected text, as these rows are converted in escape mode only.
struct ScriptCase
{
    const char *name;
    const char *markdown;
    const char *escapedHtml;
};

class ScriptFreeHtmlTest : public testing::TestWithParam<ScriptCase>
{
};

TEST_P(ScriptFreeHtmlTest, EscapedModeHoldsOnlyOwnMarkup)
{
    const QString html =
        MarkdownEngine::markdownToHtml(QString::fromUtf8(GetParam().markdown), MarkdownEngine::HtmlModeEscape);
    // The exact text and the audit back each other up: if someone updates an expected text to
    // match output with a live address in it, the audit below still fails the row.
    EXPECT_EQ(html, QString::fromUtf8(GetParam().escapedHtml));
    EXPECT_EQ(HtmlMarkupAudit::firstViolation(html), QString());
}

// A refused address leaves an empty href or src, while the link text or alt text stays. Links end
// at the first closing parenthesis, so for "[x](JaVaScRiPt:alert(1))" the address is
// "JaVaScRiPt:alert(1" and the second parenthesis follows the link as text. The scheme is judged
// by where it is used: mailto stays in a link but is emptied in an image. A colon counts as the
// end of a scheme only if no slash comes before it, so "a/b:c" is kept as a path.
INSTANTIATE_TEST_SUITE_P(
    Addresses, ScriptFreeHtmlTest,
    testing::Values(
        ScriptCase{"ScriptTagsBecomeRelativeLinks", "<script>alert(1)</script>",
                   "<p><a href=\"script\">script</a>alert(1)<a href=\"/script\">/script</a></p>"},
        ScriptCase{"TagWithAttributesIsText", "<img src=x onerror=alert(1)>",
                   "<p>&lt;img src=x onerror=alert(1)&gt;</p>"},
        ScriptCase{"ScriptAutolink", "<javascript:alert(1)>", "<p><a href=\"\">javascript:alert(1)</a></p>"},
        ScriptCase{"VbscriptAutolink", "<VBScript:x>", "<p><a href=\"\">VBScript:x</a></p>"},
        ScriptCase{"SchemeInAnyCase", "[x](JaVaScRiPt:alert(1))", "<p><a href=\"\">x</a>)</p>"},
        ScriptCase{"LeadingControlCharacter", "[x](\x01javascript:alert(1))", "<p><a href=\"\">x</a>)</p>"},
        ScriptCase{"QuoteCannotLeaveTheAttribute", "[x](a\"onmouseover=alert(1))",
                   "<p><a href=\"a&quot;onmouseover=alert(1\">x</a>)</p>"},
        ScriptCase{"DataImage", "![x](data:text/html;base64,PHNjcmlwdD4=)",
                   "<p><img src=\"\" title=\"\" alt=\"x\"/></p>"},
        ScriptCase{"VbscriptImage", "![x](vbscript:msgbox)", "<p><img src=\"\" title=\"\" alt=\"x\"/></p>"},
        ScriptCase{"MailtoImage", "![x](mailto:a@b.cd)", "<p><img src=\"\" title=\"\" alt=\"x\"/></p>"},
        ScriptCase{"HttpStays", "[x](http://a.b/c?d=1&e=2)", "<p><a href=\"http://a.b/c?d=1&amp;e=2\">x</a></p>"},
        ScriptCase{"HttpsInCapitalsStays", "[x](HTTPS://a)", "<p><a href=\"HTTPS://a\">x</a></p>"},
        ScriptCase{"MailtoStays", "[x](mailto:a@b.cd)", "<p><a href=\"mailto:a@b.cd\">x</a></p>"},
        ScriptCase{"EmailAutolinkStays", "<a@b.cd>", "<p><a href=\"mailto:a@b.cd\">a@b.cd</a></p>"},
        ScriptCase{"FragmentStays", "[x](#x)", "<p><a href=\"#x\">x</a></p>"},
        ScriptCase{"PathStays", "[x](/p)", "<p><a href=\"/p\">x</a></p>"},
        ScriptCase{"ColonAfterPathIsNoScheme", "[x](a/b:c)", "<p><a href=\"a/b:c\">x</a></p>"},
        ScriptCase{"HttpsImageStays", "![x](https://a/i.png \"t\")",
                   "<p><img src=\"https://a/i.png\" title=\"t\" alt=\"x\"/></p>"},
        // The first space of an ordered item lies inside its link tag: the item's number must not cut there.
        ScriptCase{"ItemNumberBeforeOtherWhiteSpaceAndALink", "1.\vo<t>",
                   "<ol><li value=\"1\">1.\vo<a href=\"t\">t</a></li></ol>"},
        ScriptCase{"ItemNumberBeforeALinkWithATitle", "2.\v[x](u \"a b\")",
                   "<ol><li value=\"2\">2.\v<a href=\"u\" title=\"a b\">x</a></li></ol>"}),
    rowName<ScriptCase>);

TEST(HtmlMarkupAuditTest, CatchesForeignMarkupAndLiveAddresses)
{
    // Accepted although the li is never closed and h12 is no standard element: the audit looks at
    // single tags and their attributes, not at nesting, and follows the engine, whose header
    // levels have no upper limit.
    EXPECT_EQ(HtmlMarkupAudit::firstViolation(QStringLiteral("<p><em>a</em><hr/><h12>x</h12><li value=\"3\"></p>")),
              QString());
    // Each text breaks the rules in its own way: a foreign element, an event attribute, a script
    // scheme in plain, entity-coded or tab-split form, mailto in an image, a bare greater-than
    // sign, and an additional attribute on an otherwise valid link.
    for (const char *html : {"<p><script>", "<p onclick=\"x\">", "<a href=\"javascript:x\">", "<a href=\" JAVA&#x9;script:x\">",
                             "<a href=\"java\tscript:x\">", "<img src=\"mailto:a\" title=\"\" alt=\"\"/>", "a>b",
                             "<a href=\"x\" onclick=\"y\">"}) {
        EXPECT_NE(HtmlMarkupAudit::firstViolation(QString::fromUtf8(html)), QString()) << html;
    }
}

QString repeated(const char *piece, int times)
{
    return QString::fromUtf8(piece).repeated(times);
}

// Nesting counts once across quotes, emphasis and link texts: 32 levels build, the next stays text.
TEST(MarkdownDepthTest, ThirtyTwoLevelsBuildAndTheNextStaysText)
{
    // Builds the expected HTML: the inner HTML wrapped in the given number of blockquotes.
    const auto quoted = [](int levels, const char *inner) {
        return repeated("<blockquote>", levels) + QString::fromUtf8(inner) + repeated("</blockquote>", levels);
    };
    const auto html = [](const QString &markdown) {
        return MarkdownEngine::markdownToHtml(markdown, MarkdownEngine::HtmlModeEscape);
    };
    EXPECT_EQ(html(repeated(">", 32) + " a"), quoted(32, "<p>a</p>"));
    // The 33rd marker finds no level left, so it turns into escaped text within the innermost
    // quote.
    EXPECT_EQ(html(repeated(">", 33) + " a"), quoted(32, "<p>&gt; a</p>"));
    EXPECT_EQ(html(repeated("> ", 33) + "a"), quoted(32, "<p>&gt; a</p>"));
    // 31 quotes and the emphasis make 32 levels, the last that is built; one quote more, as in the
    // next line, leaves the asterisks as text.
    EXPECT_EQ(html(repeated(">", 31) + " *a*"), quoted(31, "<p><em>a</em></p>"));
    EXPECT_EQ(html(repeated(">", 32) + " *a*"), quoted(32, "<p>*a*</p>"));
    // A link uses up a level for its text. After 31 quotes that is level 32, so the link is built
    // but the emphasis in it would be level 33 and stays raw. With 30 quotes, below, both fit.
    EXPECT_EQ(html(repeated(">", 31) + " [*a*](u)"), quoted(31, "<p><a href=\"u\">*a*</a></p>"));
    EXPECT_EQ(html(repeated(">", 30) + " [*a*](u)"), quoted(30, "<p><a href=\"u\"><em>a</em></a></p>"));
}

// The input is the piece repeated up to about 100000 bytes, followed once by the suffix, which may
// complete a construct that the run left open.
struct HostileCase
{
    const char *name;
    const char *piece;
    const char *suffix;
};

class HostileInputTest : public testing::TestWithParam<HostileCase>
{
};

// Long runs end, in both modes, with HTML of a size in proportion to the input.
TEST_P(HostileInputTest, LongRunsEndWithBoundedOutput)
{
    // Integer division fixes the count: the 4 bytes of "[a](" are repeated 25000 times. A piece
    // must not be empty, or this divides by zero.
    const QString markdown = repeated(GetParam().piece, 100000 / int(strlen(GetParam().piece)))
        + QString::fromUtf8(GetParam().suffix);
    for (const MarkdownEngine::HtmlMode mode : {MarkdownEngine::HtmlModePassThrough, MarkdownEngine::HtmlModeEscape}) {
        const QString html = MarkdownEngine::markdownToHtml(markdown, mode);
        // The bound has to leave room for escaping, which alone makes the four characters "&lt;"
        // out of one; the constant covers tags whose number does not depend on the input length.
        EXPECT_LT(html.size(), 8 * markdown.size() + 1000) << mode;
        // Pass-through mode hands foreign tags on by design, so the audit applies to escape mode
        // alone.
        if (mode == MarkdownEngine::HtmlModeEscape)
            EXPECT_EQ(HtmlMarkupAudit::firstViolation(html), QString());
    }
}

// The runs repeat openers that never close, markers that nest, and delimiters that could each
// start a new search to the end of the text. The last two rows contain the parser's own
// placeholder names next to a real code span or link, whose saved text must not be copied into
// every forged name.
INSTANTIATE_TEST_SUITE_P(
    Runs, HostileInputTest,
    testing::Values(HostileCase{"QuoteMarkers", ">", " a"}, HostileCase{"QuoteLines", ">\n", "a"},
                    HostileCase{"OpeningBrackets", "[", "](u)"}, HostileCase{"NestedBrackets", "[a](", "u)"},
                    HostileCase{"EscapedBrackets", "[\\]", "(u)"}, HostileCase{"ImageOpeners", "![", "](u)"},
                    HostileCase{"LessThans", "<", ">"}, HostileCase{"Asterisks", "*", "a"},
                    HostileCase{"Underscores", "_", "a"}, HostileCase{"OpeningEmphasis", "*a ", ""},
                    HostileCase{"AlternatingMarkers", "*_", "a"}, HostileCase{"Backticks", "`", "a"},
                    HostileCase{"CodeSpans", "`a` ", ""}, HostileCase{"GrowingBacktickRuns", "a`a``a```", ""},
                    HostileCase{"Backslashes", "\\", "*"}, HostileCase{"Hashes", "#", " a"},
                    HostileCase{"ListLines", "- a\n\n", ""}, HostileCase{"Digits", "1", ". a"},
                    HostileCase{"ForgedCodePlaceholders", "MDCODESPAN0 ", "`" "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx`"},
                    HostileCase{"ForgedLinkPlaceholders", "MDLINKSPAN0 ", "[xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx](u)"}),
    rowName<HostileCase>);

TEST(MarkdownSafetyTest, ForgedPlaceholdersCannotMultiplyALongSavedText)
{
    // The input has 520008 characters: twice 20000 forged names of 12 characters, two saved texts
    // of 20000, and a few delimiters. If each forged name were replaced by a saved text, either
    // half would grow to about 400 million characters; the check allows twice the input.
    const QString markdown = repeated("MDLINKSPAN0 ", 20000) + QStringLiteral("[") + repeated("x", 20000)
        + QStringLiteral("](u) ") + repeated("MDCODESPAN0 ", 20000) + QStringLiteral("`") + repeated("y", 20000)
        + QStringLiteral("`");
    EXPECT_LT(MarkdownEngine::markdownToHtml(markdown, MarkdownEngine::HtmlModeEscape).size(), 2 * markdown.size());
}

// The fuzz entry point over its seed corpus: both modes, and the audit of the escaped one.
TEST(MarkdownFuzzCorpusTest, SeedsPass)
{
    // FUZZ_CORPUS_DIR has to be defined by the build as a quoted string literal, because
    // QStringLiteral does not take a runtime value.
    const QDir corpus(QStringLiteral(FUZZ_CORPUS_DIR));
    const QStringList seeds = corpus.entryList(QDir::Files);
    // QDir lists nothing for a wrong path, and the loop would then pass without having run a
    // single seed.
    ASSERT_FALSE(seeds.isEmpty());
    for (const QString &seed : seeds) {
        QFile file(corpus.filePath(seed));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << seed.toStdString();
        const QByteArray data = file.readAll();
        // The entry point gets a pointer and a length, so seeds may contain zero bytes; data must
        // outlive the call because it owns the buffer.
        EXPECT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(data.constData()), size_t(data.size())), 0);
    }
}

} // namespace
