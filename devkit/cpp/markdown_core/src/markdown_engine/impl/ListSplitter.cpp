/*
 * Groups lines into chunks whose type is set by their first line. Each next() replaces the
 * previous chunk and stops before the first line that belongs to another one, which then opens the
 * next.
 */
#include "markdown_engine/impl/ListSplitter.h"

#include "markdown_engine/impl/BlockElementsParser.h"

namespace markdown_engine_impl {

ListSplitter::ListSplitter(const QStringList &lines)
    : m_lines(lines)
{
}

bool ListSplitter::next()
{
    if (m_position >= m_lines.size())
        return false;
    m_chunk.clear();
    m_isLoose = false;
    m_listType = BlockElementsParser::listTypeOfLine(m_lines[m_position]);
    while (m_position < m_lines.size()) {
        const QString &line = m_lines[m_position];
        const MarkdownListElement::ListType lineType = BlockElementsParser::listTypeOfLine(line);
        if (m_listType == MarkdownListElement::ListTypeNone) {
            if (lineType != MarkdownListElement::ListTypeNone)
                break;
            m_chunk.append(line);
            ++m_position;
        } else if (line.isEmpty()) {
            ++m_position;
            // A trailing empty line is used up without making the list loose.
            if (m_position >= m_lines.size())
                break;
            const QString &following = m_lines[m_position];
            if (BlockElementsParser::listTypeOfLine(following) == m_listType) {
                m_isLoose = true;
            } else if (BlockElementsParser::startsWithCodeIndent(following)) {
                // Leaves a line break in the current item for the empty line; the indented line
                // itself is left to the next round.
                m_chunk.last() += QStringLiteral("\r\n");
                m_isLoose = true;
            } else {
                break;
            }
        } else if (lineType == MarkdownListElement::ListTypeNone) {
            // A line without a marker continues the current item. There is one to extend, because
            // the line that set the list type was appended first.
            m_chunk.last() += QStringLiteral("\r\n") + line.trimmed();
            ++m_position;
        } else if (lineType != m_listType) {
            break;
        } else {
            m_chunk.append(BlockElementsParser::stripListMarker(line));
            ++m_position;
        }
    }
    return true;
}

} // namespace markdown_engine_impl
