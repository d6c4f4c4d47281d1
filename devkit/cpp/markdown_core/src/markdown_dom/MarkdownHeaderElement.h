#pragma once

#include "markdown_dom/MarkdownElement.h"

// A header; its children are spans. Headers introduced by "#" have as many levels as "#" characters.
class MarkdownHeaderElement : public MarkdownElement
{
public:
    enum HeaderStyle : qint32
    {
        HeaderStyleAtx = 0, // introduced by "#"
        HeaderStyleSetext = 1, // underlined
    };

    MarkdownHeaderElement(qint32 headerLevel, HeaderStyle headerStyle, MarkdownElementList children);

    qint32 headerLevel() const { return m_headerLevel; }
    HeaderStyle headerStyle() const { return m_headerStyle; }

    QString propertiesForToString() const override;
    MarkdownHeaderElement *clone() const override;

private:
    qint32 m_headerLevel;
    HeaderStyle m_headerStyle;
};
