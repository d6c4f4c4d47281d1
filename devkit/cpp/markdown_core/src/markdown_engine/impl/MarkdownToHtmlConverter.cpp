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

QString htmlWrapped(const char *tag, const QString &content)
{
    return QStringLiteral("<%1>%2</%1>").arg(QLatin1String(tag), content);
}

QString htmlAttribute(const char *name, const QString &value)
{
    return QStringLiteral(" %1=\"%2\"").arg(QLatin1String(name), value.toHtmlEscaped());
}

} // namespace

QString MarkdownToHtmlConverter::toHtml(const MarkdownElement &element) const
{
    switch (element.type()) {
    case MarkdownElement::TypeDocument:
        return childrenToHtml(element.children());
    case MarkdownElement::TypeText: {
        const QString &text = static_cast<const MarkdownTextElement &>(element).text();
        return m_escapeText ? text.toHtmlEscaped() : text;
    }
    case MarkdownElement::TypeParagraph:
        return htmlWrapped("p", childrenToHtml(element.children()));
    case MarkdownElement::TypeHeader: {
        const QString tag = QStringLiteral("h%1").arg(static_cast<const MarkdownHeaderElement &>(element).headerLevel());
        return QStringLiteral("<%1>%2</%1>").arg(tag, childrenToHtml(element.children()));
    }
    case MarkdownElement::TypeBlockquote:
        return htmlWrapped("blockquote", childrenToHtml(element.children()));
    case MarkdownElement::TypeList:
        return listToHtml(element);
    case MarkdownElement::TypeCodeBlock:
        return htmlWrapped("pre", static_cast<const MarkdownCodeBlockElement &>(element).code().toHtmlEscaped());
    case MarkdownElement::TypeHorizontalRule:
        return QStringLiteral("<hr/>");
    case MarkdownElement::TypeInlineLink:
        return linkToHtml(element);
    case MarkdownElement::TypeEmphasis:
        return emphasisToHtml(element);
    case MarkdownElement::TypeCode:
        return htmlWrapped("code", static_cast<const MarkdownCodeElement &>(element).code().toHtmlEscaped());
    case MarkdownElement::TypeInlineImage:
        return imageToHtml(element);
    case MarkdownElement::TypeListItem:
        break;
    }
    const QString unexpected = QStringLiteral("Unexpected MarkdownElement::Type: %1").arg(qint32(element.type()));
    qCritical().noquote() << unexpected;
    return unexpected;
}

QString MarkdownToHtmlConverter::childrenToHtml(const MarkdownElementList &elements) const
{
    QString html;
    for (const auto &element : elements)
        html += toHtml(*element);
    return html;
}

QString MarkdownToHtmlConverter::listToHtml(const MarkdownElement &list) const
{
    const bool ordered =
        static_cast<const MarkdownListElement &>(list).listType() == MarkdownListElement::ListTypeOrdered;
    QString items;
    for (const auto &item : list.children()) {
        QString html = childrenToHtml(item->children());
        QString value;
        if (ordered) {
            // The item's own number ("3. "), when its text starts with one, becomes the item's value.
            qsizetype dot = 0;
            while (dot < html.size() && html[dot].isDigit())
                ++dot;
            if (dot + 1 < html.size() && html[dot] == QLatin1Char('.') && html[dot + 1].isSpace()) {
                value = html.left(dot);
                const qsizetype space = html.indexOf(QLatin1Char(' '));
                if (space >= 0)
                    html.remove(0, space + 1);
            }
        }
        items += value.isEmpty() ? QStringLiteral("<li>") : QStringLiteral("<li value=\"%1\">").arg(value);
        items += html + QStringLiteral("</li>");
    }
    return htmlWrapped(ordered ? "ol" : "ul", items);
}

QString MarkdownToHtmlConverter::emphasisToHtml(const MarkdownElement &emphasis) const
{
    const QString children = childrenToHtml(emphasis.children());
    switch (static_cast<const MarkdownEmphasisElement &>(emphasis).emphasisStyle()) {
    case MarkdownEmphasisElement::EmphasisStyleAsterisk:
    case MarkdownEmphasisElement::EmphasisStyleUnderscore:
        return htmlWrapped("em", children);
    case MarkdownEmphasisElement::EmphasisStyleDoubleAsterisk:
    case MarkdownEmphasisElement::EmphasisStyleDoubleUnderscore:
        return htmlWrapped("strong", children);
    }
    qCritical().noquote() << QStringLiteral("Unexpected MarkdownEmphasisElement::EmphasisStyle:%1")
                                 .arg(qint32(static_cast<const MarkdownEmphasisElement &>(emphasis).emphasisStyle()));
    return htmlWrapped("em", children);
}

QString MarkdownToHtmlConverter::linkToHtml(const MarkdownElement &element) const
{
    const auto &link = static_cast<const MarkdownInlineLinkElement &>(element);
    QString html = QStringLiteral("<a") + htmlAttribute("href", SafeAddress::forLink(link.url()));
    if (!link.title().isEmpty())
        html += htmlAttribute("title", link.title());
    QString content = childrenToHtml(link.children()).trimmed();
    if (content.isEmpty())
        content = link.url().toHtmlEscaped();
    return html + QLatin1Char('>') + content + QStringLiteral("</a>");
}

QString MarkdownToHtmlConverter::imageToHtml(const MarkdownElement &element) const
{
    const auto &image = static_cast<const MarkdownInlineImageElement &>(element);
    return QStringLiteral("<img") + htmlAttribute("src", SafeAddress::forImage(image.source()))
        + htmlAttribute("title", image.title()) + htmlAttribute("alt", image.altText()) + QStringLiteral("/>");
}

} // namespace markdown_engine_impl
