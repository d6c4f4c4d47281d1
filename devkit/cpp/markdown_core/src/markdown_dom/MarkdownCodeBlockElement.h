#pragma once

#include "markdown_dom/MarkdownElement.h"

// An indented code block; its lines are joined with CR LF.
class MarkdownCodeBlockElement : public MarkdownElement
{
public:
    explicit MarkdownCodeBlockElement(const QString &code);

    const QString &code() const { return m_code; }

    MarkdownCodeBlockElement *clone() const override;

private:
    QString m_code;
};
