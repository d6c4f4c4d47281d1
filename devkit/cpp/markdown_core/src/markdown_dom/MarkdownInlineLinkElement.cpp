/*
 * Builds a link node that takes over the spans of its text by move and keeps address and title.
 */
#include "markdown_dom/MarkdownInlineLinkElement.h"

MarkdownInlineLinkElement::MarkdownInlineLinkElement(MarkdownElementList children, const QString &url, const QString &title)
    : MarkdownElement(TypeInlineLink, std::move(children))
    , m_url(url)
    , m_title(title)
{
}

MarkdownInlineLinkElement *MarkdownInlineLinkElement::clone() const
{
    return new MarkdownInlineLinkElement(*this);
}
