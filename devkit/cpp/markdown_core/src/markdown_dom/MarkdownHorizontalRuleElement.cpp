/*
 * Stores which character drew a horizontal rule, an element without children, and names that style
 * in the debug text.
 */
#include "markdown_dom/MarkdownHorizontalRuleElement.h"

#include <QDebug>

MarkdownHorizontalRuleElement::MarkdownHorizontalRuleElement(HorizontalRuleStyle horizontalRuleStyle)
    : MarkdownElement(TypeHorizontalRule, MarkdownElementList())
    , m_horizontalRuleStyle(horizontalRuleStyle)
{
}

QString MarkdownHorizontalRuleElement::propertiesForToString() const
{
    const QString prefix = QStringLiteral("m_horizontalRuleStyle=");
    switch (m_horizontalRuleStyle) {
    case HorizontalRuleStyleHyphens:
        return prefix + QStringLiteral("HorizontalRuleStyleHyphens");
    case HorizontalRuleStyleAsterisks:
        return prefix + QStringLiteral("HorizontalRuleStyleAsterisks");
    case HorizontalRuleStyleUnderscores:
        return prefix + QStringLiteral("HorizontalRuleStyleUnderscores");
    }
    // Reached only by a value outside the enumeration. Unlike an unknown element type, it does not
    // end the process: the number is logged and the debug text shows the property without a value.
    qCritical().noquote() << QStringLiteral("Unexpected m_horizontalRuleStyle=%1").arg(qint32(m_horizontalRuleStyle));
    return prefix;
}

MarkdownHorizontalRuleElement *MarkdownHorizontalRuleElement::clone() const
{
    return new MarkdownHorizontalRuleElement(*this);
}
