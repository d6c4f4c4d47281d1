#pragma once

#include "markdown_dom/MarkdownElement.h"

// A link; its children are the spans of the link text, the title may be empty.
class MarkdownInlineLinkElement : public MarkdownElement
{
public:
    MarkdownInlineLinkElement(MarkdownElementList children, const QString &url, const QString &title);

    const QString &url() const { return m_url; }
    const QString &title() const { return m_title; }

    MarkdownInlineLinkElement *clone() const override;

private:
    QString m_url;
    QString m_title;
};
