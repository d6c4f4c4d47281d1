#pragma once

#include "markdown_dom/MarkdownElement.h"

// The root of a parsed text; its children are the blocks.
class MarkdownDocument : public MarkdownElement
{
public:
    explicit MarkdownDocument(MarkdownElementList children);

    MarkdownDocument *clone() const override;
};
