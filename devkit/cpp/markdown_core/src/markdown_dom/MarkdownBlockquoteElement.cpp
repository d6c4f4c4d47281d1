/*
 * Builds a block quote around the blocks it is given, and clones it together with them.
 */
#include "markdown_dom/MarkdownBlockquoteElement.h"

MarkdownBlockquoteElement::MarkdownBlockquoteElement(MarkdownElementList children)
    : MarkdownElement(TypeBlockquote, std::move(children))
{
}

MarkdownBlockquoteElement *MarkdownBlockquoteElement::clone() const
{
    return new MarkdownBlockquoteElement(*this);
}
