#pragma once

#include "markdown_dom/MarkdownElement.h"

// A literal run of text, escapes already resolved.
class MarkdownTextElement : public MarkdownElement
{
public:
    explicit MarkdownTextElement(const QString &text);

    const QString &text() const { return m_text; }

    QString toString() const override;
    MarkdownTextElement *clone() const override;

private:
    QString m_text;
};
