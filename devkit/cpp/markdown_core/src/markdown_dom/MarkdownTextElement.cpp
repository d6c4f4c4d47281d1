/*
 * Builds a text node with no children, whose toString() passes the stored text through textForm().
 */
#include "markdown_dom/MarkdownTextElement.h"

MarkdownTextElement::MarkdownTextElement(const QString &text)
    : MarkdownElement(TypeText, MarkdownElementList())
    , m_text(text)
{
}

QString MarkdownTextElement::toString() const
{
    return textForm(m_text);
}

MarkdownTextElement *MarkdownTextElement::clone() const
{
    return new MarkdownTextElement(*this);
}
