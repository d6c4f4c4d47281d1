#pragma once

#include "markdown_dom/MarkdownElement.h"

#include <QString>

namespace markdown_engine_impl {

// Writes an element tree as one HTML fragment, without separators between elements. Code, code blocks and
// attribute values are always escaped and attributes double-quoted; text runs are escaped only when asked.
// Link and image addresses pass SafeAddress.
class MarkdownToHtmlConverter
{
public:
    MarkdownToHtmlConverter() = default;

    bool escapeText() const { return m_escapeText; }
    void setEscapeText(bool escapeText) { m_escapeText = escapeText; }

    QString toHtml(const MarkdownElement &element) const;
    QString childrenToHtml(const MarkdownElementList &elements) const;

private:
    QString listToHtml(const MarkdownElement &list) const;
    QString emphasisToHtml(const MarkdownElement &emphasis) const;
    QString linkToHtml(const MarkdownElement &link) const;
    QString imageToHtml(const MarkdownElement &image) const;

    bool m_escapeText = false;
};

} // namespace markdown_engine_impl
