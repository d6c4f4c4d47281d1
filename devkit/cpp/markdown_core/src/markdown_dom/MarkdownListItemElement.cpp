/*
 * Builds a list item node that takes over its children by move and adds no data.
 */
#include "markdown_dom/MarkdownListItemElement.h"

MarkdownListItemElement::MarkdownListItemElement(MarkdownElementList children)
    : MarkdownElement(TypeListItem, std::move(children))
{
}

MarkdownListItemElement *MarkdownListItemElement::clone() const
{
    return new MarkdownListItemElement(*this);
}
