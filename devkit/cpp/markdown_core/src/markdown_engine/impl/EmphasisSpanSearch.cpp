#include "markdown_engine/impl/EmphasisSpanSearch.h"

namespace markdown_engine_impl {

namespace {

bool emphasisMarkerAt(const QChar *text, qsizetype size, QChar marker, qsizetype markerLength, qsizetype i)
{
    if (i < 0 || i + markerLength > size)
        return false;
    for (qsizetype k = 0; k < markerLength; ++k) {
        if (text[i + k] != marker)
            return false;
    }
    return true;
}

} // namespace

bool EmphasisSpanSearch::OpeningAt::operator()(qsizetype i) const
{
    return i + markerLength < size && emphasisMarkerAt(text, size, marker, markerLength, i)
        && !text[i + markerLength].isSpace();
}

bool EmphasisSpanSearch::ClosingAt::operator()(qsizetype i) const
{
    return !text[i].isSpace() && emphasisMarkerAt(text, size, marker, markerLength, i + 1);
}

EmphasisSpanSearch::EmphasisSpanSearch(const QString &text, const QString &marker)
    : m_text(text)
    , m_markerLength(marker.size())
    , m_openings(m_text.size(), OpeningAt{m_text.constData(), m_text.size(), marker[0], marker.size()})
    , m_closings(m_text.size(), ClosingAt{m_text.constData(), m_text.size(), marker[0], marker.size()})
{
}

void EmphasisSpanSearch::findFrom(qsizetype from, qsizetype *start, qsizetype *length)
{
    // Later openings only search later for their closing: once one finds none, none ever will.
    if (!m_exhausted && m_start < from) {
        const qsizetype opening = m_openings.find(from);
        const qsizetype closing = opening < 0 ? -1 : m_closings.find(opening + m_markerLength);
        if (closing < 0) {
            m_exhausted = true;
        } else {
            m_start = opening;
            m_length = closing + 1 + m_markerLength - opening;
        }
    }
    *start = m_exhausted ? -1 : m_start;
    *length = m_exhausted ? -1 : m_length;
}

} // namespace markdown_engine_impl
