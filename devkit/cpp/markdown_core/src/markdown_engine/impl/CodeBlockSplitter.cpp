/*
 * Walks the lines once and yields code and text chunks in turn, using BlockElementsParser for the
 * indent test and the clean-up.
 */
#include "markdown_engine/impl/CodeBlockSplitter.h"

#include "markdown_engine/impl/BlockElementsParser.h"

namespace markdown_engine_impl {

CodeBlockSplitter::CodeBlockSplitter(const QStringList &lines)
    : m_lines(lines)
{
}

bool CodeBlockSplitter::next()
{
    if (m_position >= m_lines.size())
        return false;
    m_chunk.clear();
    m_isCode = BlockElementsParser::startsWithCodeIndent(m_lines[m_position]);
    for (; m_position < m_lines.size(); ++m_position) {
        const QString &line = m_lines[m_position];
        const bool indented = BlockElementsParser::startsWithCodeIndent(line);
        if (m_isCode && !line.isEmpty() && !indented)
            break;
        // Code needs an empty line above it, unless it opens the input.
        if (!m_isCode && indented && !m_chunk.isEmpty() && m_chunk.last().isEmpty())
            break;
        m_chunk.append(line);
    }
    m_chunk = m_isCode ? BlockElementsParser::removeCodeIndent(m_chunk)
                       : BlockElementsParser::collapseEmptyLines(m_chunk);
    // A code chunk also takes the empty lines before the next text, which go here. A chunk of
    // empty lines alone ends up empty though next() returns true.
    m_chunk = BlockElementsParser::removeEdgeEmptyLines(m_chunk);
    return true;
}

} // namespace markdown_engine_impl
