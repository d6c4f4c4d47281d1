#pragma once

#include "markdown_dom/MarkdownElement.h"

// A block quote; its children are blocks.
class MarkdownBlockquoteElement : public MarkdownElement
{
public:
    explicit MarkdownBlockquoteElement(MarkdownElementList children);

    MarkdownBlockquoteElement *clone() const override;
};
