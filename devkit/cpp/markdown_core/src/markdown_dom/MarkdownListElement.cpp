/*
 * Builds a list node that takes over its items by move and keeps the marker type.
 */
#include "markdown_dom/MarkdownListElement.h"

MarkdownListElement::MarkdownListElement(ListType listType, MarkdownElementList items)
    : MarkdownElement(TypeList, std::move(items))
    , m_listType(listType)
{
}

MarkdownListElement *MarkdownListElement::clone() const
{
    return new MarkdownListElement(*this);
}
