/*
 * Keeps the text of a code span in a childless element and prints it as debug text.
 */
#include "markdown_dom/MarkdownCodeElement.h"

MarkdownCodeElement::MarkdownCodeElement(const QString &code)
    : MarkdownElement(TypeCode, MarkdownElementList())
    , m_code(code)
{
}

QString MarkdownCodeElement::toString() const
{
    return textForm(m_code);
}

MarkdownCodeElement *MarkdownCodeElement::clone() const
{
    return new MarkdownCodeElement(*this);
}
