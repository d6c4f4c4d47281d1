#pragma once

#include <QStringList>

namespace markdown_engine_impl {

// Cuts lines into quote chunks (from a line starting with ">" to the next empty line) and runs of other lines.
class BlockquoteSplitter
{
public:
    explicit BlockquoteSplitter(const QStringList &lines);

    bool next();
    bool isQuote() const { return m_isQuote; }
    // Quote lines trimmed and without one ">" and one space, or the other lines.
    const QStringList &chunk() const { return m_chunk; }
    // The chunk's lines as they were given.
    const QStringList &originalLines() const { return m_originalLines; }

private:
    QStringList m_lines;
    qsizetype m_position = 0;
    bool m_isQuote = false;
    QStringList m_chunk;
    QStringList m_originalLines;
};

} // namespace markdown_engine_impl
