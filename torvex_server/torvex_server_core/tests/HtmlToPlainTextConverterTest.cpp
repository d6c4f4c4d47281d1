/*
 * Checks the conversion of HTML to plain text on a table of inputs and the named entity table
 * against a list printed by a Python script. The table rows run with decoding switched on;
 * separate tests cover the converter without decoding and its behaviour over several calls. The
 * entity test needs the Python interpreter and the test data directory that the build passes in as
 * macros.
 */
#include "push_texts/HtmlEntityDecoder.h"
#include "push_texts/HtmlToPlainTextConverter.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace {

struct PlainTextCase
{
    const char *label;
    QString html;
    QString plainText;
};

// GoogleTest finds this by argument-dependent lookup and prints the label instead of the raw bytes
// of the row.
void PrintTo(const PlainTextCase &row, std::ostream *out)
{
    *out << row.label;
}

class HtmlToPlainTextTest : public ::testing::TestWithParam<PlainTextCase>
{
};

TEST_P(HtmlToPlainTextTest, DecodesReferencesAndDropsTags)
{
    EXPECT_EQ(HtmlToPlainTextConverter::toPlainText(GetParam().html, true), GetParam().plainText);
}

// With no semicolon to end a reference, a long run of ampersands has to come back unchanged.
const QString repeatedAmpersands = QString(500, u'&');

// Some rows need a second look. "&amp;lt;" gives "&lt;" because the result is not decoded again.
// 1114112 is one above 0x10FFFF, the last code point, so it stays as text. In
// UnknownSpanCopiedWithTags the span from the first "&" to the ";" is no known name and is copied
// whole, its <b> tags included, while the <i> tags after it are dropped. In LessStorm the first
// "<" opens a tag that only the single ">" closes, leaving "after".
INSTANTIATE_TEST_SUITE_P(
    Cases, HtmlToPlainTextTest,
    ::testing::Values(
        PlainTextCase{"LessAndGreater", u"a &lt; b &gt; c"_qs, u"a < b > c"_qs},
        PlainTextCase{"DecodedOnce", u"&amp;lt;"_qs, u"&lt;"_qs},
        PlainTextCase{"LineBreakTagGivesNothing", u"one<br>two"_qs, u"onetwo"_qs},
        PlainTextCase{"LoneGreaterStays", u"x > y"_qs, u"x > y"_qs},
        PlainTextCase{"LoneLessDropsRest", u"x < y"_qs, u"x "_qs},
        PlainTextCase{"UnclosedTagAtEnd", u"word <b"_qs, u"word "_qs},
        PlainTextCase{"Decimal", u"&#65;"_qs, u"A"_qs},
        PlainTextCase{"HexLower", u"&#x41;"_qs, u"A"_qs},
        PlainTextCase{"HexUpper", u"&#X41;"_qs, u"A"_qs},
        PlainTextCase{"DecimalAtEndWithoutSemicolon", u"x&#65"_qs, u"xA"_qs},
        PlainTextCase{"Zero", u"&#0;"_qs, u"&#0;"_qs},
        PlainTextCase{"Negative", u"&#-5;"_qs, u"&#-5;"_qs},
        PlainTextCase{"AboveUnicode", u"&#1114112;"_qs, u"&#1114112;"_qs},
        PlainTextCase{"LastCodePoint", u"&#x10FFFF;"_qs, QString::fromUcs4(U"\U0010FFFF")},
        PlainTextCase{"BadHex", u"&#xZZ;"_qs, u"&#xZZ;"_qs},
        PlainTextCase{"HashOnly", u"&#;"_qs, u"&#;"_qs},
        PlainTextCase{"XOnly", u"&#x;"_qs, u"&#x;"_qs},
        PlainTextCase{"NamedAtEndWithoutSemicolon", u"(c) &copy"_qs, u"(c) \u00A9"_qs},
        PlainTextCase{"NamesAreCaseSensitive", u"&AMP;"_qs, u"&AMP;"_qs},
        PlainTextCase{"Apostrophe", u"&apos;"_qs, u"'"_qs},
        PlainTextCase{"LeftAngle", u"&lang;&rang;"_qs, u"\u3008\u3009"_qs},
        PlainTextCase{"SymbolAndLatinNames", u"&hellip;&nbsp;"_qs, u"\u2026\u00A0"_qs},
        PlainTextCase{"Html5OnlyNameStays", u"&Tab;"_qs, u"&Tab;"_qs},
        PlainTextCase{"LongestNameDecodes", u"&thetasym;&alefsym;"_qs, u"\u03D1\u2135"_qs},
        PlainTextCase{"SpanLongerThanAnyNameStays", u"&thetasyms;&thetasym"_qs, u"&thetasyms;\u03D1"_qs},
        PlainTextCase{"UnknownSpanCopiedWithTags", u"Tom & Jerry <b>are</b>; friends <i>x</i>"_qs,
                      u"Tom & Jerry <b>are</b>; friends x"_qs},
        PlainTextCase{"EmptyText", QString(), QString()},
        PlainTextCase{"OnlyMarkup", u"<p><img src=\"a.png\"/></p>"_qs, QString()},
        PlainTextCase{"WhiteSpaceAndScriptTextStay", u"<script>a\t b\n</script> c"_qs, u"a\t b\n c"_qs},
        PlainTextCase{"SurrogateGivesOneReplacement", u"&#xD800;"_qs, u"\uFFFD"_qs},
        PlainTextCase{"LastSurrogateGivesOneReplacement", u"&#57343;"_qs, u"\uFFFD"_qs},
        PlainTextCase{"AstralGivesAPair", u"&#x1F600;"_qs, QString::fromUcs4(U"\U0001F600")},
        PlainTextCase{"TenThousandDigits", u"&#"_qs + QString(10000, u'9') + u";"_qs,
                      u"&#"_qs + QString(10000, u'9') + u";"_qs},
        PlainTextCase{"AmpersandsWithoutSemicolon", repeatedAmpersands, repeatedAmpersands},
        PlainTextCase{"LessStorm", QString(1000, u'<') + u">after"_qs, u"after"_qs},
        PlainTextCase{"UnclosedLessStorm", u"kept"_qs + QString(1000, u'<'), u"kept"_qs}));

