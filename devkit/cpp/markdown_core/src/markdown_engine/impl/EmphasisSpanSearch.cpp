/*
 * Finds the next span of one marker by pairing an opening edge with the first closing edge after
 * it; one predicate tests both, switched by its closing flag.
 */
#include "markdown_engine/impl/EmphasisSpanSearch.h"

namespace markdown_engine_impl {

bool EmphasisSpanSearch::MarkerEdgeAt::operator()(qsizetype i) const
{
    const qsizetype markerStart = closing ? i + 1 : i;
    // The character that must not be white space: after the marker for an opening, before it for a
    // closing.
    const qsizetype other = closing ? i : i + markerLength;
    // Most positions fail on their first marker character.
    if (markerStart + markerLength > size || text[markerStart] != marker || other >= size)
        return false;
    for (qsizetype k = 1; k < markerLength; ++k) {
        if (text[markerStart + k] != marker)
            return false;
    }
    return !text[other].isSpace();
}

qsizetype EmphasisSpanSearch::MarkerEdgeAt::candidateFrom(qsizetype i, qsizetype) const
{
    // A closing at i has its marker at i + 1.
    const qsizetype shift = closing ? 1 : 0;
    const qsizetype markerAt = QStringView(text, size).indexOf(marker, i + shift);
    return markerAt < 0 ? -1 : markerAt - shift;
}

// Only the marker's first character and length are kept, so it must be non-empty and repeat one
// character.
EmphasisSpanSearch::EmphasisSpanSearch(const QString &text, const QString &marker)
    : m_text(text)
    , m_markerLength(marker.size())
    , m_openings(m_text.size(), MarkerEdgeAt{m_text.constData(), m_text.size(), marker[0], marker.size(), false})
    , m_closings(m_text.size(), MarkerEdgeAt{m_text.constData(), m_text.size(), marker[0], marker.size(), true})
{
}

bool EmphasisSpanSearch::search(qsizetype from, qsizetype *start, qsizetype *length)
{
    // In "**bold**" the opening is 0 and the closing 5, the "d", so the length is 5 + 1 + 2 - 0 =
    // 8. The outputs are written only on success.
    const qsizetype opening = m_openings.find(from);
    const qsizetype closing = opening < 0 ? -1 : m_closings.find(opening + m_markerLength);
    if (closing < 0)
        return false;
    *start = opening;
    *length = closing + 1 + m_markerLength - opening;
    return true;
}

} // namespace markdown_engine_impl
