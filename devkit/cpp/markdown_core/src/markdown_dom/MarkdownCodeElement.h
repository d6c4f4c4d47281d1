/*
 * A leaf of the element tree whose content is a string member instead of child elements.
 */
#pragma once

#include "markdown_dom/MarkdownElement.h"

// A code span.
class MarkdownCodeElement : public MarkdownElement
{
public:
    explicit MarkdownCodeElement(const QString &code);

    const QString &code() const { return m_code; }

    QString toString() const override;
    MarkdownCodeElement *clone() const override;

private:
    QString m_code;
};
