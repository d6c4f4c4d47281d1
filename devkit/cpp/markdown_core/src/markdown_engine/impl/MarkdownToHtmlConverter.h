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
    // Appends to html, so that a caller who knows about how long the HTML gets can reserve it first.
    void appendHtml(const MarkdownElement &element, QString &html) const;

    // QString::toHtmlEscaped appended to html, the runs between the four escaped characters copied whole.
    static void appendHtmlEscaped(QString &html, QStringView text);

private:
    // Every element writes into the one output text, so no element's HTML is built and then copied into its
    // parent's.
    void appendChildrenHtml(const MarkdownElementList &elements, QString &html) const;
    void appendListHtml(const MarkdownElement &list, QString &html) const;
    void appendEmphasisHtml(const MarkdownElement &emphasis, QString &html) const;
    void appendLinkHtml(const MarkdownElement &link, QString &html) const;
    void appendImageHtml(const MarkdownElement &image, QString &html) const;

    bool m_escapeText = false;
};

} // namespace markdown_engine_impl
