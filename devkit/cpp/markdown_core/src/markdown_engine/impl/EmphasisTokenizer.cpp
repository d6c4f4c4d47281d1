/*
 * Cuts a text into emphasis spans and the plain pieces between them. Four searches, one per
 * marker, report their next span from m_position, and next() takes the earliest. The inner text of
 * a span is handed out uncut, so markers inside it are left to the caller.
 */
#include "markdown_engine/impl/EmphasisTokenizer.h"

namespace markdown_engine_impl {

EmphasisTokenizer::EmphasisTokenizer(const QString &text)
    : m_text(text)
    , m_searches{EmphasisSpanSearch(text, markers()[0]), EmphasisSpanSearch(text, markers()[1]),
                 EmphasisSpanSearch(text, markers()[2]), EmphasisSpanSearch(text, markers()[3])}
{
}

const std::array<QString, 4> &EmphasisTokenizer::markers()
{
    // Double markers come before single ones, as next() lets the lower index win a tie.
    static const std::array<QString, 4> list = {QStringLiteral("**"), QStringLiteral("__"), QStringLiteral("*"),
                                                QStringLiteral("_")};
    return list;
}

MarkdownEmphasisElement::EmphasisStyle EmphasisTokenizer::styleOfMarker(qsizetype markerIndex)
{
    // Same order as markers(), since one index is used for both.
    static const MarkdownEmphasisElement::EmphasisStyle styles[] = {
        MarkdownEmphasisElement::EmphasisStyleDoubleAsterisk, MarkdownEmphasisElement::EmphasisStyleDoubleUnderscore,
        MarkdownEmphasisElement::EmphasisStyleAsterisk, MarkdownEmphasisElement::EmphasisStyleUnderscore};
    return styles[markerIndex];
}

bool EmphasisTokenizer::next()
{
    if (m_position >= m_text.size())
        return false;
    qsizetype bestIndex = -1;
    qsizetype bestStart = -1;
    qsizetype bestLength = -1;
    for (qsizetype index = 0; index < qsizetype(m_searches.size()); ++index) {
        qsizetype start = -1;
        qsizetype length = -1;
        m_searches[size_t(index)].findFrom(m_position, &start, &length);
        // The strict comparison keeps the earlier marker on equal starts: "**a**" also matches "*"
        // at 0 but stays a "**" span.
        if (start >= 0 && (bestIndex < 0 || start < bestStart)) {
            bestIndex = index;
            bestStart = start;
            bestLength = length;
        }
    }
    m_innerText.clear();
    // Text before the span goes out first, and the next call finds the span at m_position; with no
    // span the rest is plain.
    if (bestIndex < 0 || bestStart > m_position) {
        const qsizetype end = bestIndex < 0 ? m_text.size() : bestStart;
        m_isEmphasis = false;
        m_style = MarkdownEmphasisElement::EmphasisStyleAsterisk;
        m_piece = m_text.mid(m_position, end - m_position);
        m_position = end;
        return true;
    }
    const qsizetype markerLength = markers()[size_t(bestIndex)].size();
    m_isEmphasis = true;
    m_style = styleOfMarker(bestIndex);
    m_piece = m_text.mid(bestStart, bestLength);
    // "**a**" has length 5, so 5 - 2 * 2 = 1 character is left, the "a".
    m_innerText = m_text.mid(bestStart + markerLength, bestLength - 2 * markerLength);
    m_position = bestStart + bestLength;
    return true;
}

} // namespace markdown_engine_impl
