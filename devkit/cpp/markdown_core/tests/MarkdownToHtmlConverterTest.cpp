/*
 * Tests MarkdownToHtmlConverter on element trees built by hand, which reaches states that are
 * awkward or impossible to get from Markdown text, such as a list item without a list or an
 * emphasis style with no name. Two helpers keep the cases short: one wraps a text in an element
 * list, the other converts an element with escaping switched on. The cases cover error reports,
 * the numbers of ordered items, link addresses and the escaping routine.
 */
#include "markdown_engine/impl/MarkdownToHtmlConverter.h"

#include "LogCapture.h"
#include "QtPrinters.h"
#include "markdown_dom/MarkdownEmphasisElement.h"
#include "markdown_dom/MarkdownInlineImageElement.h"
#include "markdown_dom/MarkdownInlineLinkElement.h"
#include "markdown_dom/MarkdownListElement.h"
#include "markdown_dom/MarkdownListItemElement.h"
#include "markdown_dom/MarkdownTextElement.h"

#include <gtest/gtest.h>

using namespace markdown_engine_impl;

namespace {

MarkdownElementList textList(const QString &text)
{
    MarkdownElementList list;
    list.append(MarkdownTextElement(text));
    return list;
}

// A new converter for each call keeps cases independent; escaping must be set before toHtml runs.
QString escapedHtml(const MarkdownElement &element)
{
    MarkdownToHtmlConverter converter;
    converter.setEscapeText(true);
    return converter.toHtml(element);
}

TEST(MarkdownToHtmlConverterTest, ListItemAloneIsReportedInTheOutput)
{
    LogCapture capture;
    // The report takes the place of the HTML and is also logged as critical. The 6 is the numeric
    // type of a list item, so renumbering the types changes both expected texts.
    EXPECT_EQ(escapedHtml(MarkdownListItemElement(textList("a"))), QStringLiteral("Unexpected MarkdownElement::Type: 6"));
    EXPECT_EQ(capture.texts(QtCriticalMsg), QStringList{QStringLiteral("Unexpected MarkdownElement::Type: 6")});
}

TEST(MarkdownToHtmlConverterTest, UnknownEmphasisStyleIsEm)
{
    LogCapture capture;
    // Unlike an unexpected element type, an unexpected style still gives usable output: the
    // content is kept in an em, and the bad value shows up only in the log.
    EXPECT_EQ(escapedHtml(MarkdownEmphasisElement(MarkdownEmphasisElement::EmphasisStyle(7), textList("a"))),
              QStringLiteral("<em>a</em>"));
    EXPECT_EQ(capture.texts(QtCriticalMsg),
              QStringList{QStringLiteral("Unexpected MarkdownEmphasisElement::EmphasisStyle:7")});
}

TEST(MarkdownToHtmlConverterTest, OrderedItemValues)
{
    MarkdownElementList items;
    // Digits and a dot at the start give the value; the text is then cut after the first space, if
    // only white space lies between the dot and that space. So "5.\t y" becomes "y" and "6.  z"
    // keeps its second space, while in "12.\ty z" the first space comes after the y and nothing is
    // cut. The literal with the no-break space is split because a following b would be read as
    // part of the hex escape.
    for (const char *text : {"3. x", "12.\ty z", ". a", "4.\xc2\xa0" "b", "x 1. y", "5.\t y", "6.  z"})
        items.append(MarkdownListItemElement(textList(QString::fromUtf8(text))));
    EXPECT_EQ(escapedHtml(MarkdownListElement(MarkdownListElement::ListTypeOrdered, items)),
              QString::fromUtf8("<ol><li value=\"3\">x</li><li value=\"12\">12.\ty z</li><li>a</li>"
                                "<li value=\"4\">4.\xc2\xa0" "b</li><li>x 1. y</li><li value=\"5\">y</li>"
                                "<li value=\"6\"> z</li></ol>"));
    // The same items in a bullet list: no values are set and nothing is cut, so the number
    // handling depends on the list type and not on the item text.
    EXPECT_EQ(escapedHtml(MarkdownListElement(MarkdownListElement::ListTypeHyphen, items)),
              QString::fromUtf8("<ul><li>3. x</li><li>12.\ty z</li><li>. a</li><li>4.\xc2\xa0" "b</li><li>x 1. y</li>"
                                "<li>5.\t y</li><li>6.  z</li></ul>"));
}

TEST(MarkdownToHtmlConverterTest, LinkOfBlankContentShowsItsAddress)
{
    EXPECT_EQ(escapedHtml(MarkdownInlineLinkElement(textList(" \r\n "), "a<b", "")),
              QStringLiteral("<a href=\"a&lt;b\">a&lt;b</a>"));
    // The refused address is emptied in href only; as visible text it does no harm and is still
    // shown.
    EXPECT_EQ(escapedHtml(MarkdownInlineLinkElement(MarkdownElementList(), "javascript:x", "")),
              QStringLiteral("<a href=\"\">javascript:x</a>"));
}

TEST(MarkdownToHtmlConverterTest, ControlsInAddressesAreReadAsABrowserReadsThem)
{
    // Pairs of an address and the href expected for it. Control characters and outer spaces are
    // ignored when the scheme is judged, so "java\tscript:" is refused, but an accepted address is
    // written unchanged, including its tab or spaces.
    const QList<QPair<QString, QString>> links = {
        {"java\tscript:alert(1)", ""},     {"java\r\nscript:alert(1)", ""},  {QStringLiteral("\x01 javascript:x"), ""},
        {"javascript:x\x07 ", ""},       {" http://a ", " http://a "},     {"a b:c", "a b:c"},
        {"ht\ttp://a", "ht\ttp://a"},
    };
    for (const auto &[url, href] : links) {
        EXPECT_EQ(escapedHtml(MarkdownInlineLinkElement(textList("t"), url, "")),
                  QStringLiteral("<a href=\"%1\">t</a>").arg(href.toHtmlEscaped()))
            << url.toStdString();
    }
    EXPECT_EQ(escapedHtml(MarkdownInlineImageElement("a", "\tdata:image/png;base64,AA", "")),
              QStringLiteral("<img src=\"\" title=\"\" alt=\"a\"/>"));
}

// The converter escapes by runs instead of calling QString::toHtmlEscaped per text: both must give the same.
TEST(MarkdownToHtmlConverterTest, EscapingMatchesQStringToHtmlEscaped)
{
    static const char *const texts[] = {
        "",  "plain", "<", "&", "\"", ">x<", "a<b>c&d\"e'f", "&&&<<\"\">>", "&lt; stays &amp;lt;",
        "tail&", "\xf0\x9f\x98\x80<\xf0\x9f\x98\x80>\xc3\xa9", "'single' `back` \\slash",
    };
    for (const char *text : texts) {
        const QString input = QString::fromUtf8(text);
        // Starts with some text to show that the routine appends to the string and does not
        // replace it.
        QString html = QStringLiteral("kept");
        MarkdownToHtmlConverter::appendHtmlEscaped(html, input);
        EXPECT_EQ(html, QStringLiteral("kept") + input.toHtmlEscaped()) << text;
    }
}

} // namespace
