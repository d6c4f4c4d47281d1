/*
 * Keeps the text of a code block beside a base element that has no children.
 */
#include "markdown_dom/MarkdownCodeBlockElement.h"

MarkdownCodeBlockElement::MarkdownCodeBlockElement(const QString &code)
    : MarkdownElement(TypeCodeBlock, MarkdownElementList())
    , m_code(code)
{
}

MarkdownCodeBlockElement *MarkdownCodeBlockElement::clone() const
{
    return new MarkdownCodeBlockElement(*this);
}
