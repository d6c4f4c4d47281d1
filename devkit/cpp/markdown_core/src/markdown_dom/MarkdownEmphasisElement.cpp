/*
 * Stores the marker style beside the child spans, which move into the base, and clones both.
 */
#include "markdown_dom/MarkdownEmphasisElement.h"

MarkdownEmphasisElement::MarkdownEmphasisElement(EmphasisStyle emphasisStyle, MarkdownElementList children)
    : MarkdownElement(TypeEmphasis, std::move(children))
    , m_emphasisStyle(emphasisStyle)
{
}

MarkdownEmphasisElement *MarkdownEmphasisElement::clone() const
{
    return new MarkdownEmphasisElement(*this);
}
