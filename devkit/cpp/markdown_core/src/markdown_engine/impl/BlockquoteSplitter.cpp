/*
 * Walks the lines once; each next() takes at least one line and yields either a quote chunk or a
 * run of other lines, in their order.
 */
#include "markdown_engine/impl/BlockquoteSplitter.h"

namespace markdown_engine_impl {

namespace {

bool startsQuote(const QString &line)
{
    return line.trimmed().startsWith(QLatin1Char('>'));
}

} // namespace

BlockquoteSplitter::BlockquoteSplitter(const QStringList &lines)
    : m_lines(lines)
{
}

bool BlockquoteSplitter::next()
{
    if (m_position >= m_lines.size())
        return false;
    m_chunk.clear();
    m_originalLines.clear();
    m_isQuote = startsQuote(m_lines[m_position]);
    for (; m_position < m_lines.size(); ++m_position) {
        const QString &line = m_lines[m_position];
        // Lines without ">" stay in a quote until an empty line, which then opens the next chunk.
        if (m_isQuote ? line.isEmpty() : startsQuote(line))
            break;
        m_originalLines.append(line);
        if (!m_isQuote) {
            m_chunk.append(line);
            continue;
        }
        QString content = line.trimmed();
        // One level goes per pass: "> > a" becomes "> a", which a further parse can split again.
        if (content.startsWith(QLatin1Char('>')))
            content.remove(0, 1);
        if (content.startsWith(QLatin1Char(' ')))
            content.remove(0, 1);
        m_chunk.append(content);
    }
    return true;
}

} // namespace markdown_engine_impl
