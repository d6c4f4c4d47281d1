#pragma once

#include "markdown_dom/MarkdownListElement.h"

#include <QStringList>

namespace markdown_engine_impl {

// Cuts lines into list chunks (item texts of one list type) and runs of other lines. An empty line between
// items of the same type, or before an indented line, makes the list loose.
class ListSplitter
{
public:
    explicit ListSplitter(const QStringList &lines);

    bool next();
    MarkdownListElement::ListType listType() const { return m_listType; }
    bool isLoose() const { return m_isLoose; }
    // The item texts of a list chunk, or the lines of another chunk.
    const QStringList &chunk() const { return m_chunk; }

private:
    QStringList m_lines;
    qsizetype m_position = 0;
    MarkdownListElement::ListType m_listType = MarkdownListElement::ListTypeNone;
    bool m_isLoose = false;
    QStringList m_chunk;
};

} // namespace markdown_engine_impl