TEST(HtmlToPlainTextConverterTest, WithoutDecodingReferencesStayAndTagsGo)
{
    EXPECT_EQ(HtmlToPlainTextConverter::toPlainText(u"a &lt; b &gt; c"_qs, false), u"a &lt; b &gt; c"_qs);
    EXPECT_EQ(HtmlToPlainTextConverter::toPlainText(u"&amp;<b>x</b>&#65;"_qs, false), u"&amp;x&#65;"_qs);
}

TEST(HtmlToPlainTextConverterTest, ConvertAppendsToWhatTheConverterHolds)
{
    HtmlToPlainTextConverter converter(true);
    EXPECT_EQ(converter.convert(u"<b>Hi</b>"_qs), u"Hi"_qs);
    // The result holds the text of the first call as well, so a new text needs a new converter.
    EXPECT_EQ(converter.convert(u" &amp; bye"_qs), u"Hi & bye"_qs);
}

TEST(HtmlEntityDecoderTest, NamedTableMatchesHtml401AndItsTwoDeviations)
{
    QProcess python;
    python.start(QStringLiteral(TORVEX_PYTHON3), {QStringLiteral(TEST_DATA_DIR "/print_html4_entities.py")});
    // Also false when the interpreter cannot be started; the error string then tells why.
    ASSERT_TRUE(python.waitForFinished(30000)) << python.errorString().toStdString();
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();

    // The output ends in a line break, and without SkipEmptyParts the empty piece after it would
    // count as a line.
    const QStringList lines = QString::fromUtf8(python.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 252);
    const QHash<QString, QString> &table = HtmlEntityDecoder::namedEntities();
    for (const QString &line : lines) {
        // Each line is a name and a decimal code point, such as "lt 60".
        const QStringList fields = line.split(u' ');
        ASSERT_EQ(fields.size(), 2) << line.toStdString();
        const QString &name = fields[0];
        char32_t codePoint = char32_t(fields[1].toUInt());
        // HTML 4.01 maps these two names to U+2329 and U+232A, but the table is expected to hold
        // the CJK angle brackets.
        if (name == u"lang")
            codePoint = 0x3008;
        else if (name == u"rang")
            codePoint = 0x3009;
        EXPECT_EQ(table.value(name), QString::fromUcs4(&codePoint, 1)) << name.toStdString();
    }
    EXPECT_EQ(table.value(u"apos"_qs), u"'"_qs);
    EXPECT_EQ(table.value(u"lang"_qs), u"\u3008"_qs);
    EXPECT_EQ(table.value(u"rang"_qs), u"\u3009"_qs);
    // The 252 names of the list and "apos", so a name added to the table by mistake fails here.
    EXPECT_EQ(table.size(), 253);
}

} // namespace
