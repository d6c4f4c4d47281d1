/*
 * Holds what all elements share: type, class name and children, and the debug text made from them.
 * toString calls itself on each child and indents the joined result, so depth grows by four spaces
 * per level. Derived classes add to it through propertiesForToString, or replace the child form
 * with textForm.
 */
#include "markdown_dom/MarkdownElement.h"

#include <QDebug>

namespace {

const QString markdownElementLineBreak = QStringLiteral("\r\n");

// Trimmed, and every line four spaces deeper.
QString markdownElementIndented(const QString &text)
{
    // Trimming drops the line break that toString puts after the last child, which would otherwise
    // leave a blank line before the closing bracket. Only CR LF counts as a line break: "a\r\nb"
    // becomes "    a\r\n    b", while a line after a lone LF is not indented.
    QString result = QStringLiteral("    ") + text.trimmed();
    result.replace(markdownElementLineBreak, QStringLiteral("\r\n    "));
    return result;
}

} // namespace

MarkdownElement::MarkdownElement(Type type, MarkdownElementList children)
    : m_type(type)
    , m_className(classNameByType(type))
    , m_children(std::move(children))
{
}

MarkdownElement::~MarkdownElement() = default;

QString MarkdownElement::toString() const
{
    QString result = m_className + QLatin1Char('[') + propertiesForToString();
    if (m_children.isEmpty())
        return result + QLatin1Char(']');
    QString childrenText;
    for (const auto &child : m_children)
        childrenText += child->toString() + markdownElementLineBreak;
    // A paragraph holding one childless element X gives "MarkdownParagraphElement[", then X four
    // spaces deeper, then "]" on its own line.
    return result + markdownElementLineBreak + markdownElementIndented(childrenText) + QStringLiteral("\r\n]");
}

QString MarkdownElement::propertiesForToString() const
{
    return QString();
}

QString MarkdownElement::textForm(const QString &text) const
{
    if (text.isEmpty())
        return m_className + QStringLiteral("[]");
    return m_className + QStringLiteral("[\r\n") + markdownElementIndented(text) + QStringLiteral("\r\n]");
}

QString MarkdownElement::classNameByType(Type type)
{
    switch (type) {
    case TypeDocument:
        return QStringLiteral("MarkdownDocument");
    case TypeText:
        return QStringLiteral("MarkdownTextElement");
    case TypeParagraph:
        return QStringLiteral("MarkdownParagraphElement");
    case TypeHeader:
        return QStringLiteral("MarkdownHeaderElement");
    case TypeBlockquote:
        return QStringLiteral("MarkdownBlockquoteElement");
    case TypeList:
        return QStringLiteral("MarkdownListElement");
    case TypeListItem:
        return QStringLiteral("MarkdownListItemElement");
    case TypeCodeBlock:
        return QStringLiteral("MarkdownCodeBlockElement");
    case TypeHorizontalRule:
        return QStringLiteral("MarkdownHorizontalRuleElement");
    case TypeInlineLink:
        return QStringLiteral("MarkdownInlineLinkElement");
    case TypeEmphasis:
        return QStringLiteral("MarkdownEmphasisElement");
    case TypeCode:
        return QStringLiteral("MarkdownCodeElement");
    case TypeInlineImage:
        return QStringLiteral("MarkdownInlineImageElement");
    }
    // Reached only by a value outside the enumeration. qFatal does not return, so no name is
    // needed here.
    qCritical().noquote() << QStringLiteral("Unexpected MarkdownNode::Type; m_type=%1").arg(qint32(type));
    qFatal("Unexpected MarkdownNode::Type");
}
