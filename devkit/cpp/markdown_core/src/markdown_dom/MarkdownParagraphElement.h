#pragma once

#include "markdown_dom/MarkdownElement.h"

// A paragraph; its children are spans.
class MarkdownParagraphElement : public MarkdownElement
{
public:
    explicit MarkdownParagraphElement(MarkdownElementList children);

    MarkdownParagraphElement *clone() const override;
};
