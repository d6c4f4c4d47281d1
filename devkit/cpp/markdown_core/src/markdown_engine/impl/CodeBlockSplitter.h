#pragma once

#include <QStringList>

namespace markdown_engine_impl {

// Cuts lines into code chunks (lines indented by four spaces, with the empty lines between them) and runs of
// other lines. An indented line directly under a text line stays with that text.
class CodeBlockSplitter
{
public:
    explicit CodeBlockSplitter(const QStringList &lines);

    bool next();
    bool isCode() const { return m_isCode; }
    // Code lines without their indent, or the other lines with runs of empty lines shrunk to one.
    const QStringList &chunk() const { return m_chunk; }

private:
    QStringList m_lines;
    qsizetype m_position = 0;
    bool m_isCode = false;
    QStringList m_chunk;
};

} // namespace markdown_engine_impl
