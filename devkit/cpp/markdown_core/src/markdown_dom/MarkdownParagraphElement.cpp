/*
 * Builds a paragraph node that takes over its spans by move and adds no data.
 */
#include "markdown_dom/MarkdownParagraphElement.h"

MarkdownParagraphElement::MarkdownParagraphElement(MarkdownElementList children)
    : MarkdownElement(TypeParagraph, std::move(children))
{
}

MarkdownParagraphElement *MarkdownParagraphElement::clone() const
{
    return new MarkdownParagraphElement(*this);
}
