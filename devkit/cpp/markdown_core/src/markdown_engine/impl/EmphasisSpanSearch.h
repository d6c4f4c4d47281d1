#pragma once

#include "markdown_engine/impl/ForwardFinder.h"
#include "markdown_engine/impl/ForwardMatchSearch.h"

#include <QString>

namespace markdown_engine_impl {

// Where one emphasis marker ("**", "__", "*" or "_") spans in a text: the opening is the marker followed by a
// character that is not white space, the closing the first non-space character followed by the marker after
// it. Once an opening finds no closing, no later opening will.
class EmphasisSpanSearch : public ForwardMatchSearch
{
public:
    EmphasisSpanSearch(const QString &text, const QString &marker);

protected:
    bool search(qsizetype from, qsizetype *start, qsizetype *length) override;

private:
    // The marker followed by a non-space character (an opening), or a non-space character followed by the
    // marker (a closing), at a position.
    struct MarkerEdgeAt
    {
        const QChar *text;
        qsizetype size;
        QChar marker;
        qsizetype markerLength;
        bool closing;
        bool operator()(qsizetype i) const;
        // The first position at or after i whose marker character is in place.
        qsizetype candidateFrom(qsizetype i, qsizetype) const;
    };

    QString m_text;
    qsizetype m_markerLength;
    ForwardFinder<MarkerEdgeAt> m_openings;
    ForwardFinder<MarkerEdgeAt> m_closings;
};

} // namespace markdown_engine_impl
