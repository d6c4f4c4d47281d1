/*
 * Walks a text once with two searches, one for opening and one for closing backticks; each next()
 * sets one piece and moves m_position past it.
 */
#include "markdown_engine/impl/CodeSpanTokenizer.h"

namespace markdown_engine_impl {

// The finders point into m_text, which must therefore be declared before them.
CodeSpanTokenizer::CodeSpanTokenizer(const QString &text)
    : m_text(text)
    , m_openingFinder(m_text.size(), BacktickAt{m_text.constData()})
    , m_closingFinder(m_text.size(), BacktickAt{m_text.constData()})
{
}

bool CodeSpanTokenizer::next()
{
    if (m_position >= m_text.size())
        return false;
    const qsizetype opening = m_openingFinder.find(m_position);
    if (opening < 0) {
        takePlain(m_text.size());
        return true;
    }
    const qsizetype openingLength = runLength(opening);
    const qsizetype closing = m_closingFinder.find(opening + openingLength);
    if (closing < 0) {
        takePlain(m_text.size());
        return true;
    }
    // The text before the opening goes out alone; the next call finds the same opening at
    // m_position.
    if (opening > m_position) {
        takePlain(opening);
        return true;
    }
    const qsizetype closingLength = runLength(closing);
    if (closingLength < openingLength) {
        // "```a`" has 3 against 1, so 3 - 1 = 2 backticks go out as text and the next call opens
        // with the one left.
        takePlain(m_position + openingLength - closingLength);
        return true;
    }
    m_isCode = true;
    m_piece = m_text.mid(opening + openingLength, closing - opening - openingLength);
    m_position = closing + openingLength;
    return true;
}

qsizetype CodeSpanTokenizer::runLength(qsizetype start) const
{
    qsizetype end = start;
    while (end < m_text.size() && m_text[end] == QLatin1Char('`'))
        ++end;
    return end - start;
}

void CodeSpanTokenizer::takePlain(qsizetype end)
{
    m_isCode = false;
    m_piece = m_text.mid(m_position, end - m_position);
    m_position = end;
}

} // namespace markdown_engine_impl
