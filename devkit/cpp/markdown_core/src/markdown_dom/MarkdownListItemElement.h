#pragma once

#include "markdown_dom/MarkdownElement.h"

// One list item: spans in a tight list, paragraphs in a loose one.
class MarkdownListItemElement : public MarkdownElement
{
public:
    explicit MarkdownListItemElement(MarkdownElementList children);

    MarkdownListItemElement *clone() const override;
};
