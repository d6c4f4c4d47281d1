#pragma once

#include "markdown_dom/MarkdownEmphasisElement.h"
#include "markdown_engine/impl/EmphasisSpanSearch.h"

#include <QString>

#include <array>

namespace markdown_engine_impl {

// Cuts a text into emphasis spans and plain pieces. At each step the marker whose span starts earliest wins;
// at equal starts the one earlier in the order "**", "__", "*", "_".
class EmphasisTokenizer
{
public:
    explicit EmphasisTokenizer(const QString &text);

    bool next();
    bool isEmphasis() const { return m_isEmphasis; }
    MarkdownEmphasisElement::EmphasisStyle style() const { return m_style; }
    // The whole piece: the plain text, or the span with its markers.
    const QString &piece() const { return m_piece; }
    // The span without its markers.
    const QString &innerText() const { return m_innerText; }

    // The markers in the order they are tried, with the style each gives.
    static const std::array<QString, 4> &markers();
    static MarkdownEmphasisElement::EmphasisStyle styleOfMarker(qsizetype markerIndex);

private:
    QString m_text;
    qsizetype m_position = 0;
    std::array<EmphasisSpanSearch, 4> m_searches;
    bool m_isEmphasis = false;
    MarkdownEmphasisElement::EmphasisStyle m_style = MarkdownEmphasisElement::EmphasisStyleAsterisk;
    QString m_piece;
    QString m_innerText;
};

} // namespace markdown_engine_impl
