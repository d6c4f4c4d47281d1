/*
 * Builds the root over its blocks; cloning it copies the whole tree.
 */
#include "markdown_dom/MarkdownDocument.h"

MarkdownDocument::MarkdownDocument(MarkdownElementList children)
    : MarkdownElement(TypeDocument, std::move(children))
{
}

MarkdownDocument *MarkdownDocument::clone() const
{
    return new MarkdownDocument(*this);
}
