/*
 * Splits a text into consecutive pieces that together give the whole text again. Each next() asks
 * all three searches for their match from the current position and takes the earliest, or the
 * plain text before it.
 */
#include "markdown_engine/impl/LinkSpanTokenizer.h"

namespace markdown_engine_impl {

LinkSpanTokenizer::LinkSpanTokenizer(const QString &text)
    : m_text(text)
    , m_searches{LinkPatternSearch(text, LinkPatternSearch::Link), LinkPatternSearch(text, LinkPatternSearch::Image),
                 LinkPatternSearch(text, LinkPatternSearch::Autolink)}
{
}

bool LinkSpanTokenizer::next()
{
    if (m_position >= m_text.size())
        return false;
    // Must keep the order in which the constructor fills m_searches.
    static const Kind kinds[] = {KindLink, KindImage, KindAutolink};
    qsizetype bestStart = -1;
    qsizetype bestLength = -1;
    Kind bestKind = KindPlain;
    for (size_t index = 0; index < m_searches.size(); ++index) {
        qsizetype start = -1;
        qsizetype length = -1;
        m_searches[index].findFrom(m_position, &start, &length);
        // For "![a](b)" the link search also matches, at the "[" one position later; the earlier
        // start makes it an image.
        if (start >= 0 && (bestStart < 0 || start < bestStart)) {
            bestStart = start;
            bestLength = length;
            bestKind = kinds[index];
        }
    }
    // The position stops at the match, so the following call returns the match itself.
    if (bestStart < 0 || bestStart > m_position) {
        const qsizetype end = bestStart < 0 ? m_text.size() : bestStart;
        m_kind = KindPlain;
        m_piece = m_text.mid(m_position, end - m_position);
        m_position = end;
        return true;
    }
    m_kind = bestKind;
    m_piece = m_text.mid(bestStart, bestLength);
    m_position = bestStart + bestLength;
    return true;
}

} // namespace markdown_engine_impl
