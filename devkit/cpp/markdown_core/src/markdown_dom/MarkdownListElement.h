#pragma once

#include "markdown_dom/MarkdownElement.h"

// A list; its children are MarkdownListItemElements. Lists do not nest.
class MarkdownListElement : public MarkdownElement
{
public:
    enum ListType : qint32
    {
        ListTypeNone = -1, // only the block parser's "no list here"; never stored in an element
        ListTypeOrdered = 0, // "1. "
        ListTypeAsterisk = 1, // "* "
        ListTypePlus = 2, // "+ "
        ListTypeHyphen = 3, // "- "
    };

    MarkdownListElement(ListType listType, MarkdownElementList items);

    ListType listType() const { return m_listType; }

    MarkdownListElement *clone() const override;

private:
    ListType m_listType;
};
