#pragma once

#include "markdown_engine/impl/ForwardFinder.h"

#include <QString>

namespace markdown_engine_impl {

// Where one emphasis marker ("**", "__", "*" or "_") spans in a text: the opening is the marker followed by a
// character that is not white space, the closing the first non-space character followed by the marker after
// it. Asked from starts that only grow, it keeps what it found, so a failed search is never repeated.
class EmphasisSpanSearch
{
public:
    EmphasisSpanSearch(const QString &text, const QString &marker);

    // The span that the first opening at or after `from` starts; start -1 when there is none.
    void findFrom(qsizetype from, qsizetype *start, qsizetype *length);

private:
    struct OpeningAt
    {
        const QChar *text;
        qsizetype size;
        QChar marker;
        qsizetype markerLength;
        bool operator()(qsizetype i) const;
    };
    struct ClosingAt
    {
        const QChar *text;
        qsizetype size;
        QChar marker;
        qsizetype markerLength;
        bool operator()(qsizetype i) const;
    };

    QString m_text;
    qsizetype m_markerLength;
    ForwardFinder<OpeningAt> m_openings;
    ForwardFinder<ClosingAt> m_closings;
    bool m_exhausted = false;
    qsizetype m_start = -1;
    qsizetype m_length = -1;
};

} // namespace markdown_engine_impl
