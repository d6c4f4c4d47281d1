/*
 * Stores a header's level and style and adds both to its debug text.
 */
#include "markdown_dom/MarkdownHeaderElement.h"

MarkdownHeaderElement::MarkdownHeaderElement(qint32 headerLevel, HeaderStyle headerStyle, MarkdownElementList children)
    : MarkdownElement(TypeHeader, std::move(children))
    , m_headerLevel(headerLevel)
    , m_headerStyle(headerStyle)
{
}

QString MarkdownHeaderElement::propertiesForToString() const
{
    // An underlined header of level 2 gives "m_headerLevel=2, m_headerStyle=HeaderStyleSetext".
    return QStringLiteral("m_headerLevel=%1, m_headerStyle=%2")
        .arg(m_headerLevel)
        .arg(m_headerStyle != HeaderStyleAtx ? QStringLiteral("HeaderStyleSetext") : QStringLiteral("HeaderStyleAtx"));
}

MarkdownHeaderElement *MarkdownHeaderElement::clone() const
{
    return new MarkdownHeaderElement(*this);
}
