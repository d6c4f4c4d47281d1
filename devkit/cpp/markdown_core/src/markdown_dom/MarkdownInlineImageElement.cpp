/*
 * Builds an image node with an empty child list, so the alternative text is a plain string and not
 * parsed spans.
 */
#include "markdown_dom/MarkdownInlineImageElement.h"

MarkdownInlineImageElement::MarkdownInlineImageElement(const QString &altText, const QString &source, const QString &title)
    : MarkdownElement(TypeInlineImage, MarkdownElementList())
    , m_altText(altText)
    , m_source(source)
    , m_title(title)
{
}

MarkdownInlineImageElement *MarkdownInlineImageElement::clone() const
{
    return new MarkdownInlineImageElement(*this);
}
