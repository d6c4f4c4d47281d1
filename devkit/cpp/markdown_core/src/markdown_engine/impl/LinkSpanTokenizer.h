#pragma once

#include "markdown_engine/impl/LinkPatternSearch.h"

#include <QString>

#include <array>

namespace markdown_engine_impl {

// Cuts a text into links, images, autolinks and plain pieces, each match taken leftmost and shortest.
class LinkSpanTokenizer
{
public:
    enum Kind
    {
        KindPlain = 0,
        KindLink = 1,
        KindImage = 2,
        KindAutolink = 3,
    };

    explicit LinkSpanTokenizer(const QString &text);

    bool next();
    Kind kind() const { return m_kind; }
    const QString &piece() const { return m_piece; }

private:
    QString m_text;
    qsizetype m_position = 0;
    std::array<LinkPatternSearch, 3> m_searches;
    Kind m_kind = KindPlain;
    QString m_piece;
};

} // namespace markdown_engine_impl
