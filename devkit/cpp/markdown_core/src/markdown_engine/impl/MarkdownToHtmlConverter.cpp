/*
 * Renders an element tree by recursion: appendHtml() picks the markup from an element's type and
 * passes its children to appendChildrenHtml(), which calls appendHtml() for each. The output
 * string is handed down through all of this and only appended to. List items and link contents are
 * rendered into a string of their own first, because an item's number and the white space around a
 * link's content are handled on the finished HTML. The casts rely on type() telling the element's
 * real class.
 */
#include "markdown_engine/impl/MarkdownToHtmlConverter.h"

#include "markdown_dom/MarkdownCodeBlockElement.h"
#include "markdown_dom/MarkdownCodeElement.h"
#include "markdown_dom/MarkdownEmphasisElement.h"
#include "markdown_dom/MarkdownHeaderElement.h"
#include "markdown_dom/MarkdownInlineImageElement.h"
#include "markdown_dom/MarkdownInlineLinkElement.h"
#include "markdown_dom/MarkdownListElement.h"
#include "markdown_dom/MarkdownTextElement.h"
#include "markdown_engine/impl/SafeAddress.h"

#include <QDebug>

namespace markdown_engine_impl {

namespace {

void appendOpeningTag(QString &html, QLatin1String tag)
{
    html += QLatin1Char('<');
    html += tag;
    html += QLatin1Char('>');
}

void appendClosingTag(QString &html, QLatin1String tag)
{
    html += QLatin1String("</");
    html += tag;
    html += QLatin1Char('>');
}

// Escapes whatever m_escapeText says, so "<b>" inside code is shown as characters and does not
// become a tag.
void appendEscapedElement(QString &html, QLatin1String tag, const QString &text)
{
    appendOpeningTag(html, tag);
    MarkdownToHtmlConverter::appendHtmlEscaped(html, text);
    appendClosingTag(html, tag);
}

// The leading space separates the attribute from what precedes it. A quote in the value becomes
// "&quot;" and so cannot end the attribute early.
void appendAttribute(QString &html, QLatin1String name, const QString &value)
{
    html += QLatin1Char(' ');
    html += name;
    html += QLatin1String("=\"");
    MarkdownToHtmlConverter::appendHtmlEscaped(html, value);
    html += QLatin1Char('"');
}

} // namespace

QString MarkdownToHtmlConverter::toHtml(const MarkdownElement &element) const
{
    QString html;
    appendHtml(element, html);
    return html;
}

QString MarkdownToHtmlConverter::childrenToHtml(const MarkdownElementList &elements) const
{
    QString html;
    appendChildrenHtml(elements, html);
    return html;
}

// The text must not be a view into html itself, since appending may move html's buffer.
void MarkdownToHtmlConverter::appendHtmlEscaped(QString &html, QStringView text)
{
    const QChar *const begin = text.data();
    const qsizetype size = text.size();
    qsizetype copiedUpTo = 0;
    for (qsizetype i = 0; i < size; ++i) {
        QLatin1String entity;
        switch (begin[i].unicode()) {
        case '<':
            entity = QLatin1String("&lt;");
            break;
        case '>':
            entity = QLatin1String("&gt;");
            break;
        case '&':
            entity = QLatin1String("&amp;");
            break;
        case '"':
            entity = QLatin1String("&quot;");
            break;
        default:
            // An ordinary character only lengthens the pending run; nothing is copied until an
            // entity or the end is reached.
            continue;
        }
        // For "a<b" this appends "a" at i = 1, then "&lt;", and sets copiedUpTo to 2; the append
        // after the loop adds "b".
        html.append(begin + copiedUpTo, i - copiedUpTo);
        html += entity;
        copiedUpTo = i + 1;
    }
    // Writes the rest after the last entity, which is the whole text when nothing had to be
    // escaped.
    html.append(begin + copiedUpTo, size - copiedUpTo);
}

void MarkdownToHtmlConverter::appendHtml(const MarkdownElement &element, QString &html) const
{
    switch (element.type()) {
    case MarkdownElement::TypeDocument:
        appendChildrenHtml(element.children(), html);
        return;
    case MarkdownElement::TypeText: {
        const QString &text = static_cast<const MarkdownTextElement &>(element).text();
        // Without escaping, markup contained in the text reaches the output as it stands.
        if (m_escapeText)
            appendHtmlEscaped(html, text);
        else
            html += text;
        return;
    }
    case MarkdownElement::TypeParagraph:
        appendOpeningTag(html, QLatin1String("p"));
        appendChildrenHtml(element.children(), html);
        appendClosingTag(html, QLatin1String("p"));
        return;
    case MarkdownElement::TypeHeader: {
        const QString level = QString::number(static_cast<const MarkdownHeaderElement &>(element).headerLevel());
        html += QLatin1String("<h");
        html += level;
        html += QLatin1Char('>');
        appendChildrenHtml(element.children(), html);
        html += QLatin1String("</h");
        html += level;
        html += QLatin1Char('>');
        return;
    }
    case MarkdownElement::TypeBlockquote:
        appendOpeningTag(html, QLatin1String("blockquote"));
        appendChildrenHtml(element.children(), html);
        appendClosingTag(html, QLatin1String("blockquote"));
        return;
    case MarkdownElement::TypeList:
        appendListHtml(element, html);
        return;
    case MarkdownElement::TypeCodeBlock:
        appendEscapedElement(html, QLatin1String("pre"), static_cast<const MarkdownCodeBlockElement &>(element).code());
        return;
    case MarkdownElement::TypeHorizontalRule:
        html += QLatin1String("<hr/>");
        return;
    case MarkdownElement::TypeInlineLink:
        appendLinkHtml(element, html);
        return;
    case MarkdownElement::TypeEmphasis:
        appendEmphasisHtml(element, html);
        return;
    case MarkdownElement::TypeCode:
        appendEscapedElement(html, QLatin1String("code"), static_cast<const MarkdownCodeElement &>(element).code());
        return;
    case MarkdownElement::TypeInlineImage:
        appendImageHtml(element, html);
        return;
    case MarkdownElement::TypeListItem:
        // List items are written by appendListHtml(), which knows whether the list is ordered. One
        // that arrives here on its own is reported like an unknown type.
        break;
    }
    const QString unexpected = QStringLiteral("Unexpected MarkdownElement::Type: %1").arg(qint32(element.type()));
    qCritical().noquote() << unexpected;
    // The message also goes into the output, so the place of the skipped element can be seen
    // there.
    html += unexpected;
}

void MarkdownToHtmlConverter::appendChildrenHtml(const MarkdownElementList &elements, QString &html) const
{
    for (const auto &element : elements)
        appendHtml(*element, html);
}

// Renders each item apart from the output, because the number is looked for in the item's finished
// HTML. Items of an unordered list keep a leading number as text.
void MarkdownToHtmlConverter::appendListHtml(const MarkdownElement &list, QString &html) const
{
    const bool ordered =
        static_cast<const MarkdownListElement &>(list).listType() == MarkdownListElement::ListTypeOrdered;
    const QLatin1String tag(ordered ? "ol" : "ul");
    appendOpeningTag(html, tag);
    QString itemHtml;
    for (const auto &item : list.children()) {
        itemHtml.clear();
        appendChildrenHtml(item->children(), itemHtml);
        // Both views point into itemHtml, so it must not change until they have been appended
        // below.
        QStringView content(itemHtml);
        QStringView value;
        if (ordered) {
            // The item's own number ("3. "), when its text starts with one, becomes the item's value, and the
            // text loses it up to the first space. A space beyond the white space after the dot may lie inside
            // a tag of the item's markup: then the text stays whole.
            qsizetype dot = 0;
            while (dot < content.size() && content[dot].isDigit())
                ++dot;
            // The dot must be followed by white space: "3. milk" has a number, while "3.5 litres"
            // and a lone "3." do not.
            if (dot + 1 < content.size() && content[dot] == QLatin1Char('.') && content[dot + 1].isSpace()) {
                value = content.left(dot);
                qsizetype whiteSpaceEnd = dot + 1;
                while (whiteSpaceEnd < content.size() && content[whiteSpaceEnd].isSpace())
                    ++whiteSpaceEnd;
                // For "3. milk" the white space ends at 3 and the space is at 2, which leaves
                // "milk". With two spaces only the first is removed. If a line break alone follows
                // the dot, no space is found: the value is still set, but the text keeps its "3.".
                const qsizetype space = content.left(whiteSpaceEnd).indexOf(QLatin1Char(' '));
                if (space >= 0)
                    content = content.sliced(space + 1);
            }
        }
        if (value.isEmpty()) {
            html += QLatin1String("<li>");
        } else {
            html += QLatin1String("<li value=\"");
            // Needs no escaping, as it holds nothing but digits.
            html += value;
            html += QLatin1String("\">");
        }
        html += content;
        html += QLatin1String("</li>");
    }
    appendClosingTag(html, tag);
}

// The asterisk and underscore forms give the same tag; only single or double markers make a
// difference.
void MarkdownToHtmlConverter::appendEmphasisHtml(const MarkdownElement &emphasis, QString &html) const
{
    const auto wrapped = [&](QLatin1String tag) {
        appendOpeningTag(html, tag);
        appendChildrenHtml(emphasis.children(), html);
        appendClosingTag(html, tag);
    };
    switch (static_cast<const MarkdownEmphasisElement &>(emphasis).emphasisStyle()) {
    case MarkdownEmphasisElement::EmphasisStyleAsterisk:
    case MarkdownEmphasisElement::EmphasisStyleUnderscore:
        wrapped(QLatin1String("em"));
        return;
    case MarkdownEmphasisElement::EmphasisStyleDoubleAsterisk:
    case MarkdownEmphasisElement::EmphasisStyleDoubleUnderscore:
        wrapped(QLatin1String("strong"));
        return;
    }
    // An unknown style is logged and still written as "em", so the children are not lost.
    qCritical().noquote() << QStringLiteral("Unexpected MarkdownEmphasisElement::EmphasisStyle:%1")
                                 .arg(qint32(static_cast<const MarkdownEmphasisElement &>(emphasis).emphasisStyle()));
    wrapped(QLatin1String("em"));
}

void MarkdownToHtmlConverter::appendLinkHtml(const MarkdownElement &element, QString &html) const
{
    const auto &link = static_cast<const MarkdownInlineLinkElement &>(element);
    html += QLatin1String("<a");
    // Only the attribute gets the address as SafeAddress returns it; the fallback text below shows
    // the link's own URL.
    appendAttribute(html, QLatin1String("href"), SafeAddress::forLink(link.url()));
    // An empty title is left out here, unlike in an image, and HtmlMarkupAudit accepts a link in
    // both forms.
    if (!link.title().isEmpty())
        appendAttribute(html, QLatin1String("title"), link.title());
    html += QLatin1Char('>');
    // The content is trimmed, so it is written apart first.
    const QString content = childrenToHtml(link.children()).trimmed();
    // A link whose content is empty or only white space shows its URL instead, so there is
    // something to click. The URL is plain text and gets escaped even when text runs do not; the
    // content is already HTML, and escaping it again would show its tags.
    if (content.isEmpty())
        appendHtmlEscaped(html, link.url());
    else
        html += content;
    html += QLatin1String("</a>");
}

// Writes title and alt even when they are empty. HtmlMarkupAudit expects src, title and alt in
// exactly this order, so a change here has to be made there too.
void MarkdownToHtmlConverter::appendImageHtml(const MarkdownElement &element, QString &html) const
{
    const auto &image = static_cast<const MarkdownInlineImageElement &>(element);
    html += QLatin1String("<img");
    appendAttribute(html, QLatin1String("src"), SafeAddress::forImage(image.source()));
    appendAttribute(html, QLatin1String("title"), image.title());
    appendAttribute(html, QLatin1String("alt"), image.altText());
    html += QLatin1String("/>");
}

} // namespace markdown_engine_impl
